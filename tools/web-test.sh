#!/usr/bin/env bash
# The browser tests: installs Debian's Chromium, emscripten and the npm packages when
# missing, builds the site, and runs web/tests under Node against a real Chromium.
# Every step has a time limit, so a stuck browser or build fails instead of hanging.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
if ! command -v chromium >/dev/null && [ ! -x /usr/lib/chromium/chromium ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: chromium"
  timeout 900 $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive timeout 900 $sudo apt-get install -y -qq --no-install-recommends chromium
fi
timeout 600 npm ci --no-audit --no-fund
timeout 1800 bash tools/web-build.sh
mkdir -p build/web-artifacts
# The server is started and stopped by the tests themselves, on a free port.
timeout 600 node --test --test-concurrency=1 web/tests/
echo "screenshots: build/web-artifacts/"
