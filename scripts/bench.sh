#!/usr/bin/env bash
# Runs every benchmark program of a benchmark build.
set -euo pipefail
build_dir=${1:-build/release}
shopt -s nullglob
for program in "$build_dir"/bench/*Benchmark; do
    echo "== $(basename "$program")" >&2
    "$program" --benchmark_counters_tabular=true
done
