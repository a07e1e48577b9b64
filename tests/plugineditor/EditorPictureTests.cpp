// Sivo's editor painted with the generated pack: where each control shows up on the painted
// pixels, and snapshots of both layouts to be looked at.
#include "EditorTestSupport.h"

#include <set>

namespace
{
// One row of a layout table. The pointer is borrowed from the open editor, so a row is valid only
// as long as that editor. When placedAtCorner is true, only the x and y of the area are read,
// which is why those rows give a width and height of 0.
struct Place
{
    const char* name;
    juce::Component* control;
    juce::Rectangle<int> area;  // where the layout puts it
    bool placedAtCorner;        // "at (x, y)": the control sizes itself from there
};

void saveEditorSnapshot (const juce::Image& image, const juce::String& name)
{
    saveSnapshot (image, name);
}

juce::Image scaledUp (const juce::Image& image, int factor)
{
    // Low quality means nearest neighbour in JUCE, so each source pixel becomes a solid block and
    // the enlarged snapshot shows the real pixels unblurred.
    return image.rescaled (image.getWidth() * factor, image.getHeight() * factor, juce::Graphics::lowResamplingQuality);
}

// Where a control paints: the pixels that change when it is hidden (the composite stays).
juce::Rectangle<int> paintedArea (juce::Component& editor, juce::Component& control)
{
    // The control is left visible at the end, whatever it was before. One that was already hidden
    // gives two equal pictures and so an empty area, but is switched on afterwards, so such a
    // check belongs after the others.
    const auto with = paintEditor (editor);
    control.setVisible (false);
    const auto without = paintEditor (editor);
    control.setVisible (true);
    return differingArea (with, without, 10);
}

// What a control bakes into the composite: the pixels that change when the composite is rendered
// without it, in design units.
juce::Rectangle<int> bakedArea (juce::Component& editor, const QMBackground& background, juce::Component& control)
{
    // A juce::Image is a handle to shared pixels. The deep copy keeps this picture from changing
    // should the next rendering draw into the same image.
    const auto with = background.getImage().createCopy();
    control.setVisible (false);
    // Visibility alone does not redo the composite; calling resized() does. The second call below
    // puts the control back in, so callers get the full composite again.
    editor.resized();
    const auto without = background.getImage().createCopy();
    control.setVisible (true);
    editor.resized();
    const auto doubled = differingArea (with, without, 10);
    // The composite has two pixels per design unit. The corner rounds down and the size rounds up:
    // x 451 with width 41 becomes x 225 with width 21.
    return { doubled.getX() / 2, doubled.getY() / 2, (doubled.getWidth() + 1) / 2, (doubled.getHeight() + 1) / 2 };
}

void expectPaintedWithin (juce::Component& editor, const Place& p)
{
    SCOPED_TRACE (p.name);
    const auto painted = paintedArea (editor, *p.control);
    // A fatal failure leaves only this helper, so the caller's loop still goes on to the next
    // control.
    ASSERT_FALSE (painted.isEmpty()) << "nothing painted";
    if (p.placedAtCorner)
    {
        // Sized by its own image from the corner the layout names.
        EXPECT_GE (painted.getX(), p.area.getX() - 1);
        EXPECT_GE (painted.getY(), p.area.getY() - 1);
        // The picture may have a transparent rim, so its first painted pixel can sit up to 11
        // pixels inside the corner. For the wobble knob at (120, 139), the left edge must be from
        // 119 to 131 and the right edge at most 184.
        EXPECT_LT (painted.getX(), p.area.getX() + 12);
        EXPECT_LT (painted.getY(), p.area.getY() + 12);
        EXPECT_LE (painted.getRight(), p.area.getX() + 64);
        EXPECT_LE (painted.getBottom(), p.area.getY() + 64);
    }
    else
    {
        // One pixel of spill is allowed on each side for soft edges: { 32, 47, 80, 52 } accepts
        // anything inside { 31, 46, 82, 54 }.
        EXPECT_TRUE (p.area.expanded (1).contains (painted)) << painted.toString() << " outside " << p.area.toString();
        // It uses its place: at least a third of it in either direction.
        EXPECT_GE (painted.getWidth() * 3, p.area.getWidth()) << painted.toString();
        // Multiplying avoids the rounding of an integer division. A place 80 by 52 needs at least
        // 27 by 18 painted pixels.
        EXPECT_GE (painted.getHeight() * 3, p.area.getHeight()) << painted.toString();
    }
}

// Bright pixels of many colours: a face, not a flat fill.
int distinctColours (const juce::Image& image)
{
    // The mask keeps the upper four bits of red, green and blue, so close shades count once:
    // 0xffd3e6f2 is stored as 0xffd0e0f0. Only every third pixel in each direction is sampled.
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            colours.insert (image.getPixelAt (x, y).getARGB() & 0xfff0f0f0);
    return (int) colours.size();
}
} // namespace

TEST_F (EditorFixture, FullLayoutPaintsEachControlInItsPlace)
{
    auto& e = openEditor();
    // No audio is processed in this test, so the levels are written by hand, before the first
    // painting.
    e.getMeters().leftMeter.level = 0.0f;
    e.getMeters().rightMeter.level = -20.0f;

    // Editor pixels of the full layout, the one the editor opens in. They hold only while its size
    // is left alone.
    const Place places[] = {
        { "wave A", &e.waveAButtons, { 32, 47, 80, 52 }, false },
        { "wave B", &e.waveBButtons, { 32, 259, 80, 52 }, false },
        { "morph", &e.morphSlider, { 56, 100, 32, 142 }, false },
        { "wobble", &e.wobbleKnob, { 120, 139, 0, 0 }, true },
        { "grit", &e.gritPad, { 225, 56, 206, 246 }, false },
        { "attack", &e.attackSlider, { 481, 63, 174, 32 }, false },
        { "release", &e.releaseSlider, { 481, 103, 174, 32 }, false },
        { "attack vel", &e.attackVelModCheckbox, { 624, 41, 32, 32 }, false },
        { "freq", &e.filterFreqKnob, { 480, 206, 0, 0 }, true },
        { "reso", &e.filterResoKnob, { 560, 222, 0, 0 }, true },
        { "filter vel", &e.filterVelModCheckbox, { 536, 190, 32, 32 }, false },
        { "chorus", &e.chorusPad, { 657, 56, 206, 246 }, false },
        { "volume", &e.volumeKnob, { 912, 217, 0, 0 }, true },
        { "volume vel", &e.volumeVelModCheckbox, { 928, 185, 32, 32 }, false },
        { "meters", &e.getMeters(), { 996, 146, 13, 135 }, false },
    };
    for (const auto& p : places)
        expectPaintedWithin (e, p);

    saveEditorSnapshot (paintEditor (e), "editor-full");
    saveEditorSnapshot (scaledUp (paintEditor (e).getClippedImage ({ 440, 30, 240, 120 }), 3), "editor-full-shape-detail");
    // A flat fill would give a count of 1.
    EXPECT_GT (distinctColours (paintEditor (e)), 40);
}

TEST_F (EditorFixture, CompactLayoutPaintsEachPageInItsPlace)
{
    auto& e = openEditor();
    // This size brings up the compact layout, whose three pages share the same space: the freq
    // knob's corner (32, 67) lies inside the grit pad's area. A control can therefore be checked
    // only while its own tab is selected.
    e.setSize (570, 177);

    const Place morph[] = {
        { "wave A", &e.waveAButtons, { 32, 64, 52, 80 }, false },
        { "wave B", &e.waveBButtons, { 324, 64, 52, 80 }, false },
        { "morph", &e.morphSlider, { 101, 88, 206, 32 }, false },
        { "wobble", &e.wobbleKnob, { 440, 72, 0, 0 }, true },
    };
    const Place shape[] = {
        { "grit", &e.gritPad, { 9, 29, 230, 149 }, false },
        { "attack", &e.attackSlider, { 317, 70, 174, 32 }, false },
        { "release", &e.releaseSlider, { 317, 110, 174, 32 }, false },
        { "attack vel", &e.attackVelModCheckbox, { 460, 38, 32, 32 }, false },
    };
    const Place fx[] = {
        { "freq", &e.filterFreqKnob, { 32, 67, 0, 0 }, true },
        { "reso", &e.filterResoKnob, { 128, 89, 0, 0 }, true },
        { "filter vel", &e.filterVelModCheckbox, { 98, 55, 32, 32 }, false },
        { "chorus", &e.chorusPad, { 217, 29, 150, 149 }, false },
        { "volume", &e.volumeKnob, { 420, 79, 0, 0 }, true },
        { "volume vel", &e.volumeVelModCheckbox, { 436, 47, 32, 32 }, false },
    };

    // The order must match the tab numbers, since the loop uses one index for both. The names
    // serve only the failure trace and the snapshot file names.
    const std::pair<const char*, std::vector<Place>> pages[] = {
        { "morph", { std::begin (morph), std::end (morph) } },
        { "shape", { std::begin (shape), std::end (shape) } },
        { "fx", { std::begin (fx), std::end (fx) } },
    };
    for (int tab = 0; tab < 3; ++tab)
    {
        SCOPED_TRACE (pages[tab].first);
        e.getTabs().selectTab (tab);
        for (const auto& p : pages[tab].second)
            expectPaintedWithin (e, p);

        // The tab bar shows at the top left, its selected tab drawn apart from the others.
        const auto tabBar = paintedArea (e, e.getTabs());
        EXPECT_GE (tabBar.getX(), 15);
        EXPECT_LE (tabBar.getY(), 8);
        saveEditorSnapshot (paintEditor (e), juce::String ("editor-compact-") + pages[tab].first);
    }
    // The meters are not part of the compact face.
    EXPECT_TRUE (paintedArea (e, e.getMeters()).isEmpty());
}

TEST_F (EditorFixture, LabelsAndPlatesAreBakedBesideTheirControls)
{
    auto& e = openEditor();
    // The last member bounds where the baked pixels may lie, in design units, and often leaves out
    // the control itself. The attack row ends at x 481, where the slider begins, so a slider track
    // baked into the composite would fail.
    struct Baked { const char* name; juce::Component* control; juce::Rectangle<int> near; };
    const Baked baked[] = {
        // The section title over the pad's top-left corner, the axis labels on its panel.
        { "grit", &e.gritPad, { 225, 40, 206, 262 } },
        { "lp filter", &e.filterPlate, { 461, 167, 166, 135 } },
        // "ATTACK" to the left of its slider, "VEL MOD" to the left of its box.
        { "attack", &e.attackSlider, { 400, 63, 81, 32 } },
        { "attack vel", &e.attackVelModCheckbox, { 540, 41, 100, 32 } },
        { "filter vel", &e.filterVelModCheckbox, { 560, 190, 70, 32 } },
        // Knob scales and labels below them.
        { "volume", &e.volumeKnob, { 890, 200, 100, 120 } },
    };
    for (const auto& b : baked)
    {
        SCOPED_TRACE (b.name);
        // Each call ends with the control rendered back in, so the next row and the snapshot at
        // the end start from the complete composite.
        const auto area = bakedArea (e, e.getBackground(), *b.control);
        // Here the fatal check stands in the test body, so a failure ends the whole test and the
        // remaining rows are not tried.
        ASSERT_FALSE (area.isEmpty());
        EXPECT_TRUE (b.near.expanded (4).contains (area)) << area.toString();
    }
    saveEditorSnapshot (e.getBackground().getImage(), "editor-full-composite");
}

TEST_F (EditorFixture, PaintShowsTheCompositeAtHalfSizeCentred)
{
    auto& e = openEditor();
    // The sizes cover both layouts, a size one pixel larger each way, and a display scale of 2.
    // With a design width of 1024, an editor 1025 wide puts the composite at x 512.5 - 512 = 0.5,
    // so centring must not round to whole pixels.
    struct Case { int w, h; float scale; };
    for (const auto& c : { Case { 1024, 335, 1.0f }, Case { 570, 177, 1.0f }, Case { 1025, 336, 1.0f }, Case { 1024, 335, 2.0f } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + " at " + juce::String (c.scale));
        e.setSize (c.w, c.h);
        const int pw = (int) (c.w * c.scale), ph = (int) (c.h * c.scale);

        juce::Image painted (juce::Image::ARGB, pw, ph, true);
        {
            juce::Graphics g (painted);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            // Calls paint() alone, not paintEntireComponent(), so no child controls are drawn and
            // the expected picture can do without them.
            e.paint (g);
        }

        // The composite drawn stretched into the design area, centred in the editor.
        juce::Image expected (juce::Image::ARGB, pw, ph, true);
        {
            juce::Graphics g (expected);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            // The editor's own fill has to match this colour wherever the design area leaves a
            // margin.
            g.fillAll (juce::Colour (0xff202020));
            const float dw = e.getDesignWidth(), dh = e.getDesignHeight();
            g.drawImage (e.getBackground().getImage(), { c.w * 0.5f - dw / 2, c.h * 0.5f - dh / 2, dw, dh },
                         juce::RectanglePlacement::stretchToFit);
        }
        // The small tolerance absorbs rounding in the blending; on failure the message gives the
        // rectangle that differs.
        EXPECT_TRUE (differingArea (painted, expected, 2).isEmpty()) << differingArea (painted, expected, 2).toString();
    }
}

TEST_F (EditorFixture, TooltipSnapshotsWhileDragging)
{
    auto& e = openEditor();
    auto* tooltip = e.getValueTooltip();
    struct Case { const char* name; QMParameterComponent* widget; int index; float value; int width; };
    const Case cases[] = { { "release", &e.releaseSlider, 10, 1.0f, 1024 }, { "freq", &e.filterFreqKnob, 7, 0.2236065f, 1024 },
                           { "chorus", &e.chorusPad, 15, 1.0f, 1024 }, { "chorus-compact", &e.chorusPad, 15, 1.0f, 570 } };
    for (const auto& c : cases)
    {
        // The width picks the layout, and the height follows from it. In the compact one the
        // chorus pad is on the third page, so tab 2 has to be selected as well.
        e.setSize (c.width, c.width == 570 ? 177 : 335);
        if (c.width == 570)
            e.getTabs().selectTab (2);
        // A pad's text is made from the pad's own position, not from the value passed to the
        // editor, so the pad must be moved before the gesture starts.
        if (auto* pad = dynamic_cast<LumeraXYPad*> (c.widget))
            pad->setValueForParameter (c.index, c.value);
        e.parameterGestureStarted (c.widget, c.index);
        e.parameterValueChanged (c.widget, c.index, c.value);
        // Timers cannot fire while the test body holds the message thread, so the ticks are given
        // by hand: 12 before the picture is taken, and 30 after the gesture ends, before the next
        // case begins.
        for (int tick = 0; tick < 12; ++tick)
            tooltip->timerCallback();
        const auto picture = paintEditor (e);
        const auto around = tooltip->getBounds().expanded (30).getIntersection (e.getLocalBounds());
        saveEditorSnapshot (scaledUp (picture.getClippedImage (around), 3), juce::String ("editor-tooltip-") + c.name);
        // The text's own dark pixels lie inside the box.
        const auto box = picture.getClippedImage (tooltip->getBounds());
        // The tooltip's bounds are relative to its parent, so cutting them out of the editor's
        // picture works only while the tooltip is a direct child of the editor.
        EXPECT_FALSE (boundsOfColour (box, juce::Colour (0xff4a4a4a), 40).isEmpty()) << c.name;
        e.parameterGestureEnded (c.widget, c.index);
        for (int tick = 0; tick < 30; ++tick)
            tooltip->timerCallback();
    }
}
