#!/usr/bin/env bash
# The busiest level's gameplay frame in WebAssembly under Node beside the native one (the
# release build's BM_GameplayFrame): the same start (the bot's thirty seconds of play with
# seed 1), the median of 3000 frames each, in alternating rounds so a busy machine weighs on
# both alike. Prints each round, the ratios and the size of each build's page module.
#   bash tools/web-bench.sh [WASM_BUILD_DIR...]   (default build/wasm, the preset; another
#   folder is configured with Debian's emscripten when it has no build file, and options for
#   it go in WASM_CMAKE_ARGS, e.g. "-DPRECINCT_WASM_EXCEPTIONS=-fexceptions")
#   NATIVE_BUILD_DIR   the native release build (default build/release)
#   ROUNDS             rounds of each (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
native=${NATIVE_BUILD_DIR:-build/release}
rounds=${ROUNDS:-3}
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
[ $# -gt 0 ] || set -- build/wasm
for build in "$@"; do
  if [ "$build" = build/wasm ]; then
    emcmake cmake --preset wasm >/dev/null
  elif [ ! -f "$build/build.ninja" ]; then
    # shellcheck disable=SC2086
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${WASM_CMAKE_ARGS:-} >/dev/null
  fi
  cmake --build "$build" --target precinct_step_bench precinct_web -j"$jobs"
done
if [ "$native" = build/release ]; then cmake --preset release >/dev/null; fi
cmake --build "$native" --target precinct_bench -j"$jobs"

median_of() { grep -oE 'median_us=[0-9.]+' | head -1 | cut -d= -f2; }
declare -A sum
for round in $(seq "$rounds"); do
  n=$("$native/precinct_bench" --benchmark_filter='^BM_GameplayFrame' 2>/dev/null | median_of)
  line="round $round: native ${n} us"
  for build in "$@"; do
    # Debian's emscripten loader breaks on Node 20's built-in fetch.
    w=$(node --no-experimental-fetch "$build/web/precinct_step_bench.js" | median_of)
    ratio=$(awk -v w="$w" -v n="$n" 'BEGIN { printf "%.2f", w / n }')
    sum[$build]=$(awk -v s="${sum[$build]:-0}" -v r="$ratio" 'BEGIN { print s + r }')
    line+=", $build ${w} us (${ratio}x)"
  done
  echo "$line"
done
for build in "$@"; do
  echo "$build: wasm/native $(awk -v s="${sum[$build]}" -v n="$rounds" 'BEGIN { printf "%.2f", s / n }')x on average," \
    "page module $(stat -c %s "$build/web/precinct.wasm") bytes"
done
