#!/usr/bin/env bash
# Builds the native game `precinct` for the scripts that run it beside the web build, and
# prints where it is.
#   NATIVE_BUILD_DIR   where it is built (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${NATIVE_BUILD_DIR:-build/release}
if [ "$native" = build/release ]; then
  cmake --preset release >/dev/null
elif [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
timeout 1800 cmake --build "$native" --target precinct -j"$(nproc)" >&2
echo "$PWD/$native/precinct"
