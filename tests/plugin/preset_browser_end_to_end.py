#!/usr/bin/env python3
"""The preset browser as a musician meets it: the built bundle in the editor host tool on the test
command's X display, a data folder holding the installed factory presets, real X input (xdotool)
and snapshots of what the X server shows. Opens the browser from the preset bar, picks a category
and a preset and sees the host's parameters take its values, steps with the next arrow, saves the
sound as a new user preset, finds its file, deletes it after confirming, and exports the sound
to a name typed without an extension and imports the file again through the file dialogs (JUCE's own file browser: no desktop
dialog is installed on the test machine).

usage: preset_browser_end_to_end.py <sivo-editor-host> <Sivo.vst3> <Assets.qma> <factory presets>
                                    <FactoryPresets.txt> <snapshot folder>
Exits 77 (skipped) without a display or without xdotool and ImageMagick."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_host_end_to_end import (  # noqa: E402
    EditorHost, check, clean_up, data_folder_with_pack, difference, pixels, run_test, xdotool)

PARAMETERS = ["Main Volume", "Wave A", "Wave B", "Wave Morph", "Wobble", "Noise", "Grain", "Highcut Frequency",
              "Highcut Resonance", "Attack", "Release", "Chorus", "Attack vel mod", "High cut vel mod",
              "Volume vel mod", "Chorus Freq"]

# Where the full layout puts the preset manager, in editor coordinates (1024 x 335): the bar at
# (739, 0, 282, 32), the browser at (702, 5, 322, 325), rows 24 pixels high from y 76.
BAR_NAME = (880, 16)
NEXT_ARROW = (1005, 16)
BACKDROP = (300, 200)
SAVE_AS_BUTTON = (822, 37)
NAME_FIELD = (863, 170)
SAVE_AS_SAVE = (935, 198)
DELETE_CONFIRM = (954, 205)
LOAD_BUTTON = (890, 37)
EXPORT_BUTTON = (968, 37)
BROWSER_AREA = (702, 5, 322, 325)
CATEGORY_LIST_AREA = (721, 76, 120, 200)
BAR_TEXT_AREA = (790, 6, 180, 20)


def category_row(i):
    return (781, 88 + 24 * i)


def preset_row(i):
    return (914, 88 + 24 * i)


def preset_bin(i):
    return (984, 88 + 24 * i)


def read_factory_table(path):
    """[(category, [(name, values or None per parameter)])] in installed order."""
    categories = []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        category, name, values = (part.strip() for part in line.split("|"))
        numbers = [None if v == "-" else float(v) for v in values.split()]
        if not categories or categories[-1][0] != category:
            categories.append((category, []))
        categories[-1][1].append((name, numbers))
    return categories


def click(window, point, host, settle=250):
    xdotool("mousemove", "--window", window, point[0], point[1])
    xdotool("click", "1")
    host("wait %d" % settle)


def file_dialog(title, path, shot):
    """Answers JUCE's modal file browser: the file typed into its name field, then its OK button.
    While it is open the host's message thread runs the dialog's loop, so the host is not asked
    anything until it has closed."""
    window = None
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True).stdout.split()
        if found:
            window = found[-1]
            break
        time.sleep(0.1)
    check(window is not None, "no \"%s\" dialog appeared" % title)
    time.sleep(0.5)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    width, height = int(size["WIDTH"]), int(size["HEIGHT"])
    xdotool("mousemove", "--window", window, width // 2, height - 64)   # the name field
    xdotool("click", "1")
    xdotool("type", "--delay", "10", path)
    time.sleep(0.3)
    subprocess.run(["import", "-window", window, shot], check=True)
    xdotool("mousemove", "--window", window, width - 55, height - 24)   # Open, or Save
    xdotool("click", "1")
    time.sleep(0.5)


def expect_values(host, values, what):
    for name, expected in zip(PARAMETERS, values):
        if expected is None:
            continue
        actual = host.param(name)
        check(abs(actual - expected) < 1e-4, "%s: %s is %.4f, the preset has %.4f" % (what, name, actual, expected))


def run(tool, bundle, pack, factory, table, snapshots):
    work = tempfile.mkdtemp(prefix="sivo-preset-browser-")
    running = []
    try:
        data = data_folder_with_pack(work, pack)
        shutil.copytree(factory, os.path.join(data, "Factory Presets"))
        user = os.path.join(data, "User Presets")
        os.makedirs(snapshots, exist_ok=True)
        shot = lambda name: os.path.join(snapshots, "preset-browser-" + name + ".png")
        categories = read_factory_table(table)
        check(len(categories) >= 3 and len(categories[2][1]) >= 3, "the factory table has a third category of three")

        host = EditorHost(tool, bundle, data)
        running.append(host.process)
        top, plugin, width, height = host("open")
        check((int(width), int(height)) == (1024, 335), "the editor window is %sx%s" % (width, height))
        host("wait 300")
        host("snapshot %s plugin" % shot("closed"))

        # The bar opens the browser; the third category, then its second preset.
        click(plugin, BAR_NAME, host)
        host("snapshot %s plugin" % shot("open"))
        closed, opened = pixels(shot("closed"), BROWSER_AREA), pixels(shot("open"), BROWSER_AREA)
        check(difference(closed, opened) > 10.0, "a click on the bar showed no browser")

        category, presets = categories[2]
        click(plugin, category_row(2), host)
        click(plugin, preset_row(1), host, settle=400)
        expect_values(host, presets[1][1], "after picking %s / %s" % (category, presets[1][0]))
        host("snapshot %s plugin" % shot("picked"))

        # The backdrop closes the browser; the next arrow steps to the following preset.
        click(plugin, BACKDROP, host)
        host("snapshot %s plugin" % shot("closed-again"))
        check(difference(pixels(shot("picked"), CATEGORY_LIST_AREA), pixels(shot("closed-again"), CATEGORY_LIST_AREA)) > 10.0,
              "a click on the backdrop left the browser open")
        check(difference(pixels(shot("closed"), BAR_TEXT_AREA), pixels(shot("closed-again"), BAR_TEXT_AREA)) > 1.0,
              "the bar still shows the first preset's name")
        click(plugin, NEXT_ARROW, host, settle=400)
        expect_values(host, presets[2][1], "after the next arrow (%s)" % presets[2][0])

        # Save as: the dialog does not take the focus, so the field is clicked before typing.
        click(plugin, BAR_NAME, host)
        click(plugin, SAVE_AS_BUTTON, host)
        host("snapshot %s plugin" % shot("save-as"))
        click(plugin, NAME_FIELD, host)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", "Night Pad")
        host("wait 300")
        host("snapshot %s plugin" % shot("save-as-named"))
        click(plugin, SAVE_AS_SAVE, host, settle=400)
        saved = os.path.join(user, "Night Pad.sivopreset")
        check(os.path.isfile(saved), "Save as wrote no %s (the user folder holds %s)"
              % (saved, os.listdir(user) if os.path.isdir(user) else "nothing"))
        content = open(saved, "rb").read()
        check(len(content) == 80 and content[:8] == b"liuQoviS", "the saved preset is a header and 16 values")
        stored = struct.unpack("<16f", content[16:])
        for name, expected, value in zip(PARAMETERS, presets[2][1], stored):
            check(expected is None or abs(value - expected) < 1e-4, "the saved %s is %.4f" % (name, value))
        host("snapshot %s plugin" % shot("saved"))

        # The saved preset is the first row of the user category, which the browser now shows.
        click(plugin, preset_bin(0), host)
        host("snapshot %s plugin" % shot("delete-dialog"))
        check(os.path.isfile(saved), "the bin deleted before asking")
        click(plugin, DELETE_CONFIRM, host, settle=400)
        check(not os.path.exists(saved), "Delete left %s" % saved)
        host("snapshot %s plugin" % shot("deleted"))

        # Export the sound under a name typed without an extension, move a control, and import the
        # file again: the export adds the extension the import dialog lists, and the control comes back.
        typed = os.path.join(work, "Exported Sound")
        exported = typed + ".sivopreset"
        xdotool("mousemove", "--window", plugin, *EXPORT_BUTTON)
        xdotool("click", "1")
        file_dialog("Export Preset", typed, shot("export-dialog"))
        host("wait 200")
        check(os.path.isfile(exported) and os.path.getsize(exported) == 80, "Export wrote no 80-byte %s (the folder holds %s)"
              % (exported, sorted(os.listdir(work))))
        check(not os.path.exists(typed), "Export also wrote %s" % typed)
        host("set Main Volume 0.1")
        xdotool("mousemove", "--window", plugin, *LOAD_BUTTON)
        xdotool("click", "1")
        file_dialog("Import Preset", exported, shot("import-dialog"))
        host("wait 400")
        expect_values(host, presets[2][1], "after importing the exported sound")
        host("snapshot %s plugin" % shot("imported"))
        check(difference(pixels(shot("picked"), CATEGORY_LIST_AREA), pixels(shot("imported"), CATEGORY_LIST_AREA)) > 10.0,
              "the browser stayed open after the import")

        host("close")
        host.finish()
    finally:
        clean_up(running, work)


if __name__ == "__main__":
    sys.exit(run_test(run, 6, __doc__))
