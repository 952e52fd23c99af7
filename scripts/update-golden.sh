#!/usr/bin/env bash
# Rewrites testing/golden from the hosts of a build: run it after a change meant to alter the hosts' JSON, then
# review `git diff testing/golden` like any other change of the contract. The outputs are written into a temporary
# directory first; testing/golden is replaced only when every command succeeded, so a failed run changes nothing.
#   usage: scripts/update-golden.sh [BUILD_DIR]   (default: the first of build/release and build/sanitize that has
#                                                   the hosts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

has_hosts() { [ -x "$1/Hosts/quillet-widgets" ] && [ -x "$1/Hosts/quillet-watch" ]; }

if [ $# -gt 1 ]; then
    echo "usage: scripts/update-golden.sh [BUILD_DIR]" >&2
    exit 2
fi
if [ $# -eq 1 ]; then
    build_dir=$1
    if ! has_hosts "$build_dir"; then
        echo "update-golden: $build_dir has no built hosts (Hosts/quillet-widgets); nothing was changed" >&2
        exit 2
    fi
else
    build_dir=""
    for candidate in "$root/build/release" "$root/build/sanitize"; do
        if has_hosts "$candidate"; then
            build_dir=$candidate
            break
        fi
    done
    if [ -z "$build_dir" ]; then
        echo "update-golden: no build with the hosts in build/release or build/sanitize (run make release);" \
            "nothing was changed" >&2
        exit 2
    fi
    echo "update-golden: using the hosts of $build_dir" >&2
fi

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
if ! "$root/scripts/golden.sh" "$build_dir" "$fresh/golden"; then
    echo "update-golden: writing the outputs failed; testing/golden was not changed" >&2
    exit 1
fi
rm -rf "$root/testing/golden"
mv "$fresh/golden" "$root/testing/golden"
git -C "$root" status --short -- testing/golden
