#!/usr/bin/env bash
# The watch's screens and the user's actions as a person waits for them: each `quillet-watch` command run as its
# own process under /usr/bin/time, on stores of 5,000 and 20,000 tasks filled by a full sync from `quillet-phone`.
# The tasks fall into every home section (a fifth previous, a tenth today, a tenth done today, a tenth done on an
# earlier day, half future), a third with subtasks, a sixth repeating, a twentieth habits checked in three times a
# day. Measured: the four screens; a tap on the check box of the first and of the last row of each section (in
# the home list's order); collapsing each section and expanding the previous one; pick-category; new-task;
# check-in; toggle-done; toggle-subtask. Each action runs on a fresh copy of the store with every section
# expanded (expanding runs on one with the previous section collapsed, as a new watch has it).
# Goals at 20,000 tasks: every command under 2 s of CPU time (user + system, the median of the runs) and under
# 100 MiB peak resident memory (the largest of the runs); from 5,000 to 20,000 tasks neither grows more than 4
# times (linearly). Prints a table and fails when a goal is missed.
#   bench/watch-screens.sh [BUILD_DIR]   (a release build: make bench-build)   RUNS=n: runs per command (3)
set -euo pipefail
# shellcheck source=../scripts/serve-phone.sh
. "$(dirname "$0")/../scripts/serve-phone.sh"
build=${1:-build/release}
runs=${RUNS:-3}
watch_program=$build/Hosts/quillet-watch
phone_program=$build/Hosts/quillet-phone
for program in "$watch_program" "$phone_program"; do
    [ -x "$program" ] || { echo "watch-screens: $program is missing (make bench-build)" >&2; exit 2; }
done

sizes=(5000 20000)
cpu_goal=2
peak_goal_kib=$((100 * 1024))
growth_goal=4
# The benchmark day: 2026-03-15 10:00 UTC; today starts at 1773532800 and tomorrow at 1773619200.
day=(--now 2026-03-15T10:00:00 --tz UTC)
first_create_time=1772323200000

work=$(mktemp -d)
phone_pid=""
trap '[ -n "$phone_pid" ] && kill "$phone_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" HOME="$work/home"

# The phone's task list of count tasks (see above), by position i: createTime first_create_time + 1000 i.
payload() {
    jq -n --argjson n "$1" --argjson first "$first_create_time" '{widgetModelArr: [range(0; $n) as $i |
        ($i % 10) as $kind |
        {title: "Task number \($i)", createTime: ($first + $i * 1000), updateTime: 100,
         categoryName: (if $i % 2 == 1 then "Work" else "Personal" end)}
        + (if $kind < 2 then {triggerTime: (1773532800 - 3600 - $i * 60)}
           elif $kind == 2 then {triggerTime: (1773532800 + ($i * 7) % 86400)}
           elif $kind == 3 then {triggerTime: 1773532800, isFinish: true, finishTime: (1773532801 + $i % 35999)}
           elif $kind == 4 then {triggerTime: 1773360000, isFinish: true, finishTime: 1773360000}
           else {triggerTime: (1773619200 + $i * 60)} end)
        + (if $i % 20 == 2 then {taskType: 1, tplReminderTimeList: "32400,43200,64800",
                                 tplReminderTimeListDone: "1,0,0"} else {} end)
        + (if $i % 3 == 0 then {subTaskList: [{subTaskText: "first", index: 0},
                                              {subTaskText: "second", isSubTaskFinish: true, index: 1}]} else {} end)
        + (if $i % 6 == 0 then {repeatCondition: {repeatType: (1 + $i % 5), intervalCount: 1}} else {} end)
        + (if $i % 4 == 0 then {notesJson: "a note"} else {} end)]}'
}
categories='{"widgetModelArr": [{"categoryId": 1, "categoryName": "Personal", "categorySortOrder": 1, "status": 0},
                                {"categoryId": 2, "categoryName": "Work", "categorySortOrder": 2, "status": 0}]}'

# A store of count tasks in $work/store-COUNT (all sections expanded) and $work/store-COUNT-new (as synced).
make_store() {
    local count=$1 store=$work/store-$1
    payload "$count" >"$work/payload.json"
    echo "$categories" >"$work/categories.json"
    serve_phone "$phone_program" "$work/phone.sock" "$work/phone.jsonl" --full "$work/payload.json" \
        --categories "$work/categories.json" 2>/dev/null
    "$watch_program" "${day[@]}" --store "$store-new" sync --phone "$work/phone.sock" >/dev/null 2>"$work/err.txt" ||
        { cat "$work/err.txt" >&2; exit 1; }
    wait "$phone_pid"
    phone_pid=""
    cp -a "$store-new" "$store"
    "$watch_program" "${day[@]}" --store "$store" collapse --section 0 >/dev/null 2>&1
}

# The createTime of the first or last row (jq's first or last) of a home section of a store.
row_of() {
    "$watch_program" "${day[@]}" --store "$1" tasks --sorted 2>/dev/null |
        jq -r --argjson g "$2" ".sections[] | select(.sectionGroup == \$g) | .tasks | $3 | .createTime"
}

# Runs a command on a copy of the store RUNS times; prints "median CPU seconds, largest peak KiB".
measure() {
    local store=$1
    shift
    local cpus=() peak=0
    for ((run = 0; run < runs; run++)); do
        rm -rf "$work/run"
        cp -a "$store" "$work/run"
        /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$watch_program" "${day[@]}" --store "$work/run" "$@" \
            >/dev/null 2>"$work/err.txt" || { echo "watch-screens: $* failed:" >&2; cat "$work/err.txt" >&2; exit 1; }
        read -r user system kib <"$work/time.txt"
        cpus+=("$(echo "$user + $system" | bc -l)")
        ((kib > peak)) && peak=$kib
    done
    printf '%s %s\n' "$(printf '%s\n' "${cpus[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")" "$peak"
}

declare -A cpu peak
names=()
record() {
    local name=$1 count=$2
    shift 2
    local result
    result=$(measure "$@")
    cpu[$name,$count]=${result% *}
    peak[$name,$count]=${result#* }
    if [ "$count" = "${sizes[0]}" ]; then names+=("$name"); fi
}

for count in "${sizes[@]}"; do
    echo "watch-screens: $count tasks" >&2
    make_store "$count"
    store=$work/store-$count
    habit=$((first_create_time + 2 * 1000))
    plain=$((first_create_time + 5 * 1000))
    with_subtasks=$((first_create_time + 9 * 1000))
    record "screen home" "$count" "$store" screen home
    record "screen categories" "$count" "$store" screen categories
    record "screen detail" "$count" "$store" screen detail --create-time "$with_subtasks"
    record "screen checkin" "$count" "$store" screen checkin --create-time "$habit"
    for section in 0 1 2 3; do
        for end in first last; do
            row=$(row_of "$store" "$section" "$end")
            record "tap-checkbox, $end row of $section" "$count" "$store" tap-checkbox --create-time "$row"
        done
    done
    for section in 0 1 2 3; do
        record "collapse $section" "$count" "$store" collapse --section "$section"
    done
    record "expand 0" "$count" "$store-new" collapse --section 0
    record "pick-category" "$count" "$store" pick-category --name Work
    record "new-task" "$count" "$store" new-task --text "Buy oat milk"
    record "check-in" "$count" "$store" check-in --create-time "$habit" --slots 1,1,0 --save
    record "toggle-done" "$count" "$store" toggle-done --create-time "$plain"
    record "toggle-subtask" "$count" "$store" toggle-subtask --create-time "$with_subtasks" --index 0
    rm -rf "$store" "$store-new"
done

failed=0
printf '\n%-34s | %21s | %21s | %13s\n' "command" "5,000: CPU s, MiB" "20,000: CPU s, MiB" "growth"
for name in "${names[@]}"; do
    small=${sizes[0]} large=${sizes[1]}
    cpu_growth=$(echo "${cpu[$name,$large]} / (${cpu[$name,$small]} + 0.001)" | bc -l)
    peak_growth=$(echo "${peak[$name,$large]} / ${peak[$name,$small]}" | bc -l)
    printf '%-34s | %10.2f %10.1f | %10.2f %10.1f | %6.2f %6.2f\n' "$name" "${cpu[$name,$small]}" \
        "$(echo "${peak[$name,$small]} / 1024" | bc -l)" "${cpu[$name,$large]}" \
        "$(echo "${peak[$name,$large]} / 1024" | bc -l)" "$cpu_growth" "$peak_growth"
    if (($(echo "${cpu[$name,$large]} >= $cpu_goal" | bc -l))) || ((peak[$name,$large] >= peak_goal_kib)) ||
        (($(echo "$cpu_growth > $growth_goal || $peak_growth > $growth_goal" | bc -l))); then
        echo "watch-screens: $name misses a goal" >&2
        failed=1
    fi
done
echo "goals at 20,000 tasks: under $cpu_goal s CPU and 100 MiB; growth from 5,000 at most $growth_goal"
exit "$failed"
