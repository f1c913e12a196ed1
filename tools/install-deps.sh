#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, only what is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev
          libbenchmark-dev python3
          clang clang-format clang-tidy pyflakes3)  # the clang build and the linters
# espeak-ng speaks the radio calls and the levels' lines into the site at build time; lame
# makes them small.
if [ "${1:-}" = "--web" ]; then packages+=(emscripten node-acorn espeak-ng lame); fi
command -v node >/dev/null || packages+=(nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
