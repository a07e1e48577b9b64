#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The save-as dialog's name field; the dialog configures it.
class PMTextInput : public juce::TextEditor
{
public:
    using juce::TextEditor::TextEditor;
};
