#!/usr/bin/env bash
# The main job on a copy of the bundled sample container: the widget service lists the bundle, asks the widgets
# built so far for their timelines, steps the week view to the next week, shows dates in a non-Gregorian app
# language and the Mac preset's lengths, taps the first check box of the medium list and asks for its timeline
# again. The bundled sample stays untouched, and so does your own copy of it (a host without --container makes it
# under XDG_STATE_HOME, here pointed into the temporary directory).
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

# What a timeline shows: its date, reload date, usage events and reloads, the texts of its view, its links, its
# check boxes (the task each completes and the state a tap sets) and its pictures (name or background, pixels).
summary='{date: .entries[0].date, reloadAfter: .policy.after, events: [.events[].eventName], reloads,
  texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  links: ([.entries[0].view | .. | objects | select(.kind == "Link") | .properties.destination]
          + [.entries[0].view | .. | objects | .modifiers? // [] | .[] | select(.modifier == "widgetURL") | .url]),
  checkBoxes: ([.entries[0].view | .. | objects | select(.kind == "Button") | .properties.parameters
               | "\(.taskCreateTime) -> finish \(.targetIsFinish)"]),
  pictures: ([.entries[0].view | .. | objects | select(.kind == "Image" and .properties.source == "bitmap")
              | .properties | "\(.name // "background") \(.pixelWidth)x\(.pixelHeight)"] | unique)}'
timeline() {
    "$host" "${common[@]}" "$@"
}

echo "== widget list (system 17.0)" >&2
timeline --system-version 17.0 list | jq -c '.[]'

# Global options go before or after the command; without --container a host makes (once, saying where on stderr)
# and then uses the user's own copy of the bundled sample.
echo "== without --container, options after the command: the widgets on system 16.0" >&2
XDG_STATE_HOME="$work/state" "$host" list --system-version 16.0 | jq length
XDG_STATE_HOME="$work/state" "$host" list --system-version 16.0 | jq length

echo "== timeline of ZuvoMedium12001Widget (category Personal, completed tasks shown)" >&2
timeline --config "$work/12001.json" timeline --kind ZuvoMedium12001Widget >"$work/medium.json"
jq "$summary" "$work/medium.json"

echo "== timeline of QuilletSmall11003Widget" >&2
timeline timeline --kind QuilletSmall11003Widget | jq "$summary"

echo "== timeline of ZuvoQuickCapture41001Widget" >&2
timeline timeline --kind ZuvoQuickCapture41001Widget | jq "$summary"

# The completions chart: each day's bar from the bottom up (segment height in points, the category's shade as the
# accent colour's opacity), the column labels and the legend.
echo "== timeline of ZuvoTaskCompletions42003Widget" >&2
timeline timeline --kind ZuvoTaskCompletions42003Widget | jq -c '{events: [.events[].eventName],
  texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  bars: [.entries[0].view | .. | objects | select(.kind == "VStack" and any(.modifiers[]?; .modifier == "clipShape"))
         | [.children | reverse[] | .modifiers | "\(map(select(.modifier == "frame"))[0].height | round)pt at \(
            map(select(.modifier == "fill"))[0].color.alpha * 100 | round)%"]]}'

# One switch: the week view's right arrow runs its intent, and the next timeline shows the following week.
week='{texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  buttons: [.entries[0].view | .. | objects | select(.kind == "Button") | .properties
            | "\(.intent) \(.parameters.delta // "")"]}'
echo "== timeline of ZuvoWeekView22002Widget" >&2
timeline timeline --kind ZuvoWeekView22002Widget 2>/dev/null >"$work/week.json"
jq -c "$week" "$work/week.json"
next=$(jq -r '[.entries[0].view | .. | objects | select(.kind == "Button") | .properties
               | select(.intent == "ZVWidgetV394WeekSwitchIntent")] | last | "--param delta=\(.parameters.delta)"' \
    "$work/week.json")
echo "== perform ZVWidgetV394WeekSwitchIntent $next" >&2
# shellcheck disable=SC2086
timeline perform --intent ZVWidgetV394WeekSwitchIntent $next | jq -c .
echo "== timeline of ZuvoWeekView22002Widget again: the next week" >&2
timeline timeline --kind ZuvoWeekView22002Widget 2>/dev/null | jq -c "$week"

# Shown dates count in the app language's own calendar and digits: with the phone app set to Persian, the medium
# list of all tasks dates them in the Persian calendar (15 March 2026 is 24 Esfand 1404); day keys stay Gregorian.
cp -R "$work/container" "$work/persian"
sed -i '/<key>CurrentAppLanguageKey<\/key>/{n;s|<string>en</string>|<string>fa</string>|}' \
    "$work/persian/Library/Preferences/group.com.marrowick.quillet.plist"
echo '{"parameters": {"dynamicList": 2}}' >"$work/all.json"
echo "== timeline of ZuvoMedium12001Widget, all tasks, app language Persian" >&2
"$host" --container "$work/persian" --now 2026-03-15T09:30:00 --tz Europe/Berlin --config "$work/all.json" \
    timeline --kind ZuvoMedium12001Widget | jq '{texts: ([.entries[0].view | .. | objects
    | select(.kind == "Text") | .properties.text] | join(" | "))}'

# A phone build on a Mac (--device Mac) reports a phone and shows the largest phones' widget sizes: its check boxes
# keep a phone's size (16 points designed for a 375-point screen, times 430 / 375).
echo "== the medium list's check box side on iPhone 15 Pro and on --device Mac" >&2
for device in "iPhone 15 Pro" Mac; do
    timeline timeline --kind ZuvoMedium12001Widget --device "$device" | jq -c --arg device "$device" \
        '{device: $device, checkBox: first(.entries[0].view | .. | objects | select(.kind == "Button") | ..
          | objects | select(.kind == "Image") | .modifiers[] | select(.modifier == "frame") | .width)}'
done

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
