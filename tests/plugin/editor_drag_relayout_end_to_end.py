#!/usr/bin/env python3
"""The host resizes the editor while the musician drags the volume knob: the built bundle in the
editor host tool, a desktop window on the test command's X display and real X input (xdotool).
The relayout moves the knob under the held mouse; Main Volume must move by the mouse's travel
alone, 0.45 / 60 per pixel on the 48-pixel knob (the drag counts at least 60 pixels of height).

usage: editor_drag_relayout_end_to_end.py <sivo-editor-host> <Sivo.vst3> <Assets.qma>
Exits 77 (skipped) without a display or without xdotool and ImageMagick."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_host_end_to_end import (  # noqa: E402
    VOLUME_KNOB_CENTRE, EditorHost, Failure, check, clean_up, data_folder_with_pack, poll, run_test, xdotool)

PER_PIXEL = 0.45 / 60.0
TOLERANCE = 1e-3  # well below one pixel's step


def run(tool, bundle, pack):
    work = tempfile.mkdtemp(prefix="sivo-drag-relayout-")
    running = []
    try:
        data = data_folder_with_pack(work, pack)
        host = EditorHost(tool, bundle, data)
        running.append(host.process)
        host("set Main Volume 0.5")
        top, plugin, width, height = host("open")
        check((int(width), int(height)) == (1024, 335), "the editor window is %sx%s, not 1024x335" % (width, height))
        host("wait 300")

        x, y = VOLUME_KNOB_CENTRE
        pointer = [x, y]

        def move_up(pixels):
            pointer[1] -= pixels
            xdotool("mousemove", "--window", plugin, pointer[0], pointer[1])

        def settled(expected, what):
            """Main Volume once the plug-in has answered the X input sent so far."""
            for _ in range(30):
                value = host.param("Main Volume")
                if abs(value - expected) < TOLERANCE:
                    host("wait 100")
                    return host.param("Main Volume")
                host("wait 100")
            raise Failure("%s: Main Volume is %.4f, not %.4f" % (what, host.param("Main Volume"), expected))

        # Growing the window centres the full layout lower down, under the held mouse.
        xdotool("mousemove", "--window", plugin, x, y)
        xdotool("mousedown", 1)
        move_up(1)
        value = settled(0.5 + PER_PIXEL, "one pixel up")
        check(host("resize 1100 400") == ["1100", "400"], "the editor took 1100 x 400")
        host("wait 300")
        move_up(1)
        value = settled(value + PER_PIXEL, "one pixel up after growing the editor to 1100 x 400")
        check(abs(value - 0.515) < TOLERANCE, "two pixels up from 0.5 gave %.4f, not 0.515" % value)
        xdotool("mouseup", 1)

        # Back at full size, a drag up to about 0.79; then the compact layout puts the knob far
        # up and to the left while the mouse is held.
        check(host("resize 1024 335") == ["1024", "335"], "the editor came back to 1024 x 335")
        host("wait 300")
        pointer[:] = [x, y]
        xdotool("mousemove", "--window", plugin, x, y)
        xdotool("mousedown", 1)
        for _ in range(9):
            move_up(4)
        move_up(1)
        value = settled(value + 37 * PER_PIXEL, "37 pixels up")
        check(value > 0.79, "the drag up reached %.4f" % value)
        check(host("resize 570 177") == ["570", "177"], "the editor took the compact size")
        host("wait 300")
        for _ in range(3):
            move_up(4)
        before = value
        value = settled(before + 12 * PER_PIXEL, "three moves of 4 pixels up in the compact layout")
        check(value > before, "moving up in the compact layout turned Main Volume down to %.4f" % value)
        xdotool("mouseup", 1)
        poll(host, lambda: host("gestures") == ["0"], "the drag left a gesture open")

        host("close")
        host.finish()
    finally:
        clean_up(running, work)


if __name__ == "__main__":
    sys.exit(run_test(run, 3, __doc__))
