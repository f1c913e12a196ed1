#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks (medians over repetitions).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(($(nproc) < 8 ? $(nproc) : 8))" --target precinct_bench
build/release/precinct_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
