#!/usr/bin/env bash
# Every test: native tests under the address and undefined-behaviour sanitizers, the same
# tests built with clang, the linters, then the WebAssembly build with its smoke run under Node
# (checked against the native game's state hashes), then the browser tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
jobs=$(nproc)
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"
# A second compiler keeps the code portable; its compile commands feed clang-tidy.
cmake --preset clang >/dev/null
cmake --build --preset clang -j"$jobs"
ctest --preset clang -j"$jobs"
bash tools/lint.sh
bash tools/web-smoke.sh
bash tools/web-test.sh
