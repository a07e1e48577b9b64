#!/usr/bin/env bash
# Fetches the Overpass fonts (SIL Open Font License) from the npm registry, pinned by version and
# checked by SHA-256, and keeps only the three .ttf files the asset pack embeds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$here/third_party/fonts"
want=(Overpass-Regular.ttf Overpass-SemiBold.ttf OverpassMono-SemiBold.ttf)

have_all=1
for f in "${want[@]}"; do [ -s "$dest/$f" ] || have_all=0; done
[ "$have_all" = 1 ] && exit 0

mkdir -p "$dest"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fetch() { # package version sha256
  local tarball
  (cd "$work" && npm pack --silent "$1@$2" >/dev/null </dev/null)
  tarball="$work/$(echo "$1" | sed 's/^@//; s/\//-/')-$2.tgz"
  echo "$3  $tarball" | sha256sum --check --quiet
  mkdir -p "$work/$1" && tar -xzf "$tarball" -C "$work/$1"
}

fetch @expo-google-fonts/overpass 0.4.2 0d4d2f0e02324752129a941f0801cb2cebb71be42d1baa90ac7c9b483ea96c5f
fetch @expo-google-fonts/overpass-mono 0.4.2 9ef3fe3896d43014f2624294e1439e76d83f96f8ffe2933bfab17525bfe51157

cp "$work/@expo-google-fonts/overpass/package/400Regular/Overpass_400Regular.ttf" "$dest/Overpass-Regular.ttf"
cp "$work/@expo-google-fonts/overpass/package/600SemiBold/Overpass_600SemiBold.ttf" "$dest/Overpass-SemiBold.ttf"
cp "$work/@expo-google-fonts/overpass-mono/package/600SemiBold/OverpassMono_600SemiBold.ttf" "$dest/OverpassMono-SemiBold.ttf"
echo "fonts: fetched into $dest"
