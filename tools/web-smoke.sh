#!/usr/bin/env bash
# Builds the WebAssembly preset and runs the smoke runner and the browser store's test under Node.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset wasm >/dev/null
cmake --build --preset wasm -j"$(nproc)"
# Debian's emscripten loader breaks on Node 20's built-in fetch.
node --no-experimental-fetch build/wasm/web/precinct_smoke.js
node --no-experimental-fetch build/wasm/web/precinct_store_smoke.js
