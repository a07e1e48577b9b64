#!/usr/bin/env python3
"""The built bundle's editor as a musician meets it: loaded by the editor host tool, shown in a
desktop window on the test command's X display, played with real X input (xdotool) and looked at
through the pixels the X server shows (ImageMagick's import, run by the tool).

usage: editor_host_end_to_end.py <sivo-editor-host> <Sivo.vst3> <Assets.qma> <snapshot folder>
Without a display it fails when SIVO_TESTS_NEED_DISPLAY=1 (as under the test command) and
otherwise exits 77 (skipped); it also exits 77 without xdotool and ImageMagick."""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# Where the full layout puts the controls the test plays (content coordinates, 1024 x 335).
VOLUME_KNOB_CENTRE = (936, 241)
CONTROL_AREAS = {
    "morph slider": (56, 100, 32, 142),
    "wobble knob": (120, 139, 48, 48),
    "filter freq knob": (480, 206, 48, 48),
    "volume knob": (912, 217, 48, 48),
    "attack slider": (481, 63, 174, 32),
}
MOVED = {"Main Volume": 0.15, "Wave Morph": 0.95, "Wobble": 0.05, "Highcut Frequency": 0.2, "Attack": 0.9}


class Failure(Exception):
    pass


class EditorHost:
    def __init__(self, tool, bundle, data_dir):
        env = dict(os.environ, SIVO_DATA_DIR=data_dir)
        self.process = subprocess.Popen([tool, "--plugin", bundle], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, env=env)
        self.expect_ok(self.read(), "loading")

    def read(self):
        line = self.process.stdout.readline()
        if not line:
            raise Failure("the editor host ended early (exit code %s)" % self.process.poll())
        return line.strip()

    @staticmethod
    def expect_ok(reply, what):
        if not reply.startswith("ok"):
            raise Failure("%s: %s" % (what, reply))
        return reply.split()[1:]

    def __call__(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self.expect_ok(self.read(), line)

    def param(self, name):
        return float(self("param " + name)[0])

    def finish(self):
        self("quit")
        self.process.stdin.close()
        code = self.process.wait(timeout=30)
        if code != 0:
            raise Failure("the editor host exited with %d" % code)


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def pixels(png, area):
    """The RGB bytes of an area of a PNG."""
    x, y, w, h = area
    return subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def image_size(png):
    out = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True).stdout
    return tuple(int(v) for v in out.split())


def difference(a, b):
    """Mean absolute difference per byte of two equal areas."""
    if len(a) != len(b) or not a:
        raise Failure("areas of different sizes")
    return sum(abs(p - q) for p, q in zip(a, b)) / len(a)


def check(condition, message):
    if not condition:
        raise Failure(message)


def poll(host, holds, what):
    """Waits (on the host's loop) until holds() does; the plug-in answers X input asynchronously."""
    for _ in range(30):
        if holds():
            return
        host("wait 100")
    raise Failure(what)


def drag(window, start, steps, release=True):
    """A press at start, the pointer moved by each (dx, dy) step as separate motion events."""
    x, y = start
    xdotool("mousemove", "--window", window, x, y)
    xdotool("mousedown", 1)
    for dx, dy in steps:
        x, y = x + dx, y + dy
        xdotool("mousemove", "--window", window, x, y)
    if release:
        xdotool("mouseup", 1)


def data_folder_with_pack(work, pack):
    """A product data folder in work holding only the asset pack; returns its path."""
    data = os.path.join(work, "data")
    os.makedirs(os.path.join(data, "appdata"))
    shutil.copy(pack, os.path.join(data, "appdata", "Assets.qma"))
    return data


def run(tool, bundle, pack, snapshots):
    work = tempfile.mkdtemp(prefix="sivo-editor-host-")
    running = []
    try:
        data = data_folder_with_pack(work, pack)
        os.makedirs(snapshots, exist_ok=True)
        shot = lambda name: os.path.join(snapshots, "editor-host-" + name + ".png")
        default_state, moved_state = os.path.join(work, "default.state"), os.path.join(work, "moved.state")

        host = EditorHost(tool, bundle, data)
        running.append(host.process)

        # Two saved states: the defaults and one with five controls moved.
        host("save-state " + default_state)
        for name, value in MOVED.items():
            host("set %s %s" % (name, value))
        host("save-state " + moved_state)
        host("load-state " + default_state)
        check(abs(host.param("Main Volume") - 0.7) < 1e-4, "the default state gives Main Volume 0.7")

        # The editor opens in its own window at its full size.
        top, plugin, width, height = host("open")
        check((int(width), int(height)) == (1024, 335), "the editor window is %sx%s, not 1024x335" % (width, height))
        host("wait 300")
        xdotool("mousemove", "--window", plugin, 4, 330)
        host("snapshot %s plugin" % shot("defaults"))
        check(image_size(shot("defaults")) == (1024, 335), "the snapshot holds the whole editor")
        host("snapshot %s" % shot("window"))

        # A drag down the volume knob turns Main Volume down, as the host sees it, in one gesture.
        drag(plugin, VOLUME_KNOB_CENTRE, [(0, 5)] * 6)
        poll(host, lambda: host.param("Main Volume") < 0.7 - 0.01 and host("gestures") == ["0"],
             "dragging the volume knob down did not turn Main Volume down in one ended gesture (now %.4f)"
             % host.param("Main Volume"))

        # A state load moves the controls on screen; loading the defaults moves them back. The
        # editor follows on its own timer, so the pictures are taken until they show it.
        def areas(name):
            return {control: pixels(shot(name), area) for control, area in CONTROL_AREAS.items()}

        def snapshot_until(name, shows, what):
            for _ in range(20):
                host("snapshot %s plugin" % shot(name))
                if shows(areas(name)):
                    return
                host("wait 100")
            raise Failure(what)

        before = areas("defaults")
        host("load-state " + moved_state)
        xdotool("mousemove", "--window", plugin, 4, 330)
        snapshot_until("moved-state", lambda now: all(difference(before[c], now[c]) > 2.0 for c in CONTROL_AREAS),
                       "not every moved control moved on screen with the state")
        host("load-state " + default_state)
        snapshot_until("defaults-again", lambda now: all(difference(before[c], now[c]) < 0.5 for c in CONTROL_AREAS),
                       "the controls did not come back with the default state")

        # The host closes the window in the middle of a drag: the editor ends the gesture it began.
        drag(plugin, VOLUME_KNOB_CENTRE, [(0, -6)] * 4, release=False)
        poll(host, lambda: host("gestures") == ["1", '"Main', 'Volume"'] and host.param("Main Volume") > 0.7 + 0.02,
             "a drag up in progress does not hold one gesture on Main Volume, turned up")
        host("wait 100")
        mid_drag = host.param("Main Volume")
        host("close")
        xdotool("mouseup", 1)
        check(host("gestures") == ["0"], "closing mid-drag left a gesture open")

        # Reopened, the editor shows the value the drag left.
        top, plugin, width, height = host("open")
        check((int(width), int(height)) == (1024, 335), "the reopened window is %sx%s" % (width, height))
        xdotool("mousemove", "--window", plugin, 4, 330)
        snapshot_until("reopened", lambda now: difference(before["volume knob"], now["volume knob"]) > 2.0,
                       "the reopened editor does not show the volume knob where the drag left it")
        check(abs(host.param("Main Volume") - mid_drag) < 1e-4, "reopening changed Main Volume")

        # Resized in place to 570 x 177, the editor shows its compact layout.
        check(host("resize 570 177") == ["570", "177"], "the editor took the compact size")
        host("wait 300")
        host("snapshot %s plugin" % shot("compact"))
        check(image_size(shot("compact")) == (570, 177), "the compact snapshot holds the whole editor")
        full_corner = pixels(shot("reopened"), (0, 0, 570, 177))
        check(difference(full_corner, pixels(shot("compact"), (0, 0, 570, 177))) > 2.0,
              "the compact layout differs from the full one")

        host("close")
        host.finish()
    finally:
        clean_up(running, work)


def clean_up(running, work):
    """Ends the programs still running, lets go of the mouse and removes the work folder."""
    for process in running:
        if process.poll() is None:
            process.kill()
            process.wait()
    subprocess.run(["xdotool", "mouseup", "1"], check=False)
    shutil.rmtree(work, ignore_errors=True)


def run_test(run, argument_count, usage):
    """Runs run(*arguments): 0 when it passes, 1 when it fails, SKIP without a display or the
    programs it needs, 2 for a wrong number of arguments."""
    if len(sys.argv) != argument_count + 1:
        print(usage)
        return 2
    if not os.environ.get("DISPLAY"):
        if os.environ.get("SIVO_TESTS_NEED_DISPLAY") == "1":
            print("failed: no X display, but SIVO_TESTS_NEED_DISPLAY=1 asks for one")
            return 1
        print("skipped: needs an X display (the test command provides one with Xvfb)")
        return SKIP
    for program in ("xdotool", "convert", "identify", "import"):
        if shutil.which(program) is None:
            print("skipped: %s is not installed (scripts/setup.sh installs it)" % program)
            return SKIP
    try:
        run(*sys.argv[1:])
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(run_test(run, 4, __doc__))
