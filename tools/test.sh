#!/usr/bin/env bash
# Every test: native tests under the address and undefined-behaviour sanitizers, then the
# WebAssembly build with its smoke run under Node, then the browser tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
jobs=$(nproc)
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"
bash tools/web-smoke.sh
bash tools/web-test.sh
