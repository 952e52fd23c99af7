#!/usr/bin/env bash
# The main job on the bundled sample container: the widget service's view of the widget extension.
set -euo pipefail
build_dir=${1:-build/release}
host="$build_dir/Hosts/quillet-widgets"
common=(--now 2026-03-15T09:30:00 --tz Europe/Berlin)

echo "== widget list (system 17.0)" >&2
"$host" "${common[@]}" --system-version 17.0 list
