#!/usr/bin/env bash
# The main job on a copy of the bundled sample container: the widget service lists the bundle, asks the widgets
# for their timelines (the lock-screen ones too), draws the focus live activity, steps the week view to the next
# week, shows dates in a non-Gregorian app language and the
# Mac preset's lengths, the intents service asks for the medium list's background options with their previews,
# the share sheet saves a text as a task, the widget service taps a week strip day, the first check box of the
# medium list, a month day and the paging month's arrow, and the watch syncs with a phone peer, shows its screens,
# and adds one task and completes one while the phone prints what arrives. The bundled sample stays untouched, and
# so does your own copy of it (a host without --container makes it under XDG_STATE_HOME, here pointed into the
# temporary directory).
set -euo pipefail
# shellcheck source=serve-phone.sh
. "$(dirname "$0")/serve-phone.sh"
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

echo "== timeline of QuilletLarge13001Widget (skin dark, category Work)" >&2
timeline timeline --kind QuilletLarge13001Widget | jq "$summary"

echo "== timeline of ZuvoQuickCapture41001Widget" >&2
timeline timeline --kind ZuvoQuickCapture41001Widget | jq "$summary"

# The lock-screen widgets: today's tasks with their check boxes, the next task under its day, the open-task count
# and the quick-add badge. Three of them report a usage event to the analytics reporter, none to the event log.
lock='{texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  links: [.entries[0].view | .. | objects | .modifiers? // [] | .[] | select(.modifier == "widgetURL") | .url],
  checkBoxes: ([.entries[0].view | .. | objects | select(.kind == "Button") | .properties.parameters
               | "\(.taskCreateTime) -> finish \(.targetIsFinish)"]),
  reloadAfter: .policy.after, events: [.events[].eventName], analytics: [.analytics[].name]}'
for kind in LockTodayWidget LockNextTaskWidget LockTaskNumberWidget LockAddTaskWidget; do
    echo "== timeline of $kind" >&2
    timeline timeline --kind "$kind" | jq -c "$lock"
done

# The focus live activity of a running focus, as the phone app publishes it: the lock-screen texts, the island's
# compact views (a running timer shows as "timer"), its outline colour and every link a tap can open.
echo "== activity: samples/activity/focusing.json" >&2
activity_samples="$(dirname "$0")/../samples/activity"
timeline activity --state "$activity_samples/focusing.json" --attributes "$activity_samples/attributes.json" |
    jq -c 'def shown: [.. | objects | select(.kind == "Text") | .properties | .text // "timer"] | join(" | ");
      {lockScreen: (.lockScreen | shown), compact: [.dynamicIsland.compactLeading, .dynamicIsland.compactTrailing
       | shown], keylineTint: .dynamicIsland.keylineTint, links}'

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

# The widget editor asks the intents extension which backgrounds the medium list 12001 may wear: its preferred
# skins (the defaults, then "12001_App" of the sample: sunflower and mint), at most four in the first section, then
# the others; each preview is a PNG written to a temporary directory (drawn from a skin file, an asset or a colour
# swatch) or an image name left to the system.
echo "== background options of Custom12001ConfigurationIntent, with their previews" >&2
"$build_dir/Hosts/quillet-intents" "${common[@]}" options --intent Custom12001ConfigurationIntent \
    --parameter dynamicBackground --images "$work/previews" | jq -c '.sections[] | {title, options: [.items[]
    | "\(.identifier) (\(.displayString)): " + (if .image == null then "no image"
      elif .image.source == "named" then "named \(.image.name)"
      else "\(.image.file | split("/") | last) \(.image.pixelWidth)x\(.image.pixelHeight)" end)]}'
# The share extension: another app shares a text; the panel shows it in both cards, and the save-as-task button
# opens the phone app with the text in an encoded link.
share="$build_dir/Hosts/quillet-share"
echo "== quillet-share: the panel for a shared text, then saved as a task" >&2
"$share" show --text "Buy oat milk & bread" | jq -c '[.view | .. | objects | select(.kind == "UILabel"
    or .kind == "UIButton" or .kind == "UITextField") | {(.properties.identifier): (if .kind == "UITextField"
    then .properties.placeholder else .properties.text // .properties.title end)}] | add'
"$share" post --text "Buy oat milk & bread" | jq -c .
# The medium week widget: the strip's days are buttons that select a day (iOS 17 and later). A tap on Monday,
# then the widget again with Monday's title, date and rows.
week='{texts: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text] | join(" | ")),
  days: [.entries[0].view | .. | objects | select(.kind == "Button" and .properties.intent == "WeekMediumTodayIntent")
         | .properties.parameters.dateTimeString],
  links: ([.entries[0].view | .. | objects | select(.kind == "Link") | .properties.destination] | unique)}'
echo "== timeline of ZuvoMediumWeekNew22001Widget" >&2
timeline timeline --kind ZuvoMediumWeekNew22001Widget >"$work/week.json"
jq -c "$week" "$work/week.json"
monday=$(jq -r "$week | .days[1] // empty" "$work/week.json")
if [ -n "$monday" ]; then
    echo "== perform WeekMediumTodayIntent --param dateTimeString=$monday" >&2
    timeline perform --intent WeekMediumTodayIntent --param "dateTimeString=$monday" | jq -c .
    echo "== timeline of ZuvoMediumWeekNew22001Widget again: $monday is the selected day" >&2
    timeline timeline --kind ZuvoMediumWeekNew22001Widget | jq -c "$week"
fi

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

# The month widgets. From iOS 18 the day numbers of the large month widget are buttons: tap 18 March and ask for
# the timeline again, which shows that day's number, weekday and tasks.
month='{header: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text][0:3] | join(" ")),
  link: first(.entries[0].view | .. | objects | select(.kind == "Link") | .properties.destination),
  dayButtons: ([.entries[0].view | .. | objects | select(.kind == "Button" and .properties.intent == "MonthMediumTodayIntent")]
               | length), events: [.events[].eventName]}'
echo "== timeline of ZuvoLargeMonthNew33001Widget (iOS 18)" >&2
timeline --system-version 18.0 timeline --kind ZuvoLargeMonthNew33001Widget >"$work/month.json"
jq -c "$month" "$work/month.json"
day=$(jq -r 'first(.entries[0].view | .. | objects | select(.kind == "Button")
    | select(.properties.parameters.dateTimeString == "2026/03/18") | .properties.intent)' "$work/month.json")
echo "== perform $day dateTimeString=2026/03/18 (the button of 18 March)" >&2
timeline perform --intent "$day" --param "dateTimeString=2026/03/18" | jq -c '{result, reloads}'
echo "== timeline of ZuvoLargeMonthNew33001Widget again: 18 March is selected" >&2
timeline --system-version 18.0 timeline --kind ZuvoLargeMonthNew33001Widget | jq -c "$month"

# The paging month: its grid of March with the sample's published tasks, a tap on the next arrow, and April.
paging='{title: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text][0]),
  arrows: [.entries[0].view | .. | objects | select(.kind == "Button") | .properties.parameters.delta],
  days: ([.entries[0].view | .. | objects | select(.kind == "Text") | .properties.text][8:] | join(" | "))}'
echo "== timeline of ZuvoLargeMonthNew33002Widget" >&2
timeline timeline --kind ZuvoLargeMonthNew33002Widget | jq "$paging"
echo "== perform ZuvoLargeMonth33002SwitchIntent delta=1 (the next arrow)" >&2
timeline perform --intent ZuvoLargeMonth33002SwitchIntent --param delta=1 | jq -c '{result, reloads}'
echo "== timeline of ZuvoLargeMonthNew33002Widget again: one month forward" >&2
timeline timeline --kind ZuvoLargeMonthNew33002Widget | jq "$paging"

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
serve_phone "$phone_host" "$work/phone.sock" "$work/phone-1.jsonl" --full "$samples/full-sync.json" \
    --categories "$samples/categories.json" --chunk-size 8192 --sort-type 0 --date-format 0 --time-format 0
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
serve_phone "$phone_host" "$work/phone.sock" "$work/phone-2.jsonl" --update "$samples/update.json"
"${watch[@]}" sync --phone "$work/phone.sock" 2>/dev/null | jq -c .
wait "$phone_pid"
phone_pid=""
jq -c "$phone_lines" "$work/phone-2.jsonl"

# The watch's screens: what the user sees and does, each change sent to the phone while it is linked.
echo "== watch: the home screen as drawn (its screen type and the rows' titles)" >&2
"${watch[@]}" screen home 2>/dev/null |
    jq -c '{screen, rows: [.. | objects | select(any(.modifiers[]?; .modifier == "accessibilityIdentifier" and
        (.identifier | startswith("row-")))) | [.. | objects | select(.kind? == "Text") | .properties.text |
        select(test("\\S"))][0:2] | join(" · ")][0:6]}'
echo "== watch: the check-in screen of \"Drink water\" (the cards' times)" >&2
"${watch[@]}" screen checkin --create-time 1772323740000 2>/dev/null |
    jq -c '{screen, cards: [.. | objects | select(.kind? == "Text") | .properties.text |
        select(test("^[0-9]{2}:[0-9]{2}$"))]}'

# Each action below runs with a phone listening: the watch sends, the phone prints what arrives.
sent='{action, screen, haptics, sent: [.sent[] | .WATCH_UPDATETASK? // empty |
    {added: [.addedTasks[] | .title], updated: [.updatedTasks[] | .title]}]}'
phone_action() {
    local log=$1
    shift
    serve_phone "$phone_host" "$work/phone.sock" "$work/$log"
    "${watch[@]}" "$@" --phone "$work/phone.sock" 2>/dev/null | jq -c "$sent"
    wait "$phone_pid"
    phone_pid=""
    jq -c "select(.event == \"userInfo\") | $phone_lines" "$work/$log"
}
echo "== watch: a new task entered on the watch; the phone receives it as added" >&2
phone_action phone-3.jsonl new-task --text "Call the plumber"
echo "== watch: the check box of the daily \"Read a chapter\": it rolls over; the phone receives the series" \
    "updated and the finished occurrence added" >&2
watch=("$watch_host" --now 2026-03-15T09:31:00 --tz Europe/Berlin --store "$work/watch")
phone_action phone-4.jsonl tap-checkbox --create-time 1772323980000
"${watch[@]}" tasks 2>/dev/null |
    jq -c '[.[] | select(.title == "Read a chapter") | {createTime, triggerTime, isFinish, taskParentId}]'

echo "== watch: the usage-event log" >&2
"${watch[@]}" events | jq -c '.[]'
