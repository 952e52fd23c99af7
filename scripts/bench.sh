#!/usr/bin/env bash
# Runs every benchmark program of a benchmark build, then the widget extension's memory ceiling measurement, its
# completion and medium list timed whole-process against bare programs, and the watch's screens measured
# whole-process.
set -euo pipefail
build_dir=${1:-build/release}
shopt -s nullglob
for program in "$build_dir"/bench/*Benchmark; do
    echo "== $(basename "$program")" >&2
    "$program" --benchmark_counters_tabular=true
done
echo "== memory ceiling" >&2
"$(dirname "$0")/../bench/memory-ceiling.sh" "$build_dir"
echo "== whole process against the floors" >&2
"$build_dir/bench/quillet-whole-process"
echo "== watch screens" >&2
"$(dirname "$0")/../bench/watch-screens.sh" "$build_dir"
