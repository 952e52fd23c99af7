#!/usr/bin/env bash
# Writes the JSON every host prints for the bundled samples, at a fixed time and zone, one file per command, into
# OUT_DIR: the outputs that testing/golden holds (scripts/update-golden.sh) and ctest compares (test "golden").
# Every widget command, and every tap with the timeline after it, runs on a fresh copy of samples/container, so no
# output depends on another's writes.
#   usage: scripts/golden.sh BUILD_DIR OUT_DIR
set -euo pipefail
# shellcheck source=serve-phone.sh
. "$(dirname "$0")/serve-phone.sh"
build_dir=$(cd "$1" && pwd)
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
phone_pid=""
trap '[ -n "$phone_pid" ] && kill "$phone_pid" 2>/dev/null; rm -rf "$work"' EXIT

hosts="$build_dir/Hosts"
fixed=(--now 2026-03-15T09:30:00 --tz Europe/Berlin)
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" HOME="$work/home"

fresh_container() {
    rm -rf "$work/container"
    cp -R "$root/samples/container" "$work/container"
}
# Runs the widget host on the present container copy and keeps its stdout as FILE; a failing command fails the run.
widgets_on_copy() {
    local file=$1
    shift
    "$hosts/quillet-widgets" --container "$work/container" "${fixed[@]}" "$@" >"$file" 2>"$work/stderr" ||
        { echo "golden: quillet-widgets $* failed:" >&2; cat "$work/stderr" >&2; exit 1; }
}
# Runs the widget host on a fresh container copy and keeps its stdout as OUT_DIR/NAME.json.
widgets() {
    local name=$1
    shift
    fresh_container
    widgets_on_copy "$out/$name.json" "$@"
}
# The phone app's language ("CurrentAppLanguageKey") in the present container copy.
app_language() {
    local plist="$work/container/Library/Preferences/group.com.marrowick.quillet.plist"
    sed -i "/<key>CurrentAppLanguageKey<\/key>/{n;s|<string>[^<]*</string>|<string>$1</string>|}" "$plist"
    grep -q "<string>$1</string>" "$plist" || { echo "golden: the app language was not set to $1" >&2; exit 1; }
}
# A tap and what the widget shows next: on a fresh container copy, the widget's timeline (the widget as shown when
# tapped), then the steps (each "perform --intent ... [--param ...]", separated by "--") in order, the last one's
# output kept as OUT_DIR/widgets-perform-NAME.json, then the widget's next timeline on the same copy, kept as
# OUT_DIR/widgets-perform-NAME-next.json. OPTIONS (global options such as --device) go to every command.
#   usage: perform_pair NAME KIND [OPTIONS] -- STEP [-- STEP ...]
perform_pair() {
    local name=$1 kind=$2
    shift 2
    local options=()
    while [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    shift
    fresh_container
    widgets_on_copy "$work/step.json" "${options[@]}" timeline --kind "$kind"
    local step=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then
            widgets_on_copy "$work/step.json" "${options[@]}" "${step[@]}"
            step=()
        else
            step+=("$1")
        fi
        shift
    done
    widgets_on_copy "$out/widgets-perform-$name.json" "${options[@]}" "${step[@]}"
    widgets_on_copy "$out/widgets-perform-$name-next.json" "${options[@]}" timeline --kind "$kind"
}

# The widget bundle on the three system versions that change it, and every kind's timeline.
for version in 16.0 16.1 17.0; do
    widgets "widgets-list-$version" --system-version "$version" list
done
for kind in $(jq -r '.[] | .kind // empty' "$out/widgets-list-17.0.json"); do
    widgets "widgets-timeline-$kind" timeline --kind "$kind"
done

# The live activity of every sample state.
for state in focusing resting completed; do
    widgets "widgets-activity-$state" activity --state "$root/samples/activity/$state.json" \
        --attributes "$root/samples/activity/attributes.json"
done

# The intents extension: each intent's parameter options, one file per intent and parameter.
fresh_container
"$hosts/quillet-intents" --container "$work/container" "${fixed[@]}" options --all 2>/dev/null >"$work/all.json"
jq -r '.queries[] | "\(.intent) \(.parameter)"' "$work/all.json" | while read -r intent parameter; do
    fresh_container
    "$hosts/quillet-intents" --container "$work/container" "${fixed[@]}" options --intent "$intent" \
        --parameter "$parameter" 2>/dev/null >"$out/intents-options-$intent-$parameter.json"
done

# Skins as the widget editor offers them: each configurable widget with a background picture ("pinkScene1") on
# iOS 18 in the full-colour and the accented rendering mode, and with the decorated skin "Galaxy", where its editor
# offers it, on iOS 16, whose rows are links instead of buttons. The configuration is the offered option itself.
offered_background() {
    local intent=$1 skin=$2
    jq -e --arg skin "$skin" 'first(.sections[].items[] | select(.identifier == $skin))
        | {parameters: {dynamicBackground: {identifier, displayString, properties}}}' \
        "$out/intents-options-$intent-dynamicBackground.json" >"$work/config.json" 2>/dev/null
}
jq -r '.[] | select(.intent != null) | "\(.kind) \(.intent)"' "$out/widgets-list-17.0.json" |
    while read -r kind intent; do
        [ -f "$out/intents-options-$intent-dynamicBackground.json" ] || continue
        if offered_background "$intent" pinkScene1; then
            for mode in fullColor accented; do
                widgets "widgets-timeline-$kind-picture-18.0-$mode" --system-version 18.0 --config "$work/config.json" \
                    timeline --kind "$kind" --rendering-mode "$mode"
            done
        fi
        if offered_background "$intent" Galaxy; then
            widgets "widgets-timeline-$kind-decorated-16.0" --system-version 16.0 --config "$work/config.json" \
                timeline --kind "$kind"
        fi
    done

# The rest of the bundle on iOS 16 too, where check boxes and arrows are links instead of buttons.
for kind in $(jq -r '.[] | .kind // empty' "$out/widgets-list-16.0.json"); do
    [ -f "$out/widgets-timeline-$kind-decorated-16.0.json" ] ||
        widgets "widgets-timeline-$kind-16.0" --system-version 16.0 timeline --kind "$kind"
done

# Right-to-left and CJK app languages: the widgets that name days, months and sayings in the app language.
for language in ar ja fa; do
    for kind in ZuvoDateMedium12002Widget ZuvoWeekView22002Widget ZuvoLargeWeek23001Widget \
        ZuvoMediumMonthNew32001Widget ZuvoLargeMonthNew33001Widget ZuvoLargeMonthNew33002Widget \
        ZuvoDailyInspiration42004Widget; do
        fresh_container
        app_language "$language"
        widgets_on_copy "$out/widgets-timeline-$kind-$language.json" timeline --kind "$kind"
    done
done

# A phone build on a Mac: the largest phones' widget sizes.
for kind in ZuvoMedium12001Widget QuilletSmall001Widget; do
    widgets "widgets-timeline-$kind-mac" --device Mac timeline --kind "$kind"
done

# Each kind of tap, and the widget's next timeline: a completion (on a phone and on a Mac), a day selected in a
# week strip and in a month grid, the switches of the month page, the week and the next task, and the week reset
# after a switch.
completion=(perform --intent ZVWidgetTaskCompletionIntent --param taskCreateTime=1773302400123
    --param targetIsFinish=true --param occurrenceTriggerTime=1773565200)
perform_pair completion ZuvoMedium12001Widget -- "${completion[@]}"
perform_pair completion-mac ZuvoMedium12001Widget --device Mac -- "${completion[@]}"
perform_pair week-day ZuvoMediumWeekNew22001Widget -- \
    perform --intent WeekMediumTodayIntent --param dateTimeString=2026/03/18
perform_pair month-day ZuvoMediumMonthNew32001Widget --system-version 18.0 -- \
    perform --intent MonthMediumTodayIntent --param dateTimeString=2026/03/20
perform_pair month-switch ZuvoLargeMonthNew33002Widget -- \
    perform --intent ZuvoLargeMonth33002SwitchIntent --param delta=1
perform_pair week-switch ZuvoWeekView22002Widget -- perform --intent ZVWidgetV394WeekSwitchIntent --param delta=-1
perform_pair next-task-switch ZuvoTodayNext11004Widget -- \
    perform --intent ZVWidgetV394TodayNextSwitchIntent --param delta=1
perform_pair week-reset ZuvoWeekView22002Widget -- \
    perform --intent ZVWidgetV394WeekSwitchIntent --param delta=2 -- perform --intent ZVWidgetV394WeekResetIntent

# The share extension's panel and its two save buttons.
for command in show post note cancel; do
    "$hosts/quillet-share" "${fixed[@]}" "$command" --text "Buy oat milk & bread" >"$out/share-$command.json" 2>/dev/null
done

# The watch: a fresh store synced from the phone's sample payload, then every screen.
samples="$root/samples/watch"
watch=("$hosts/quillet-watch" "${fixed[@]}" --store "$work/watch")
serve_phone "$hosts/quillet-phone" "$work/phone.sock" "$work/phone.jsonl" --full "$samples/full-sync.json" \
    --categories "$samples/categories.json" --chunk-size 8192 --sort-type 0 --date-format 0 --time-format 0
"${watch[@]}" sync --phone "$work/phone.sock" >"$out/watch-sync.json" 2>/dev/null
wait "$phone_pid"
phone_pid=""
"${watch[@]}" screen home >"$out/watch-screen-home.json" 2>/dev/null
"${watch[@]}" screen categories >"$out/watch-screen-categories.json" 2>/dev/null
"${watch[@]}" screen detail --create-time 1772323380000 >"$out/watch-screen-detail.json" 2>/dev/null
"${watch[@]}" screen checkin --create-time 1772323740000 >"$out/watch-screen-checkin.json" 2>/dev/null
"${watch[@]}" screen detail --create-time 1772323200000 >"$out/watch-screen-detail-subtasks.json" 2>/dev/null

# The watch's home list when the phone reports nothing planned for today, and when today's tasks are all done.
for state in empty-today today-done; do
    store=(--store "$work/watch-$state")
    serve_phone "$hosts/quillet-phone" "$work/phone-$state.sock" "$work/phone-$state.jsonl" \
        --full "$samples/full-sync-$state.json" --categories "$samples/categories.json" --sort-type 0 \
        --date-format 0 --time-format 0
    "$hosts/quillet-watch" "${fixed[@]}" "${store[@]}" sync --phone "$work/phone-$state.sock" >/dev/null 2>&1
    wait "$phone_pid"
    phone_pid=""
    "$hosts/quillet-watch" "${fixed[@]}" "${store[@]}" screen home >"$out/watch-screen-home-$state.json" 2>/dev/null
done
