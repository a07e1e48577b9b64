#!/usr/bin/env python3
"""Drags on the volume knob as a musician makes them: the built bundle in the editor host tool, a
desktop window on the test command's X display and real X input (xdotool), at the editor's own
size and scaled by the host as for 125 % and 150 % displays. Main Volume must move by the mouse's
travel alone, counted in the knob's own pixels (a window pixel is 1 / scale of them): 0.45 / 60
per pixel on the 48-pixel knob (the drag counts at least 60 pixels of height).

- Out and back: from 0.5, 20 window pixels up one pixel an event, then back to the press point,
  at scales 1, 1.25 and 1.5: out moves by 20 / scale knob pixels, back returns to 0.5.
- The host resizes the editor while the mouse is held, at scales 1 and 1.25: the relayout moves
  the knob under the held mouse and is no travel.

usage: editor_drag_relayout_end_to_end.py <sivo-editor-host> <Sivo.vst3> <Assets.qma>
Without a display it fails when SIVO_TESTS_NEED_DISPLAY=1 (as under the test command) and
otherwise exits 77 (skipped); it also exits 77 without xdotool and ImageMagick."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_host_end_to_end import (  # noqa: E402
    VOLUME_KNOB_CENTRE, EditorHost, Failure, check, clean_up, data_folder_with_pack, poll, run_test, xdotool)

PER_PIXEL = 0.45 / 60.0  # per knob pixel
TOLERANCE = 1e-3  # well below one pixel's step
OUT_AND_BACK_SCALES = (1.0, 1.25, 1.5)
RELAYOUT_SCALES = (1.0, 1.25)


class Session:
    """The editor open at one scale, with a pointer that moves in whole window pixels."""

    def __init__(self, host, scale):
        self.host, self.scale = host, scale
        top, self.window, width, height = host("open")
        # JUCE's plug-in side reapplies the last scale it was given when the editor opens again,
        # and its whole-pixel sizes may then leave the editor a pixel taller.
        width, height = (int(v) for v in host("scale %g" % scale))
        check(abs(width - 1024 * scale) <= 2 and abs(height - 335 * scale) <= 2,
              "at scale %g the editor window is %dx%d" % (scale, width, height))
        host("wait 300")
        self.pointer = [0, 0]

    def window_size(self, width, height):
        """The window size that gives the editor width x height of its own pixels."""
        return round(width * self.scale), round(height * self.scale)

    def resize(self, width, height):
        w, h = self.window_size(width, height)
        check(self.host("resize %d %d" % (w, h)) == [str(w), str(h)], "the editor took %d x %d" % (w, h))
        self.host("wait 300")

    def press_at_volume_knob(self):
        """Presses at the window pixel nearest the knob's centre in the full layout at design size."""
        self.pointer[:] = [round(c * self.scale) for c in VOLUME_KNOB_CENTRE]
        xdotool("mousemove", "--window", self.window, *self.pointer)
        xdotool("mousedown", 1)

    def move_up(self, pixels):
        self.pointer[1] -= pixels
        xdotool("mousemove", "--window", self.window, *self.pointer)

    def release(self):
        xdotool("mouseup", 1)
        poll(self.host, lambda: self.host("gestures") == ["0"], "the drag left a gesture open")

    def step(self, window_pixels):
        """Main Volume's change for a move of that many window pixels up."""
        return window_pixels / self.scale * PER_PIXEL

    def settle(self, expected):
        """Main Volume once the plug-in has answered the X input sent so far (or after 3 s)."""
        for _ in range(30):
            if abs(self.host.param("Main Volume") - expected) < TOLERANCE:
                break
            self.host("wait 100")
        self.host("wait 100")
        return self.host.param("Main Volume")

    def settled(self, expected, what):
        value = self.settle(expected)
        check(abs(value - expected) < TOLERANCE,
              "at scale %g, %s: Main Volume is %.4f, not %.4f" % (self.scale, what, value, expected))
        return value

    def close(self):
        self.host("close")


def out_and_back(host, scale):
    s = Session(host, scale)
    host("set Main Volume 0.5")
    host("wait 100")
    s.press_at_volume_knob()
    for _ in range(20):
        s.move_up(1)
    expected = 0.5 + s.step(20)
    out = s.settle(expected)
    for _ in range(20):
        s.move_up(-1)
    back = s.settle(0.5)
    s.release()
    print("scale %g: 20 pixels up one an event: Main Volume %.4f (the mouse's travel gives %.4f); "
          "back at the press point: %.4f" % (scale, out, expected, back))
    check(abs(out - expected) < TOLERANCE, "at scale %g, 20 pixels up gave %.4f, not %.4f" % (scale, out, expected))
    check(abs(back - 0.5) < TOLERANCE, "at scale %g, back at the press point gave %.4f, not 0.5" % (scale, back))
    s.close()


def relayout_mid_drag(host, scale):
    s = Session(host, scale)
    host("set Main Volume 0.5")
    host("wait 100")

    # Growing the window centres the full layout lower down, under the held mouse.
    s.press_at_volume_knob()
    s.move_up(1)
    value = s.settled(0.5 + s.step(1), "one pixel up")
    s.resize(1100, 400)
    s.move_up(1)
    value = s.settled(value + s.step(1), "one pixel up after growing the editor to 1100 x 400")
    check(abs(value - (0.5 + s.step(2))) < TOLERANCE, "two pixels up from 0.5 gave %.4f" % value)
    s.release()

    # Back at full size, a drag well up; then the compact layout puts the knob far up and to the
    # left while the mouse is held.
    s.resize(1024, 335)
    s.press_at_volume_knob()
    for _ in range(9):
        s.move_up(4)
    s.move_up(1)
    value = s.settled(value + s.step(37), "37 pixels up")
    check(value > 0.7, "the drag up reached %.4f" % value)
    s.resize(570, 177)
    for _ in range(3):
        s.move_up(4)
    before = value
    value = s.settled(before + s.step(12), "three moves of 4 pixels up in the compact layout")
    check(value > before, "moving up in the compact layout turned Main Volume down to %.4f" % value)
    s.release()
    s.close()


def run(tool, bundle, pack):
    work = tempfile.mkdtemp(prefix="sivo-drag-relayout-")
    running = []
    try:
        data = data_folder_with_pack(work, pack)
        host = EditorHost(tool, bundle, data)
        running.append(host.process)
        for scale in OUT_AND_BACK_SCALES:
            out_and_back(host, scale)
        for scale in RELAYOUT_SCALES:
            relayout_mid_drag(host, scale)
        host.finish()
    finally:
        clean_up(running, work)


if __name__ == "__main__":
    sys.exit(run_test(run, 3, __doc__))
