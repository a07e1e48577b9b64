#!/usr/bin/env bash
# Installs the data component into a temporary data folder, as root and as a user who is not root,
# each from a build tree of their own, and checks the user folder it leaves: root's is shared by
# every user (1777), anyone else's is theirs alone, whatever an older install left there.
# Arguments: cmake, source folder, factory presets folder, asset pack.
# As root it becomes uid 65534 for the cases of a user; run as another user it skips root's cases.
set -euo pipefail
cmake_command="$1" source_dir="$2" factory_presets="$3" asset_pack="$4"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"

# The user who is not root may not reach the checkout or the build (below root's home, say): every
# installer works from copies of the install rules and of what they install.
mkdir -p "$scratch/source/cmake" "$scratch/source/tests/install"
cp "$source_dir/cmake/SivoInstall.cmake" "$scratch/source/cmake/"
cp -r "$source_dir/tests/install/data-folder-project" "$scratch/source/tests/install/"
cp -r "$factory_presets" "$scratch/factory-presets"
cp "$asset_pack" "$scratch/Assets.qma"
chmod -R a+rX "$scratch"

if [ "$(id -u)" -eq 0 ]; then
  user_id=65534 user_group=65534
else
  user_id="$(id -u)" user_group="$(id -g)"
fi

# Runs a command as the installer: "root" or "user".
as() {
  local who="$1"; shift
  if [ "$who" = user ] && [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$user_id" --regid="$user_group" --clear-groups env HOME="$scratch" "$@"
  else
    "$@"
  fi
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One case: who installs, what the user folder was before, whether the install succeeds, the
# mode and owner the folder has afterwards, and what the install says.
check() {
  local who="$1" before="$2" want_status="$3" want_mode="$4" want_owner="$5" want_words="$6"
  local name="$who, $before"
  if [ "$who" = root ] || [ "$before" = "1777 of root" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "skipped (needs root): $name"; return; }
  fi

  local case_dir="$scratch/case$((++case_number))"
  mkdir "$case_dir"
  [ "$who" = root ] || chown "$user_id:$user_group" "$case_dir"
  local data="$case_dir/data" folder="$case_dir/data/User Presets" preset="$case_dir/data/User Presets/Old Pad.sivopreset"
  case "$before" in
    none) ;;
    "1777 with a preset")
      as "$who" mkdir -p "$folder"
      as "$who" chmod 1777 "$folder"
      as "$who" sh -c 'umask 002; printf "an older preset" > "$1"' sh "$preset" ;;
    "1777 of root")
      as "$who" mkdir "$data"
      mkdir "$folder" && chmod 1777 "$folder" ;;
    *)
      as "$who" mkdir -p "$folder"
      as "$who" chmod "$before" "$folder" ;;
  esac
  local preset_before=""
  [ ! -e "$preset" ] || preset_before="$(stat -c '%a %U' "$preset") $(cat "$preset")"

  local status=0
  as "$who" "$cmake_command" -S "$scratch/source/tests/install/data-folder-project" -B "$case_dir/build" \
    -DSIVO_SOURCE_DIR="$scratch/source" -DSIVO_FACTORY_PRESETS_DIR="$scratch/factory-presets" \
    -DSIVO_ASSET_PACK="$scratch/Assets.qma" -DSIVO_DATA_INSTALL_DIR="$data" > "$case_dir/configure.log" 2>&1 ||
    { fail "$name: configure failed"; cat "$case_dir/configure.log"; return; }
  # A umask that lets the group write, as many desktops set, must not make the folder the group's.
  as "$who" sh -c 'umask 002; exec "$@"' sh "$cmake_command" --install "$case_dir/build" --component data \
    > "$case_dir/install.log" 2>&1 || status=$?

  if [ "$want_status" = 0 ] && [ "$status" -ne 0 ]; then
    fail "$name: the install failed"; tail -5 "$case_dir/install.log"
  elif [ "$want_status" != 0 ] && [ "$status" -eq 0 ]; then
    fail "$name: the install succeeded"
  fi
  local mode owner
  mode="$(stat -c %a "$folder" 2>/dev/null || echo missing)"
  owner="$(stat -c %u "$folder" 2>/dev/null || echo missing)"
  [ "$want_owner" = root ] && want_owner=0 || want_owner="$user_id"
  [ "$mode" = "$want_mode" ] || fail "$name: User Presets has mode $mode, not $want_mode"
  [ "$owner" = "$want_owner" ] || fail "$name: User Presets belongs to uid $owner, not $want_owner"
  grep -qF "$want_words" "$case_dir/install.log" || { fail "$name: the install does not say \"$want_words\""; tail -5 "$case_dir/install.log"; }
  if [ "$want_status" = 0 ]; then
    diff -r "$factory_presets" "$data/Factory Presets" > /dev/null || fail "$name: the factory presets are not installed"
    cmp -s "$asset_pack" "$data/appdata/Assets.qma" || fail "$name: the asset pack is not installed"
    [ "$(stat -c %u "$case_dir/build/install_manifest_data.txt" 2>/dev/null)" = "$want_owner" ] ||
      fail "$name: the install manifest does not belong to the installer"
  fi
  if [ -n "$preset_before" ]; then
    local preset_after
    preset_after="$(stat -c '%a %U' "$preset" 2>/dev/null) $(cat "$preset" 2>/dev/null)"
    [ "$preset_after" = "$preset_before" ] || fail "$name: the preset inside changed: '$preset_before' became '$preset_after'"
  fi
  echo "checked: $name -> $mode, uid $owner, exit $status"
}

case_number=0
#     who   before                exit mode owner message
check root  none                  0    1777 root  "shared by every user of this machine"
check root  0755                  0    1777 root  "shared by every user of this machine"
check user  none                  0    755  user  "yours alone"
check user  "1777 with a preset"  0    755  user  "yours alone"
check user  0775                  0    755  user  "yours alone"
check user  0700                  0    700  user  "yours alone"
check user  "1777 of root"        1    1777 root  "yours alone"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every case holds"
