#!/usr/bin/env bash
# Rebuilds the sample container's style database from its readable SQL:
#   samples/sql/widgetStyle.sql -> samples/container/widgetStyle.db
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
sql="$root/samples/sql/widgetStyle.sql"
db="$root/samples/container/widgetStyle.db"

command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: run scripts/install-deps.sh" >&2; exit 1; }

# Build beside the target and move it into place, so a failed run leaves the old file as it was.
tmp="$(mktemp "$db.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
sqlite3 -bail "$tmp" <"$sql"
chmod 644 "$tmp"
mv "$tmp" "$db"
trap - EXIT
echo "wrote $db" >&2
