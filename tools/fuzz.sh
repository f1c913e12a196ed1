#!/usr/bin/env bash
# A long round of mutated scene files under the sanitizers (the test suite runs a short one).
# Arguments go to precinct_fuzz, e.g. bash tools/fuzz.sh --seed 7 --mutants 20000 --jobs 8
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j8 --target precinct_fuzz
exec build/sanitize/precinct_fuzz --mutants 5000 --jobs 6 --keep build/sanitize/fuzz-crashes "$@"
