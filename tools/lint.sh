#!/usr/bin/env bash
# The house linters: clang-format (check only), clang-tidy's bug-prone and performance checks
# (.clang-tidy) over a clang build's compile commands, ESLint over web/ (eslint.config.js),
# Prettier's layout of the JavaScript (check only), TypeScript checking the page's JSDoc types
# (web/tsconfig.json, nothing compiled), pyflakes over the Python, the folder includes of
# game/ and engine/ (tools/folder_includes.py) and the seam rules: the bot includes the host's
# headers only, and only tests and benchmarks reach into the host's world. Any finding fails.
#   CLANG_BUILD_DIR   the configured clang build whose compile commands clang-tidy reads
#                     (default build/clang, the `clang` preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CLANG_BUILD_DIR:-build/clang}
[ -f "$build/compile_commands.json" ] || cmake --preset clang >/dev/null
failed=0
# The layout and the checks were settled with Debian 12's clang 14; another major version
# formats some constructs otherwise and brings new checks, so there findings are reported
# but do not fail the run until the files and .clang-tidy are settled with it.
settled=14
strict() {  # tool
  local major
  major=$("$1" --version | grep -oE 'version [0-9]+' | grep -oE '[0-9]+')
  [ "$major" = "$settled" ] && return 0
  echo "lint: $1 $major is not the $settled the tree was settled with: its findings do not fail"
  return 1
}

# Layout: every C++ file matches the house format.
mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cxx[@]}"; then
  echo "lint: clang-format would change the files above (clang-format -i FILE formats one)"
  strict clang-format && failed=1
fi

# The compile commands list only what the clang build compiles: the shells in web/ are linted
# by the wasm compiler's warnings instead.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(engine|game|app|bot|bench)/" >"$build/clang-tidy.log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error):' | sort -u ||
    tail -20 "$build/clang-tidy.log"
  echo "lint: clang-tidy found the above (whole log: $build/clang-tidy.log)"
  strict clang-tidy && failed=1
fi

# The packages as the lock file has them, on a fresh clone or after the lock file changed.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
if ! npx --no-install eslint .; then
  echo "lint: ESLint found the above"
  failed=1
fi
# The JavaScript's layout is Prettier's (.prettierrc.json); `npx prettier --write FILE` lays
# one out.
if ! npx --no-install prettier --check --log-level warn 'web/**/*.{js,mjs}' 'tools/**/*.mjs' eslint.config.js; then
  echo "lint: Prettier would lay out the files above otherwise (npx prettier --write FILE)"
  failed=1
fi
# The snapshot's shape (web/src/snapshot/types.js) and the rest of the page's JSDoc.
if ! npx --no-install tsc --noEmit --checkJs -p web; then
  echo "lint: TypeScript found the above in the page's types"
  failed=1
fi

mapfile -t py < <(git ls-files '*.py')
if ! pyflakes3 "${py[@]}"; then
  echo "lint: pyflakes found the above"
  failed=1
fi

if ! python3 tools/folder_includes.py; then
  echo "lint: the includes above make folders of game/ or engine/ depend on each other (make them point one way), or reach an engine folder that the library does not link (CMakeLists.txt)"
  failed=1
fi

# The bot plays from what a player sees: besides its own headers it includes the host's only
# (the snapshot and the host's queries), never the game's or the world's.
if grep -nE '^#include "' bot/*.cpp bot/*.h | grep -vE ':#include "(bot|engine/host)/'; then
  echo "lint: bot/ includes the headers above; it reads the game through engine/host/ only"
  failed=1
fi
# The host's world is for tests (engine/host/HostTesting.h): shells, and the host itself, read
# the snapshot and the host's queries. The benchmarks time the world's own frames and count its
# objects, so they may reach it too.
if git grep -n '^#include "engine/host/HostTesting.h"' -- ':!**/tests/**' ':!bench/**'; then
  echo "lint: the files above include engine/host/HostTesting.h; the host's world is for tests and benchmarks"
  failed=1
fi
# The mission controller's fields are its own; tests wire them through game/mission/MissionTesting.h.
if git grep -n '^#include "game/mission/MissionTesting.h"' -- ':!**/tests/**'; then
  echo "lint: the files above include game/mission/MissionTesting.h; the controller's fields are for tests only"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "lint: clang-format, clang-tidy, ESLint, Prettier, TypeScript, pyflakes, the folder includes and the seam rules found nothing"
exit "$failed"
