#!/usr/bin/env bash
# Builds the native release and plays headless on the shipped content. Arguments go to
# `precinct play` (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target precinct
exec build/release/precinct play "$@"
