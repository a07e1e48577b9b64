#!/usr/bin/env bash
# The install a musician does: as a user who is not root but may use sudo, run.sh into the default
# data folder (which needs sudo), then run.sh again with SIVO_DATA_DIR in their home. Both must exit
# 0 and the build tree must hold nothing that belongs to another user.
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
runuser -u "$user" -- git config --global --add safe.directory "$here"
runuser -u "$user" -- git config --global --add safe.directory "$here/.git"
runuser -u "$user" -- git clone -q "$here" "$home/sivo"
[ -d "$here/third_party/fonts" ] && runuser -u "$user" -- cp -r "$here/third_party" "$home/sivo/"

status=0
runuser -u "$user" -- bash -c 'cd ~/sivo && ./scripts/run.sh' > "$home/first.log" 2>&1 || status=$?
echo "run.sh into /opt/Quillmere/Sivo (sudo): exit $status"
[ "$status" -eq 0 ] || { tail -20 "$home/first.log"; exit 1; }

runuser -u "$user" -- bash -c 'cd ~/sivo && SIVO_DATA_DIR=$HOME/sivo-data ./scripts/run.sh' > "$home/second.log" 2>&1 || status=$?
echo "run.sh into ~/sivo-data: exit $status"
[ "$status" -eq 0 ] || { tail -20 "$home/second.log"; exit 1; }

foreign="$(find "$home/sivo" ! -user "$user" | head -5)"
[ -z "$foreign" ] || { echo "the build tree holds files of another user:"; echo "$foreign"; exit 1; }
echo "both runs exit 0; the build tree belongs to $user"
