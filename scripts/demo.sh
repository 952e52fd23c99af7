#!/usr/bin/env bash
# The main job on a copy of the bundled sample container: the widget service asks each widget built so far
# for its timeline and shows what the widget draws. The bundled sample stays untouched.
set -euo pipefail
build_dir=${1:-build/release}
host="$build_dir/Hosts/quillet-widgets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$(dirname "$0")/../samples/container" "$work/container"
common=(--container "$work/container" --now 2026-03-15T09:30:00 --tz Europe/Berlin)

# What a timeline shows: its dates, usage events and reloads, and the texts, links and buttons of its view.
summary='{date: .entries[0].date, reloadAfter: .policy.after, events: [.events[].eventName], reloads,
  texts: [.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text],
  links: [.entries[0].view | .. | objects | select(.kind == "Link") | .properties.destination],
  widgetURL: [.entries[0].view | .. | objects | .modifiers? // [] | .[] | select(.modifier == "widgetURL") | .url],
  buttons: [.entries[0].view | .. | objects | select(.kind == "Button") | {intent: .properties.intent,
            parameters: .properties.parameters}]}'

echo "== widget list (system 17.0)" >&2
"$host" "${common[@]}" --system-version 17.0 list | jq -c '.[]'

for kind in ZuvoMedium12001Widget ZuvoQuickCapture41001Widget; do
    echo "== timeline of $kind" >&2
    "$host" "${common[@]}" timeline --kind "$kind" > "$work/$kind.json"
    jq "$summary" "$work/$kind.json"
done

# A tap on the first check box of the medium list: the host performs the button's intent, then the widget
# service asks for the 12001 timeline again, which shows the task finished.
medium="$work/ZuvoMedium12001Widget.json"
button=$(jq -c 'first(.entries[0].view | .. | objects | select(.kind == "Button") | .properties) // empty' "$medium")
if [ -z "$button" ]; then
    echo "== the 12001 tree holds no check box on this system version; nothing to perform" >&2
    exit 0
fi
intent=$(jq -r '.intent' <<<"$button")
mapfile -t params < <(jq -r '.parameters | to_entries[] | "--param", "\(.key)=\(.value)"' <<<"$button")
echo "== perform $intent ${params[*]}" >&2
"$host" "${common[@]}" perform --intent "$intent" "${params[@]}" | jq -c .
echo "== timeline of ZuvoMedium12001Widget again" >&2
"$host" "${common[@]}" timeline --kind ZuvoMedium12001Widget | jq "$summary"
