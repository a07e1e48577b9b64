/*
 * Drives the preset browser without a window: it makes mouse events, hands them straight to
 * components, and reads the result back from the component tree. A fixture's SetUp sizes the host
 * and creates the mouse; preset files are written next, and then build() creates the library, the
 * controller and the view, which must exist before view() is used. A click starts as a point in
 * host coordinates and goes to whichever component lies on top there. The lookup functions return
 * references and pointers into the current view, so none of them may be kept across build() or
 * destroyController().
 */
#include "BrowserTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

// NaN equals nothing, itself included, so a test comparing against an expected value fails when no
// load arrived or the data was shorter than one four-byte word.
float RecordingProvider::lastLoadedFirstValue() const
{
    if (loads.empty() || loads.back().getSize() < 4)
        return std::numeric_limits<float>::quiet_NaN();
    const juce::uint32 bits = PresetData::readWord (loads.back().getData());
    float value;
    // Copies the bit pattern into the float. Reading the integer through a float pointer would
    // break the language's aliasing rules.
    std::memcpy (&value, &bits, 4);
    return value;
}

// Both points arrive in root coordinates and are converted to the target's own. The event reports
// a single click without a drag, with the press at downPoint, so press() has to set that before
// calling here.
juce::MouseEvent HostMouse::makeEvent (juce::Component& target, juce::Point<int> rootPoint, bool buttonDown) const
{
    const auto local = target.getLocalPoint (&root, rootPoint).toFloat();
    const auto down = target.getLocalPoint (&root, downPoint).toFloat();
    const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, now, down, now, 1, false);
}

// Outside the root componentAt gives null, and then nothing is sent. The target is held in a
// SafePointer because its mouseDown may delete it, as closing a dialog can.
void HostMouse::press (juce::Point<int> p)
{
    downPoint = p;
    pressed = componentAt (p);
    if (auto* target = pressed.getComponent())
        target->mouseDown (makeEvent (*target, p, true));
}

void HostMouse::release (juce::Point<int> p)
{
    // JUCE sends the release to the component that took the press, if it is still there.
    if (auto* target = pressed.getComponent())
        target->mouseUp (makeEvent (*target, p, false));
    // Forgets the target, so a second release without a new press does nothing.
    pressed = nullptr;
}

// Only the position is taken from the target. If another component covers its centre, that one
// gets the click, as it would under a real mouse.
void HostMouse::click (juce::Component& target)
{
    click (root.getLocalPoint (&target, target.getLocalBounds().getCentre()));
}

namespace
{
// Depth first: a match is stored before its own children are searched, and siblings follow the
// child order. The parent itself is not tested.
template <typename T>
void collect (juce::Component& parent, std::vector<T*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* match = dynamic_cast<T*> (child))
            found.push_back (match);
        collect (*child, found);
    }
}

template <typename T>
std::vector<T*> all (juce::Component& parent)
{
    std::vector<T*> found;
    collect (parent, found);
    return found;
}
} // namespace

PMList& findList (PresetManagerView& view, int listType)
{
    for (auto* list : all<PMList> (view))
        if (list->getListType() == listType)
            return *list;
    throw std::runtime_error ("the browser has no such list");
}

// A scroller has no list type of its own, so it is recognised by the list it views.
PMScrollableList& findScroller (PresetManagerView& view, int listType)
{
    for (auto* scroller : all<PMScrollableList> (view))
        if (scroller->getViewedComponent() == &findList (view, listType))
            return *scroller;
    throw std::runtime_error ("the browser has no scroller for that list");
}

// Copies texts and flags, so the result stays usable after the list rebuilds its rows.
std::vector<ListRow> rowsOf (PMList& list)
{
    std::vector<ListRow> rows;
    for (int i = 0; i < list.getNumItems(); ++i)
    {
        const auto* item = list.getItem (i);
        rows.push_back ({ item->getText().toStdString(), item->isSelected(), item->hasDeleteButton() });
    }
    return rows;
}

std::vector<std::string> textsOf (PMList& list)
{
    std::vector<std::string> texts;
    for (const auto& row : rowsOf (list))
        texts.push_back (row.text);
    return texts;
}

std::string selectedText (PMList& list)
{
    for (const auto& row : rowsOf (list))
        if (row.selected)
            return row.text;
    return {};
}

// The comparison is exact, letter case included, and the first match wins. The row belongs to the
// list, so use the pointer before anything refreshes it.
PMList::Item* findRow (PMList& list, const juce::String& text)
{
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItem (i)->getText() == text)
            return list.getItem (i);
    return nullptr;
}

PMSimpleButton& previousArrow (PresetManagerView& view)
{
    return view.getPresetBar().previousButton;
}

PMSimpleButton& nextArrow (PresetManagerView& view)
{
    return view.getPresetBar().nextButton;
}

// Position must be 0 to 3, as the array access is unchecked. Without a panel in the view, at (0)
// throws.
PMSimpleButton& toolbarButton (PresetManagerView& view, int position)
{
    auto& panel = *all<PMPanel> (view).at (0);
    PMSimpleButton* buttons[] = { &panel.saveButton, &panel.saveAsButton, &panel.loadButton, &panel.exportButton };
    return *buttons[position];
}

// Shown means being a direct child of the view; the dialog's visible flag is not looked at.
PMSaveAs* shownSaveAsDialog (PresetManagerView& view)
{
    for (auto* child : view.getChildren())
        if (auto* dialog = dynamic_cast<PMSaveAs*> (child))
            return dialog;
    return nullptr;
}

PMModalDialogue* shownDeleteDialog (PresetManagerView& view)
{
    for (auto* child : view.getChildren())
        if (auto* dialog = dynamic_cast<PMModalDialogue*> (child))
            return dialog;
    return nullptr;
}

PresetManagerStyle makeTestStyle()
{
    return PresetManagerStyle (juce::Font (14.0f), 14.0f, juce::Image(), juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                               {}, {}, {}, {}, {}, {}, 40.0f, 40.0f);
}

// The size has to be set because JUCE finds no component at a point outside its parent's bounds.
void BrowserFixture::SetUp()
{
    host.setSize (editorWidth, editorHeight);
    mouse = std::make_unique<HostMouse> (host);
}

void BrowserFixture::TearDown()
{
    destroyController();
}

// Names are given as on disk. The number in front sets the order, and the browser shows "01_SOFT"
// as SOFT and "02_Bell" as Bell.
juce::File BrowserFixture::addFactory (const juce::String& categoryFolder, const juce::String& fileName, float firstValue)
{
    const auto file = folder.factory().getChildFile (categoryFolder).getChildFile (fileName + ".sivopreset");
    writeBytes (file, makePresetFile (firstValue));
    return file;
}

juce::File BrowserFixture::addUser (const juce::String& fileName, float firstValue)
{
    const auto file = folder.user().getChildFile (fileName + ".sivopreset");
    writeBytes (file, makePresetFile (firstValue));
    return file;
}

void BrowserFixture::build (const juce::String& category, const juce::String& preset)
{
    // The old controller refers to the old library, so it has to go before the library is
    // replaced. This also lets a test call build() repeatedly.
    destroyController();
    library = std::make_unique<PresetLibrary> ("sivopreset", 64, "test", "Factory Presets", "User Presets", folder.data());
    // Chosen before the controller exists, so the new view starts out from this preset.
    if (category.isNotEmpty())
        library->selectByNames (category, preset);

    controller = std::make_unique<PresetManagerController> (*library, &host, &provider, makeTestStyle());
    controller->setFileDialogs (dialogs);
    // Only the bar joins the host here. The view gets its bounds but no parent, so the browser
    // starts closed.
    host.addAndMakeVisible (view().getPresetBar());
    view().getPresetBar().setBounds (739, 0, 282, 32);
    view().setBounds (702, 5, 322, 325);
}

void BrowserFixture::destroyController()
{
    controller.reset();
}

void BrowserFixture::openBrowser()
{
    // The bar's middle, away from its arrows.
    mouse->click (view().getPresetBar().getBounds().getCentre());
}
