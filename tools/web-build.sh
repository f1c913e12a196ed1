#!/usr/bin/env bash
# Builds the game for the browser and lays out the site in build/web-site: the page, one
# bundled script (our modules with the parts of three.js they use), the wasm build and its
# scene data under content-hashed names, the film and the spoken lines, the service worker's
# file list, and brotli and gzip copies for the server (tools/web-site.mjs does the last part);
# the bundle's source maps go beside the site, in build/web-site-maps, for the browser figures.
# WASM_BUILD_DIR picks another build folder than the preset's (the folder is configured with
# Debian's emscripten when it has no build file).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
build=${WASM_BUILD_DIR:-build/wasm}
if [ "$build" = build/wasm ]; then
  emcmake cmake --preset wasm >/dev/null
elif [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target precinct_web -j"$(nproc)"
# The packages as the lock file has them, on a fresh clone or after the lock file changed.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi

site=build/web-site
rm -rf "$site" "$site-maps"
mkdir -p "$site/media"
cp web/index.html web/manifest.webmanifest web/icon.svg web/sw.js "$site/"
cp content/media/*.mp4 "$site/media/"
bash content/media/make_speech.sh "$site/media/speech"
node tools/web-site.mjs "$build/web" "$site"
echo "site: $site"
