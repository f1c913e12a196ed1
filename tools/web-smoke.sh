#!/usr/bin/env bash
# Builds the WebAssembly preset and runs the smoke runner under Node on a run the native game
# recorded with the same seed: the wasm build replays it and must match every state hash the
# native build wrote (one a second), up to the last frame; then the browser store's test.
#   NATIVE_BUILD_DIR   where the native game is built (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset wasm >/dev/null
cmake --build --preset wasm -j"$(nproc)"
precinct=$(bash tools/native-build.sh)

# The smoke's seed and length (web/smoke.cpp), from a fresh store, as the smoke starts.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
"$precinct" play --seed 7 --seconds 10 --prefs "$run/prefs.db" --record "$run/native.txt" >"$run/native.log"
native_hash=$(grep -E '^AT 10 check hash ' "$run/native.txt" | awk '{print $5}')
[ -n "$native_hash" ] || { echo "smoke FAILED: the native run wrote no state hash at frame 600"; exit 1; }
echo "native state hash at frame 600: $native_hash"
# Debian's emscripten loader breaks on Node 20's built-in fetch.
node --no-experimental-fetch build/wasm/web/precinct_smoke.js "$(cat "$run/native.txt")" | tee "$run/smoke.txt"
grep -q "state hash $native_hash\$" "$run/smoke.txt" || { echo "smoke FAILED: the wasm hash differs"; exit 1; }
# The browser store keeps every string byte for byte and reports a write over the quota.
node --no-experimental-fetch build/wasm/web/precinct_store_smoke.js
