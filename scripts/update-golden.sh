#!/usr/bin/env bash
# Rewrites testing/golden from the hosts of BUILD_DIR (default build/release): run it after a change meant to
# alter the hosts' JSON, then review `git diff testing/golden` like any other change of the contract.
#   usage: scripts/update-golden.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build/release}
rm -rf "$root/testing/golden"
"$root/scripts/golden.sh" "$build_dir" "$root/testing/golden"
git -C "$root" status --short -- testing/golden
