#!/usr/bin/env bash
# The main job on a copy of the bundled sample container: the widget service lists the bundle, asks the widgets
# built so far for their timelines, taps the first check box of the medium list and asks for its timeline
# again. The bundled sample stays untouched.
set -euo pipefail
build_dir=${1:-build/release}
host="$build_dir/Hosts/quillet-widgets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$(dirname "$0")/../samples/container" "$work/container"
common=(--container "$work/container" --now 2026-03-15T09:30:00 --tz Europe/Berlin)
# The medium list is configured for the category "Personal" with completed tasks shown, so the tapped task stays
# in view, finished.
cat >"$work/12001.json" <<'JSON'
{"intent": "Custom12001ConfigurationIntent", "parameters": {"dynamicShowCompleted": true, "dynamicCategory":
  {"identifier": "Personal", "displayString": "Personal", "properties": {"categoryname": "Personal"}}}}
JSON

# What a timeline shows: its date, reload date, usage events and reloads, the texts of its view, its links and
# its check boxes (the task each completes and the state a tap sets).
summary='{date: .entries[0].date, reloadAfter: .policy.after, events: [.events[].eventName], reloads,
  texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  links: ([.entries[0].view | .. | objects | select(.kind == "Link") | .properties.destination]
          + [.entries[0].view | .. | objects | .modifiers? // [] | .[] | select(.modifier == "widgetURL") | .url]),
  checkBoxes: ([.entries[0].view | .. | objects | select(.kind == "Button") | .properties.parameters
               | "\(.taskCreateTime) -> finish \(.targetIsFinish)"])}'
timeline() {
    "$host" "${common[@]}" "$@"
}

echo "== widget list (system 17.0)" >&2
timeline --system-version 17.0 list | jq -c '.[]'

echo "== timeline of ZuvoMedium12001Widget (category Personal, completed tasks shown)" >&2
timeline --config "$work/12001.json" timeline --kind ZuvoMedium12001Widget >"$work/medium.json"
jq "$summary" "$work/medium.json"

echo "== timeline of QuilletSmall11003Widget" >&2
timeline timeline --kind QuilletSmall11003Widget | jq "$summary"

echo "== timeline of ZuvoQuickCapture41001Widget" >&2
timeline timeline --kind ZuvoQuickCapture41001Widget | jq "$summary"

# A tap on the first check box of the medium list: the host performs the button's intent.
button=$(jq -c 'first(.entries[0].view | .. | objects | select(.kind == "Button") | .properties) // empty' \
    "$work/medium.json")
if [ -z "$button" ]; then
    echo "== the medium list shows no check box on this system version; nothing to tap" >&2
else
    intent=$(jq -r '.intent' <<<"$button")
    mapfile -t params < <(jq -r '.parameters | to_entries[] | "--param", "\(.key)=\(.value)"' <<<"$button")
    echo "== perform $intent ${params[*]}" >&2
    timeline perform --intent "$intent" "${params[@]}" | jq -c '{result, error, reloads: (.reloads | length)}'

    echo "== timeline of ZuvoMedium12001Widget again: the task is finished" >&2
    timeline --config "$work/12001.json" timeline --kind ZuvoMedium12001Widget | jq "$summary"
fi

# The watch: the phone serves the sample payload of samples/watch over a socket and a fresh watch store syncs it;
# then the watch's home list, an edit made while the phone is away, and a second sync that takes the phone's changed
# tasks and hands the edit over.
watch_host="$build_dir/Hosts/quillet-watch"
phone_host="$build_dir/Hosts/quillet-phone"
samples="$(dirname "$0")/../samples/watch"
watch=("$watch_host" --now 2026-03-15T09:30:00 --tz Europe/Berlin --store "$work/watch")
phone_pid=""
trap '[ -n "$phone_pid" ] && kill "$phone_pid" 2>/dev/null; rm -rf "$work"' EXIT
# Every line the phone printed, long texts cut short.
phone_lines='if .userInfo then .userInfo |= with_entries(.value |= (if type == "string" and length > 120
  then .[0:120] + "..." else . end)) else . end'

echo "== watch: sync a fresh store with the phone (tasks in chunks, categories, settings)" >&2
"$phone_host" serve --socket "$work/phone.sock" --full "$samples/full-sync.json" \
    --categories "$samples/categories.json" --chunk-size 8192 --sort-type 0 --date-format 0 --time-format 0 \
    >"$work/phone-1.jsonl" &
phone_pid=$!
"${watch[@]}" sync --phone "$work/phone.sock" 2>/dev/null | jq -c .
wait "$phone_pid"
phone_pid=""
jq -c "$phone_lines" "$work/phone-1.jsonl"

echo "== watch: the home list (listed tasks by section, in the phone's sort order)" >&2
"${watch[@]}" tasks --sorted 2>/dev/null |
    jq -c '.sections[] | {sectionGroup, tasks: [.tasks[] | "\(.title) [\(.dateText)\(.habitProgressText)]"]}'
echo "== watch: categories" >&2
"${watch[@]}" categories | jq -c '[.[] | .categoryName]'

echo "== watch: finish \"Expense claims\" while the phone is away" >&2
"${watch[@]}" edit --create-time 1772323380000 --finished true 2>/dev/null |
    jq -c '{title: .task.title, isFinish: .task.isFinish, sectionGroup: .task.sectionGroup, queuedForPhone}'

echo "== watch: sync again; the phone sends changed tasks and receives the edit" >&2
"$phone_host" serve --socket "$work/phone.sock" --update "$samples/update.json" >"$work/phone-2.jsonl" &
phone_pid=$!
"${watch[@]}" sync --phone "$work/phone.sock" 2>/dev/null | jq -c .
wait "$phone_pid"
phone_pid=""
jq -c "$phone_lines" "$work/phone-2.jsonl"

echo "== watch: the usage-event log" >&2
"${watch[@]}" events | jq -c '.[]'
