#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (make fuzz) for the given seconds, each on a copy of its seeds: the files
# under fuzz/seeds/<target>/ and the sample container files it reads. New inputs go to the copy, never to tracked
# files. A crash, undefined behaviour, a leak or a timeout fails the run; the input is kept under
# <build>/fuzz-findings/<target>/ with the target's log.
set -euo pipefail
build_dir=${1:-build/fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A samples=(
    [TaskDocumentFuzzer]="samples/container/widget*TaskJson.json"
    [Month33002DocumentFuzzer]="samples/container/widgetMonth33002*.json"
    [SettingsFuzzer]="samples/container/Library/Preferences/*.plist"
    [ActivityContentStateFuzzer]="samples/activity/*.json"
    [JSONFieldTableFuzzer]="samples/container/widgetCategoryJson.json samples/container/widgetBackgroundJson.json"
    [WebPSkinFuzzer]="samples/container/Resource/skin/*/*.webp samples/container/Resource/paidskin/*/*.webp"
)

shopt -s nullglob
programs=("$build_dir"/fuzz/*Fuzzer)
[ ${#programs[@]} -gt 0 ] || { echo "no fuzz targets in $build_dir/fuzz" >&2; exit 1; }
failed=()
for program in "${programs[@]}"; do
    name=$(basename "$program")
    corpus="$build_dir/fuzz-corpus/$name"
    findings="$build_dir/fuzz-findings/$name"
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings"
    seeds=("$root/fuzz/seeds/$name"/*)
    for pattern in ${samples[$name]:-}; do seeds+=("$root"/$pattern); done
    [ ${#seeds[@]} -eq 0 ] || cp "${seeds[@]}" "$corpus"/
    echo "== $name: ${seconds} s from ${#seeds[@]} seeds" >&2
    if "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" >"$findings/log.txt" 2>&1; then
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$findings/log.txt" | tr '\n' ' ' >&2
        echo >&2
    else
        tail -n 40 "$findings/log.txt" >&2
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs under $build_dir/fuzz-findings/)" >&2
    exit 1
fi
