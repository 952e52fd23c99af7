#!/usr/bin/env bash
# The ctest "golden_kinds": every view kind the product code declares is shown by at least one golden output, so
# the golden files guard what users see and not only the default paths. The declared kinds are read from the
# sources at test time: the platform's kinds (`ViewKind NAME{"Name"}`) and every view type's `viewName`. The
# widget bundle lists (widgets-list-*.json) name widget kinds, not view kinds, and are not read.
#   usage: testing/check-golden-kinds.sh [ROOT]   (default: the checkout this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
golden="$root/testing/golden"

# Kinds no host can print, each with the reason. A kind listed here that a golden file shows, or that the code no
# longer declares, fails the test too, so the list only ever holds what is really out of reach.
excepted=(
    # The kind of every view type; a view type prints its own name as its kind.
    Custom
    # The watch host's wrapper for a task screen opened from the home list: its actions print the screen's name
    # and the store, never the tree, and its screen command opens the task screen on its own.
    HomeWithTaskScreen
    # The watch row's spinner while a check box change is on its way: the host prints screens once settled.
    ProgressView
    # The decorated today rows: no widget places them (only their row intents run).
    QuilletMediumTodayCaiSeHuaXian2001Cell
    QuilletLargeTodayCaiSeHuaXian2001Cell
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=(Platform QuilletCore QuilletWidgetExtension QuilletIntents QuilletShare ZuvoWatch Hosts)
(
    cd "$root"
    grep -rhoE --include='*.h' --include='*.cpp' --exclude='*Tests.cpp' --exclude='*TestSupport.h' \
        -e 'ViewKind( |::)[A-Za-z0-9_]+\{"[A-Za-z0-9_]+"\}' -e 'viewName = "[A-Za-z0-9_]+"' "${sources[@]}"
) | sed -E 's/.*"([A-Za-z0-9_]+)".*/\1/' | sort -u >"$work/declared"
if [ ! -s "$work/declared" ]; then
    echo "golden_kinds: no view kind found in the sources under $root" >&2
    exit 1
fi

find "$golden" -name '*.json' ! -name 'widgets-list-*' -print0 |
    xargs -0 jq -r '.. | objects | .kind? | strings' | sort -u >"$work/shown"
printf '%s\n' "${excepted[@]}" | sort -u >"$work/excepted"

status=0
report() {
    local what=$1 file=$2
    if [ -s "$file" ]; then
        echo "golden_kinds: $what:" >&2
        sed 's/^/  /' "$file" >&2
        status=1
    fi
}
comm -23 "$work/declared" "$work/shown" | comm -23 - "$work/excepted" >"$work/unshown"
report "view kinds that no golden file shows (add an output to scripts/golden.sh that draws them)" "$work/unshown"
comm -12 "$work/excepted" "$work/shown" >"$work/shown-excepted"
report "kinds excepted as out of reach that a golden file shows (drop them from the list)" "$work/shown-excepted"
comm -23 "$work/excepted" "$work/declared" >"$work/undeclared-excepted"
report "kinds excepted that the code no longer declares (drop them from the list)" "$work/undeclared-excepted"
if [ "$status" -eq 0 ]; then
    echo "golden_kinds: all $(wc -l <"$work/declared") declared view kinds are shown or excepted"
fi
exit "$status"
