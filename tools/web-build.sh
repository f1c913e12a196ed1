#!/usr/bin/env bash
# Builds the game for the browser and lays out the site in build/web-site: the page, its
# modules, the wasm build, three.js (minified) and the spoken lines. WASM_BUILD_DIR picks another build folder than the
# preset's (the folder is configured with Debian's emscripten when it has no build file).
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
[ -f node_modules/three/build/three.module.js ] && [ -x node_modules/.bin/esbuild ] || npm ci --no-audit --no-fund

site=build/web-site
rm -rf "$site"
mkdir -p "$site/vendor" "$site/media"
cp -r web/index.html web/manifest.webmanifest web/icon.svg web/sw.js web/src "$site/"
cp "$build"/web/precinct.mjs "$build"/web/precinct.wasm "$build"/web/precinct.data "$site/"
cp content/media/*.mp4 "$site/media/"
bash content/media/make_speech.sh "$site/media/speech"
# three.js as shipped is half comments; minified it is half the download.
for f in three.module.js three.core.js; do
  npx --no-install esbuild "node_modules/three/build/$f" --minify --format=esm --log-level=warning \
    --outfile="$site/vendor/$f"
done
echo "site: $site"
