#!/usr/bin/env python3
"""The preset browser as a musician meets it: the built bundle in the editor host tool on the test
command's X display, a data folder holding the installed factory presets, real X input (xdotool)
and snapshots of what the X server shows. Opens the browser from the preset bar, picks a category
and a preset and sees the host's parameters take its values, steps with the next arrow, saves the
sound as a new user preset, finds its file, deletes it after confirming, and exports the sound
to a name typed without an extension and to a name with a dot, and imports each file again through
the file dialogs (JUCE's own file browser: no desktop dialog is installed on the test machine);
exporting onto an existing file asks once before replacing it, and Cancel keeps it.

usage: preset_browser_end_to_end.py <sivo-editor-host> <Sivo.vst3> <Assets.qma> <factory presets>
                                    <FactoryPresets.txt> <snapshot folder>
Without a display it fails when SIVO_TESTS_NEED_DISPLAY=1 (as under the test command) and
otherwise exits 77 (skipped); it also exits 77 without xdotool and ImageMagick."""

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


def find_window(title, tries=100):
    """The newest X window of that name, or None after tries tenths of a second."""
    for _ in range(tries):
        found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    return None


def window_size(window):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    return int(size["WIDTH"]), int(size["HEIGHT"])


def file_dialog(title, path, shot):
    """Answers JUCE's modal file browser: the file typed into its name field, then its OK button.
    While it is open the host's message thread runs the dialog's loop, so the host is not asked
    anything until it has closed."""
    window = find_window(title)
    check(window is not None, "no \"%s\" dialog appeared" % title)
    time.sleep(0.5)
    width, height = window_size(window)
    xdotool("mousemove", "--window", window, width // 2, height - 64)   # the name field
    xdotool("click", "1")
    xdotool("type", "--delay", "10", path)
    time.sleep(0.3)
    subprocess.run(["import", "-window", window, shot], check=True)
    xdotool("mousemove", "--window", window, width - 55, height - 24)   # Open, or Save
    xdotool("click", "1")
    time.sleep(0.5)



def toolbar_dialog(plugin, button, title, path, shot):
    """Clicks a toolbar button of the open browser and answers the file dialog it opens."""
    xdotool("mousemove", "--window", plugin, *button)
    xdotool("click", "1")
    file_dialog(title, path, shot)

REPLACE_QUESTION = "File already exists"


def answer_replace_question(overwrite, shot):
    """Answers the question asked before an existing file is replaced, JUCE's alert window:
    Return is its Overwrite button, Escape its Cancel."""
    window = find_window(REPLACE_QUESTION)
    check(window is not None, "no \"%s\" question appeared" % REPLACE_QUESTION)
    time.sleep(0.3)
    subprocess.run(["import", "-window", window, shot], check=True)
    width, height = window_size(window)
    xdotool("mousemove", "--window", window, width // 2, height // 3)   # the message: focus, no button
    xdotool("click", "1")
    xdotool("key", "Return" if overwrite else "Escape")
    time.sleep(0.5)
    check(find_window(REPLACE_QUESTION, tries=15) is None, "the \"%s\" question was asked again" % REPLACE_QUESTION)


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
        toolbar_dialog(plugin, EXPORT_BUTTON, "Export Preset", typed, shot("export-dialog"))
        host("wait 200")
        check(os.path.isfile(exported) and os.path.getsize(exported) == 80, "Export wrote no 80-byte %s (the folder holds %s)"
              % (exported, sorted(os.listdir(work))))
        check(not os.path.exists(typed), "Export also wrote %s" % typed)
        host("set Main Volume 0.1")
        toolbar_dialog(plugin, LOAD_BUTTON, "Import Preset", exported, shot("import-dialog"))
        host("wait 400")
        expect_values(host, presets[2][1], "after importing the exported sound")
        host("snapshot %s plugin" % shot("imported"))
        check(difference(pixels(shot("picked"), CATEGORY_LIST_AREA), pixels(shot("imported"), CATEGORY_LIST_AREA)) > 10.0,
              "the browser stayed open after the import")

        # A name with a dot, which JUCE reads as an extension ("2"): the export adds the preset
        # extension all the same, and Load lists and loads the file.
        dotted = os.path.join(work, "Mix.2")
        dotted_file = dotted + ".sivopreset"
        host("set Main Volume 0.1")
        click(plugin, BAR_NAME, host)
        toolbar_dialog(plugin, EXPORT_BUTTON, "Export Preset", dotted, shot("export-dotted-dialog"))
        host("wait 200")
        check(os.path.isfile(dotted_file) and os.path.getsize(dotted_file) == 80,
              "Export wrote no 80-byte %s (the folder holds %s)" % (dotted_file, sorted(os.listdir(work))))
        check(not os.path.exists(dotted), "Export also wrote %s" % dotted)
        exported_dotted = open(dotted_file, "rb").read()
        host("set Main Volume 0.6")
        toolbar_dialog(plugin, LOAD_BUTTON, "Import Preset", dotted_file, shot("import-dotted-dialog"))
        host("wait 400")
        check(abs(host.param("Main Volume") - 0.1) < 1e-4, "importing %s gave Main Volume %.4f, not 0.1"
              % (dotted_file, host.param("Main Volume")))

        # "Mix.2" again: the file browser asked about nothing, since no "Mix.2" is there, so the
        # export asks before it replaces Mix.2.sivopreset. Cancel keeps the file byte for byte;
        # Overwrite replaces it.
        host("set Main Volume 0.3")
        for overwrite in (False, True):
            click(plugin, BAR_NAME, host)
            toolbar_dialog(plugin, EXPORT_BUTTON, "Export Preset", dotted, shot("export-again-dialog"))
            answer_replace_question(overwrite, shot("replace-question"))
            host("wait 200")
            content = open(dotted_file, "rb").read()
            if overwrite:
                check(len(content) == 80 and abs(struct.unpack("<f", content[16:20])[0] - 0.3) < 1e-4,
                      "Overwrite did not replace %s with the current sound" % dotted_file)
            else:
                check(content == exported_dotted, "Cancel changed %s" % dotted_file)
            check(sorted(os.listdir(work)) == sorted(["Exported Sound.sivopreset", "Mix.2.sivopreset", "data"]),
                  "the export folder holds %s" % sorted(os.listdir(work)))
            click(plugin, BACKDROP, host)

        # The file's own name, extension and all: the file browser asks, and the export asks no second time.
        host("set Main Volume 0.4")
        click(plugin, BAR_NAME, host)
        toolbar_dialog(plugin, EXPORT_BUTTON, "Export Preset", dotted_file, shot("export-own-name-dialog"))
        answer_replace_question(True, shot("browser-replace-question"))
        host("wait 200")
        content = open(dotted_file, "rb").read()
        check(len(content) == 80 and abs(struct.unpack("<f", content[16:20])[0] - 0.4) < 1e-4,
              "exporting to %s after the file browser's question did not replace it" % dotted_file)

        host("close")
        host.finish()
    finally:
        clean_up(running, work)


if __name__ == "__main__":
    sys.exit(run_test(run, 6, __doc__))
