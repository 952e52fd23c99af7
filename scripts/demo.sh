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
    exit 0
fi
intent=$(jq -r '.intent' <<<"$button")
mapfile -t params < <(jq -r '.parameters | to_entries[] | "--param", "\(.key)=\(.value)"' <<<"$button")
echo "== perform $intent ${params[*]}" >&2
timeline perform --intent "$intent" "${params[@]}" | jq -c '{result, error, reloads: (.reloads | length)}'

echo "== timeline of ZuvoMedium12001Widget again: the task is finished" >&2
timeline --config "$work/12001.json" timeline --kind ZuvoMedium12001Widget | jq "$summary"
