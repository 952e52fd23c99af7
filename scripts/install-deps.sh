#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang-14 libclang-rt-14-dev
    libicu-dev libsimdjson-dev nlohmann-json3-dev libplist-dev
    libsqlite3-dev libsqlitecpp-dev sqlite3 libwebp-dev webp libcairo2-dev
    libcurl4-openssl-dev libcpp-httplib-dev uuid-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    jq time bc
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
