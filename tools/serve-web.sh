#!/usr/bin/env bash
# Builds the browser game and serves it on http://127.0.0.1:8080/.
#   bash tools/serve-web.sh [--port N] [--lan]
# --lan serves on this machine's network address too (printed), for a phone on the same network.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
bash tools/web-build.sh
exec node tools/serve-web.mjs "$@"
