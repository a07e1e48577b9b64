#!/usr/bin/env bash
# Runs a command with a virtual X display and a small window manager, as a musician's desktop has:
# JUCE's windows rely on the atoms a window manager provides. The screen holds the editor's window
# also when the host scales it for a 150 % display.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -c 'matchbox-window-manager -use_titlebar no >/dev/null 2>&1 & wm=$!; sleep 0.5; "$@"; status=$?; kill $wm 2>/dev/null || true; exit $status' with-display "$@"
