#!/usr/bin/env bash
# Sets up the machine, builds everything, installs the plug-in and its data, and renders a demo
# phrase through the installed bundle into out/sivo-demo.wav.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

build="$here/build/release"
vst3_dir="${SIVO_VST3_DIR:-$HOME/.vst3}"
data_dir="${SIVO_DATA_DIR:-/opt/Quillmere/Sivo}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSIVO_VST3_INSTALL_DIR="$vst3_dir" -DSIVO_DATA_INSTALL_DIR="$data_dir"
cmake --build "$build" --parallel "$(nproc)"

cmake --install "$build" --component plugin
if mkdir -p "$data_dir" 2>/dev/null && [ -w "$data_dir" ]; then
  cmake --install "$build" --component data
else
  echo "The data folder $data_dir needs root; installing it with sudo."
  # The install writes its manifest into the build tree: hand it back, or the next install run
  # as this user (another data folder) cannot write it.
  status=0
  sudo cmake --install "$build" --component data || status=$?
  sudo chown "$(id -u):$(id -g)" "$build/install_manifest_data.txt" 2>/dev/null || true
  [ "$status" -eq 0 ] || exit "$status"
fi

mkdir -p "$here/out"
SIVO_DATA_DIR="$data_dir" "$build/tools/host/sivo-host" \
  --plugin "$vst3_dir/Sivo.vst3" --out "$here/out/sivo-demo.wav"

echo
echo "Installed: $vst3_dir/Sivo.vst3 and the factory presets in $data_dir"
# The install makes the user folder shared when root installs it, and the installer's own otherwise.
if [ -n "$(find "$data_dir/User Presets" -maxdepth 0 -perm -0002)" ]; then
  echo "User presets are saved in $data_dir/User Presets (shared by every user of this machine)"
else
  echo "User presets are saved in $data_dir/User Presets (yours alone)"
fi
echo "Demo: $here/out/sivo-demo.wav"
