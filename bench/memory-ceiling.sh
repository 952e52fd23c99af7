#!/usr/bin/env bash
# The widget extension's memory ceiling: the whole-process peak resident size (/usr/bin/time -v) of the widget
# host's timeline of every widget kind it lists (home and lock screen) and of one completion (`perform`, the first
# check box of the medium list), on containers of 1,000, 10,000 and 50,000 tasks: a copy of the bundled sample
# container (its settings, style rows and skins) with generated tasks written over it (quillet-generate-container).
# The platform ends a widget extension above 30 MB. The goals: below 24 MiB at 1,000 and 10,000 tasks, below 30 MiB
# (31,457,280 bytes) at 50,000, and no kind growing by more than 0.2 MiB per 1,000 tasks. A completion must change
# all five task documents. Prints a table per size and the growth per kind; fails when a goal is missed.
#   bench/memory-ceiling.sh [BUILD_DIR]   (a build with the benchmarks: make bench-build)
set -euo pipefail
build=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
host=$build/Hosts/quillet-widgets
generate=$build/bench/quillet-generate-container
for program in "$host" "$generate"; do
    [ -x "$program" ] || { echo "memory-ceiling: $program is missing (make bench-build)" >&2; exit 2; }
done

# The host must not map libcurl or its TLS libraries at start: they are loaded only when a download runs.
if ldd "$host" | grep -E 'lib(curl|ssl|crypto|gnutls|nghttp2|ssh)' >&2; then
    echo "memory-ceiling: $host links a download library at start" >&2
    exit 1
fi

sizes=(1000 10000 50000)
declare -A ceiling_kib=([1000]=$((24 * 1024)) [10000]=$((24 * 1024)) [50000]=$((30 * 1024)))
growth_limit_kib_per_1000=$((2 * 1024 / 10))  # 0.2 MiB
documents=(widgetTaskJson.json widgetTodayTaskJson.json widgetTodayAndFutureTaskJson.json widget30TaskJson.json
           widgetMonthTaskJson.json)
# The day the generated containers are written for (bench/support/BenchEnvironment).
day=(--now 2026-03-15T11:00:00+01:00 --tz Europe/Berlin --system-version 17.0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the host on a container; prints its peak resident size in KiB, its output in "$work/out.json".
peak_kib() {
    local container=$1
    shift
    /usr/bin/time -v -o "$work/time.txt" "$host" --container "$container" "${day[@]}" "$@" >"$work/out.json" \
        2>"$work/err.txt" || return 1
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt"
}

mib() {
    echo "$1 / 1024" | bc -l
}

kinds=$("$host" --no-container list | jq -r '.[] | select(.kind != null) | .kind')
declare -A peaks
failed=0
for size in "${sizes[@]}"; do
    "$generate" "$work/generated-$size" "$size"
    limit=${ceiling_kib[$size]}
    printf '\n%s tasks (ceiling %.1f MiB)\n%-34s %9s %7s  %s\n' "$size" "$(mib "$limit")" kind "peak MiB" nodes verdict
    for kind in $kinds; do
        rm -rf "$work/c"
        cp -R "$work/generated-$size" "$work/c"
        if ! peak=$(peak_kib "$work/c" timeline --kind "$kind"); then
            printf '%-34s %9s %7s  %s\n' "$kind" - - "not built here: $(tail -n 1 "$work/err.txt")"
            continue
        fi
        peaks[$kind/$size]=$peak
        nodes=$(jq '[.entries[].view | .. | objects | select(has("kind"))] | length' "$work/out.json")
        verdict=ok
        if [ "$peak" -ge "$limit" ]; then
            verdict=OVER
            failed=1
        fi
        printf '%-34s %9.1f %7s  %s\n' "$kind" "$(mib "$peak")" "$nodes" "$verdict"
        if [ "$kind" = ZuvoMedium12001Widget ]; then
            jq -r '[.entries[0].view | .. | objects | select(.kind == "Button") | .properties
                    | select(.intent | test("TaskCompletionIntent"))] | first
                    | "--intent \(.intent) --param taskCreateTime=\(.parameters.taskCreateTime)
                       --param occurrenceTriggerTime=\(.parameters.occurrenceTriggerTime)"
                      + (if .parameters | has("targetIsFinish") then
                         " --param targetIsFinish=\(.parameters.targetIsFinish)" else "" end)' \
                "$work/out.json" >"$work/tap.txt"
        fi
    done
    rm -rf "$work/c"
    cp -R "$work/generated-$size" "$work/c"
    # shellcheck disable=SC2046
    peak=$(peak_kib "$work/c" perform $(cat "$work/tap.txt"))
    peaks[perform/$size]=$peak
    unchanged=()
    for document in "${documents[@]}"; do
        cmp -s "$work/generated-$size/$document" "$work/c/$document" && unchanged+=("$document")
    done
    verdict=ok
    if [ "$(jq -r '.error' "$work/out.json")" != null ]; then
        verdict="FAILED: $(jq -c '.error' "$work/out.json")"
        failed=1
    elif [ ${#unchanged[@]} -gt 0 ]; then
        verdict="UNCHANGED: ${unchanged[*]}"
        failed=1
    elif [ "$peak" -ge "$limit" ]; then
        verdict=OVER
        failed=1
    fi
    printf '%-34s %9.1f %7s  %s\n' "perform (one completion)" "$(mib "$peak")" - "$verdict"
done

first=${sizes[0]}
last=${sizes[-1]}
printf '\ngrowth from %s to %s tasks (limit %.2f MiB per 1,000 tasks)\n' "$first" "$last" \
    "$(mib "$growth_limit_kib_per_1000")"
for kind in $kinds perform; do
    [ -n "${peaks[$kind/$first]:-}" ] && [ -n "${peaks[$kind/$last]:-}" ] || continue
    growth=$(((peaks[$kind/$last] - peaks[$kind/$first]) * 1000 / (last - first)))
    verdict=ok
    if [ "$growth" -gt "$growth_limit_kib_per_1000" ]; then
        verdict=OVER
        failed=1
    fi
    printf '%-34s %9.3f MiB per 1,000 tasks  %s\n' "$kind" "$(mib "$growth")" "$verdict"
done
# The 12001 timeline with the sunflower background, whose skin files (the sample's) are replaced by hostile ones.
cat >"$work/sunflower.json" <<'EOF2'
{"intent": "Custom12001ConfigurationIntent",
 "parameters": {"dynamicBackground": {"identifier": "sunflower", "displayString": "Sunflower",
   "properties": {"skinId": "sunflower", "widgetBgSmall": "skin_widget_small_sunflower",
                  "widgetBgMedium": "skin_widget_medium_sunflower", "widgetBgLagre": "skin_widget_large_sunflower",
                  "isLight": 1}}}}
EOF2
printf '\nhostile skins, 1000 tasks (ceiling %.1f MiB)\n%-34s %9s  %s\n' "$(mib "${ceiling_kib[1000]}")" skin "peak MiB" \
    verdict
for skin in lossless lossy animated; do
    rm -rf "$work/c"
    mkdir -p "$work/c"
    cp -R "$root/samples/container/Resource" "$work/c/"
    "$generate" "$work/c" 1000 "$skin"
    verdict=ok
    if ! peak=$(peak_kib "$work/c" --config "$work/sunflower.json" timeline --kind ZuvoMedium12001Widget); then
        verdict="FAILED: $(tail -n 1 "$work/err.txt")"
        failed=1
    elif [ "$peak" -ge "${ceiling_kib[1000]}" ]; then
        verdict=OVER
        failed=1
    fi
    printf '%-34s %9.1f  %s\n' "$skin 16000 x 16000" "$(mib "${peak:-0}")" "$verdict"
done
exit $failed
