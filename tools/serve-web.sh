#!/usr/bin/env bash
# Builds the browser game and serves it on http://127.0.0.1:PORT/ (default 8080).
#   bash tools/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
bash tools/web-build.sh
exec node tools/serve-web.mjs "${1:-8080}"
