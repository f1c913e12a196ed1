#!/usr/bin/env bash
# The browser tests: installs Debian's Chromium, emscripten and the npm packages when
# missing, builds the site and the native game (which replays a run the page saved), and
# runs web/tests under Node against a real Chromium. Every step has a time limit, so a stuck
# browser or build fails instead of hanging.
#   NATIVE_BUILD_DIR   where the native game is built (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
missing=()
command -v chromium >/dev/null || [ -x /usr/lib/chromium/chromium ] || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
# Without any font the page's texts would not show in screenshots.
fc-list 2>/dev/null | grep -q . || missing+=(fonts-dejavu-core)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  timeout 900 $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive timeout 900 $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
timeout 600 npm ci --no-audit --no-fund
timeout 1800 bash tools/web-build.sh

PRECINCT_BIN=$(bash tools/native-build.sh)
export PRECINCT_BIN

mkdir -p build/web-artifacts
# The server is started and stopped by the tests themselves, on a free port.
# The whole suite takes 15 minutes or more on a busy machine; the limit is for a hang.
timeout 1500 node --test --test-concurrency=1 web/tests/
echo "screenshots, the phone's saved run and the figures: build/web-artifacts/"
