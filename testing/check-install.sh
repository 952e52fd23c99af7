#!/usr/bin/env bash
# The ctest "install": the hosts of BUILD_DIR installed into a prefix that is then moved away from where it was
# made print what the build tree's hosts print, finding their resources and the sample container beside
# themselves; without their resources they refuse to run (status 2, the directory named).
#   usage: testing/check-install.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "install: $*" >&2
    exit 1
}

cmake --install "$build_dir" --prefix "$work/staged" >/dev/null
# Moved after installing: nothing may point at the install's first place, the build tree or the source tree.
mv "$work/staged" "$work/prefix"
installed="$work/prefix/bin"
for host in "$installed"/quillet-*; do
    if grep -qF -e "$root/resources" -e "$root/samples" "$host"; then
        fail "$host has a path of the source tree's resources or samples compiled in"
    fi
done

unset QUILLET_RESOURCES
cd "$work"
fixed=(--now 2026-03-15T09:30:00 --tz Europe/Berlin)
# run TREE PROGRAM ARGS...: runs a host of the build tree or of the installed one with a home of its own under
# $work/TREE (so that each makes its own copy of the sample container), its document in $work/TREE.json. "@TREE@"
# in an argument stands for $work/TREE.
run() {
    local tree=$1 program=$2 directory=$installed
    shift 2
    [ "$tree" = build ] && directory="$build_dir/Hosts"
    mkdir -p "$work/$tree"
    HOME="$work/$tree/home" XDG_STATE_HOME="$work/$tree/state" XDG_DATA_HOME="$work/$tree/data" \
        "$directory/$program" "${fixed[@]}" "${@//@TREE@/$work/$tree}" >"$work/$tree.json" 2>"$work/$tree.err" ||
        fail "$tree: $program $* failed: $(cat "$work/$tree.err")"
}
# compare PROGRAM ARGS...: the build tree's host and the installed one print the same document.
compare() {
    run build "$@"
    run installed "$@"
    diff -u "$work/build.json" "$work/installed.json" >&2 || fail "$* prints another document when installed"
}

# Localised texts, the bundle's images and the sample container's skins (the default copy: no --container), the
# quotes, the intents extension's bundle, the share sheet's texts and the watch's screen.
compare quillet-widgets timeline --kind ZuvoQuickCapture41001Widget
if grep -q '"Widget_QuickCaptureTitle"' "$work/installed.json"; then
    fail "the quick-capture widget shows its title's key"
fi
[ -d "$work/installed/state/quillet/sample-container" ] || fail "the installed host made no copy of the sample"
compare quillet-widgets timeline --kind ZuvoMedium12001Widget
compare quillet-widgets timeline --kind ZuvoDailyInspiration42004Widget
compare quillet-intents options --intent Custom12001ConfigurationIntent --parameter dynamicBackground
compare quillet-share show --text "Buy oat milk"
compare quillet-watch --store "@TREE@/watch" screen home

# Without its resources every host that reads them refuses to run, naming the directory, printing nothing and
# making no copy of the sample.
refused() {
    local directory=$1 program=$2 status
    shift 2
    rm -rf "$work/refused"
    set +e
    HOME="$work/refused/home" XDG_STATE_HOME="$work/refused/state" "$installed/$program" "$@" >"$work/refused.out" \
        2>"$work/refused.err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "$program $* exited with $status without its resources, not 2"
    grep -qF "$directory" "$work/refused.err" || fail "$program $* does not name $directory: $(cat "$work/refused.err")"
    [ ! -s "$work/refused.out" ] || fail "$program $* printed a document without its resources"
    [ ! -e "$work/refused/state/quillet" ] || fail "$program $* made a copy of the sample without its resources"
}
refused_everywhere() {
    refused "$1" quillet-widgets timeline --kind ZuvoQuickCapture41001Widget
    refused "$1" quillet-intents options --all
    refused "$1" quillet-share show --text x
    refused "$1" quillet-watch --store "$work/refused/watch" tasks
}
resources="$work/prefix/share/quillet/resources"
rm -rf "$resources/Localization/en"
refused_everywhere "$resources"
rm -rf "$resources"
refused_everywhere "$resources"
QUILLET_RESOURCES="$work/nowhere" refused_everywhere "$work/nowhere"

# QUILLET_RESOURCES names the resources instead of the tree's own.
run build quillet-widgets timeline --kind ZuvoQuickCapture41001Widget
QUILLET_RESOURCES="$root/resources" run installed quillet-widgets timeline --kind ZuvoQuickCapture41001Widget
diff -u "$work/build.json" "$work/installed.json" >&2 || fail "the installed host prints another document with QUILLET_RESOURCES"
