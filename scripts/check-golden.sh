#!/usr/bin/env bash
# The ctest "golden": the hosts of BUILD_DIR print exactly what testing/golden holds.
#   usage: scripts/check-golden.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
actual=$(mktemp -d)
trap 'rm -rf "$actual"' EXIT
"$root/scripts/golden.sh" "$1" "$actual"
if ! diff -r -u "$root/testing/golden" "$actual" >"$actual.diff"; then
    head -n 200 "$actual.diff" >&2
    echo "golden: the hosts' output differs from testing/golden (a meant change: scripts/update-golden.sh, then review the diff)" >&2
    rm -f "$actual.diff"
    exit 1
fi
rm -f "$actual.diff"
