#!/usr/bin/env bash
# Redraws the programs' image assets (resources/Assets) and the sample container's skin pictures
# (samples/container/Resource) from scripts/images/draw-images.cpp: cairo draws them, cwebp encodes the skins.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -o "$work/draw-images" "$root/scripts/images/draw-images.cpp" $(pkg-config --cflags --libs cairo)
rm -f "$root"/resources/Assets/*.png
"$work/draw-images" "$root/resources/Assets" "$work/skins"

cd "$work/skins"
find . -name '*.png' | sort | while read -r png; do
    target="$root/samples/container/Resource/${png%.png}.webp"
    mkdir -p "$(dirname "$target")"
    cwebp -quiet -q 82 -m 6 "$png" -o "$target"
done
