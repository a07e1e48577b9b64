#!/usr/bin/env bash
# Installs every system package the build and the tests need, then fetches the fonts.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  juce-modules-source cmake ninja-build g++ pkg-config patch
  libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
  libxrender-dev libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libbenchmark-dev xvfb xauth matchbox-window-manager clang libclang-rt-14-dev
  xdotool imagemagick python3
  fonts-dejavu-core
  ca-certificates
)
# The fonts come from the npm registry; the machine's own Node.js is used when present.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi

"$here/scripts/fetch-fonts.sh"
