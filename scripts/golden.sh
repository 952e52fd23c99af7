#!/usr/bin/env bash
# Writes the JSON every host prints for the bundled samples, at a fixed time and zone, one file per command, into
# OUT_DIR: the outputs that testing/golden holds (scripts/update-golden.sh) and ctest compares (test "golden").
# Every widget command runs on a fresh copy of samples/container, so no output depends on another's writes.
#   usage: scripts/golden.sh BUILD_DIR OUT_DIR
set -euo pipefail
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
# Runs a host on a fresh container copy and keeps its stdout as OUT_DIR/NAME.json; a failing command fails the run.
widgets() {
    local name=$1
    shift
    fresh_container
    "$hosts/quillet-widgets" --container "$work/container" "${fixed[@]}" "$@" >"$out/$name.json" 2>"$work/stderr" ||
        { echo "golden: quillet-widgets $* failed:" >&2; cat "$work/stderr" >&2; exit 1; }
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

# The share extension's panel and its two save buttons.
for command in show post note cancel; do
    "$hosts/quillet-share" "${fixed[@]}" "$command" --text "Buy oat milk & bread" >"$out/share-$command.json" 2>/dev/null
done

# The watch: a fresh store synced from the phone's sample payload, then every screen.
samples="$root/samples/watch"
watch=("$hosts/quillet-watch" "${fixed[@]}" --store "$work/watch")
"$hosts/quillet-phone" serve --socket "$work/phone.sock" --full "$samples/full-sync.json" \
    --categories "$samples/categories.json" --chunk-size 8192 --sort-type 0 --date-format 0 --time-format 0 \
    >"$work/phone.jsonl" &
phone_pid=$!
"${watch[@]}" sync --phone "$work/phone.sock" >"$out/watch-sync.json" 2>/dev/null
wait "$phone_pid"
phone_pid=""
"${watch[@]}" screen home >"$out/watch-screen-home.json" 2>/dev/null
"${watch[@]}" screen categories >"$out/watch-screen-categories.json" 2>/dev/null
"${watch[@]}" screen detail --create-time 1772323380000 >"$out/watch-screen-detail.json" 2>/dev/null
"${watch[@]}" screen checkin --create-time 1772323740000 >"$out/watch-screen-checkin.json" 2>/dev/null
