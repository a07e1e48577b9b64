#!/usr/bin/env bash
# The install a musician does: as a user who is not root but may use sudo, run.sh into the default
# data folder (which needs sudo), then run.sh again with SIVO_DATA_DIR in their home. Both must exit
# 0 and the build tree must hold nothing that belongs to another user. The machine's user folder is
# shared by every user (root's, mode 1777); the one in the home is the musician's alone, also when
# an older install had left it shared, and run.sh says which each is.
#
# Run as root on a disposable machine: it installs sudo, creates the user "sivo-musician" with
# password-less sudo, installs into /opt/Quillmere/Sivo, and removes the user, its sudo rule and
# the data folder again when it ends. It builds everything once, so it is not part of the test
# command.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
user=sivo-musician
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
[ ! -e /opt/Quillmere ] || { echo "/opt/Quillmere exists already; this check would remove it" >&2; exit 2; }

command -v sudo >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo </dev/null
id "$user" >/dev/null 2>&1 && { echo "user $user exists already" >&2; exit 2; }
useradd -m -s /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD:ALL" > /etc/sudoers.d/$user
chmod 440 /etc/sudoers.d/$user
trap 'userdel -r "$user" 2>/dev/null; rm -f /etc/sudoers.d/$user; rm -rf /opt/Quillmere' EXIT

home="$(getent passwd "$user" | cut -d: -f6)"
# The checkout may be a worktree, whose repository lives elsewhere.
for trusted in "$here" "$(git -C "$here" rev-parse --absolute-git-dir)" \
               "$(git -C "$here" rev-parse --path-format=absolute --git-common-dir)"; do
  runuser -u "$user" -- git config --global --add safe.directory "$trusted"
done
runuser -u "$user" -- git clone -q "$here" "$home/sivo"
echo "checked out $(runuser -u "$user" -- git -C "$home/sivo" log --oneline -1)"
[ -d "$here/third_party/fonts" ] && runuser -u "$user" -- cp -r "$here/third_party" "$home/sivo/"

# The user folder a run left: its owner, its mode, and what run.sh said about it.
check_user_folder() {
  local folder="$1" owner="$2" log="$3" words="$4" found
  found="$(stat -c '%U %a' "$folder")"
  case "$owner" in
    root) [ "$found" = "root 1777" ] || { echo "$folder is '$found', not root's with mode 1777"; exit 1; } ;;
    *) [ "${found%% *}" = "$owner" ] && [ -z "$(find "$folder" -maxdepth 0 -perm /1022)" ] ||
         { echo "$folder is '$found', not $owner's alone"; exit 1; } ;;
  esac
  grep -qF "$folder ($words)" "$log" || { echo "run.sh does not say \"$folder ($words)\""; tail -5 "$log"; exit 1; }
  echo "$folder: $found, $words"
}

status=0
runuser -u "$user" -- bash -c 'cd ~/sivo && ./scripts/run.sh' > "$home/first.log" 2>&1 || status=$?
echo "run.sh into /opt/Quillmere/Sivo (sudo): exit $status"
[ "$status" -eq 0 ] || { tail -20 "$home/first.log"; exit 1; }
check_user_folder "/opt/Quillmere/Sivo/User Presets" root "$home/first.log" "shared by every user of this machine"

runuser -u "$user" -- bash -c 'cd ~/sivo && SIVO_DATA_DIR=$HOME/sivo-data ./scripts/run.sh' > "$home/second.log" 2>&1 || status=$?
echo "run.sh into ~/sivo-data: exit $status"
[ "$status" -eq 0 ] || { tail -20 "$home/second.log"; exit 1; }
check_user_folder "$home/sivo-data/User Presets" "$user" "$home/second.log" "yours alone"

# An older install shared the user folder in the home too; installing again makes it the
# musician's and leaves the presets in it as they were.
preset="$home/sivo-data/User Presets/Old Pad.sivopreset"
runuser -u "$user" -- bash -c 'chmod 1777 "$1" && umask 002 && printf "an older preset" > "$2"' sh \
  "$home/sivo-data/User Presets" "$preset"
preset_before="$(stat -c '%U %a' "$preset") $(cat "$preset")"
runuser -u "$user" -- bash -c 'cd ~/sivo && SIVO_DATA_DIR=$HOME/sivo-data ./scripts/run.sh' > "$home/third.log" 2>&1 || status=$?
echo "run.sh into ~/sivo-data again, over a shared user folder: exit $status"
[ "$status" -eq 0 ] || { tail -20 "$home/third.log"; exit 1; }
check_user_folder "$home/sivo-data/User Presets" "$user" "$home/third.log" "yours alone"
preset_after="$(stat -c '%U %a' "$preset") $(cat "$preset")"
[ "$preset_after" = "$preset_before" ] || { echo "the preset in it changed: '$preset_before' became '$preset_after'"; exit 1; }

foreign="$(find "$home/sivo" ! -user "$user" | head -5)"
[ -z "$foreign" ] || { echo "the build tree holds files of another user:"; echo "$foreign"; exit 1; }
echo "every run exits 0; the build tree belongs to $user"
