#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The one way preset code turns names into paths and moves whole files into and out of memory:
// preset files, and the files a user picks to import or export.

// The file called name directly inside folder, joined as text. A name typed by a user or read
// from disk is never taken as a path of its own (juce::File::getChildFile reads "~name" as a home
// folder). The name must be a single file name, without a separator.
juce::File childFileNamed (const juce::File& folder, const juce::String& name);

// Reads a file whole when it is a regular file (not a folder, FIFO or device) of at most maxBytes;
// null otherwise. The file is opened without blocking and checked on the open descriptor, so what
// is checked is what is read; only what the file holds is allocated.
std::unique_ptr<juce::MemoryBlock> readRegularFileBounded (const juce::File& file, juce::int64 maxBytes);

// Writes data as exactly this file, replacing what stands there (a file, or a symbolic link itself,
// never its target): a new file is written beside it and renamed over it once it is complete on
// disk, so the old content stays whole until then and a failed write leaves it untouched. No
// temporary file is left behind. False when the folder is missing or the data cannot be written.
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& data);

// Whether writeFileAtomically (target) can replace target as this process's user. Because the new
// file is written beside the target and renamed over it, the folder decides, not the target's own
// mode: this user must be able to add files to the folder, and in a folder with the sticky bit (a
// user folder shared by every user, like /tmp) must own the target or the folder, or be root. A
// target that does not exist yet needs only the folder.
bool canReplaceFileAtomically (const juce::File& target);
