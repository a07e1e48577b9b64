// The whole full-layout face drawn from the generated pack with the toolkit's own pieces (composite
// background, plates, labels, meters, tooltip) and the widgets' images where the layout puts them,
// so the artwork can be judged as one instrument. The widgets' own classes are not used here.

#include "AssetPack.h"
#include "LumeraMeters.h"
#include "LumeraPlate.h"
#include "LumeraTooltip.h"
#include "QMBackground.h"
#include "SnapshotSupport.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// Opaque ARGB, shared by the label styles, the version text and the preset name.
const juce::uint32 textColour = 0xff4a4a4a;

// A static picture and label, like any widget's part of the composite.
struct StaticPart : juce::Component, QMBackgroundElement {};

// The XY pad's baked part: its inner plate and axis labels.
struct PadPart : juce::Component, QMBackgroundElement
{
    // Used only for its paintImage and never added as a child, so it needs no bounds; setup must
    // still have run before the composite is rendered.
    LumeraPlate plate;
    juce::String xLabel, yLabel;
    // paintDecoration reads only the font and colour; the label position has no effect here
    // because both axis labels are placed by hand.
    LabelStyle axisStyle { textColour, 24.0f, {}, LabelPosition::below };

    // Paints the plate first, then the axis labels over it. The fixed insets 16 and 27 are in the
    // units of r, the same scale as the 24-high font.
    void paintDecoration (juce::Graphics& g, juce::Rectangle<float> r, juce::Point<float> offset) override
    {
        plate.paintImage (g, r, offset);
        g.setFont (axisStyle.font);
        g.setColour (juce::Colour (axisStyle.colour));
        // The box is inset by 16 at top and bottom, so centredBottom leaves the text 16 above the
        // pad's lower edge. The max keeps the height from going negative when r is less than 32
        // high.
        g.drawText (xLabel, juce::Rectangle<float> (r.getX(), r.getY() + 16, r.getWidth(), std::max (0.0f, r.getHeight() - 32)),
                    juce::Justification::centredBottom, true);
        juce::GlyphArrangement glyphs;
        // The text becomes a path because it has to be turned on its side. It is laid out from a
        // baseline at (0, 0), and the transform below then moves it into the pad.
        glyphs.addLineOfText (axisStyle.font, yLabel, 0, 0);
        juce::Path path;
        glyphs.createPath (path);
        const auto b = path.getBounds();
        // A quarter turn anticlockwise about the text's own centre makes it read upwards and
        // leaves that centre in place. The centre is half the text's width from its left edge, so
        // subtracting half the width when translating puts the turned label about 27 from the
        // pad's left edge, however long the word is. Rotating after the move would need a
        // different pivot.
        path.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, b.getCentreX(), b.getCentreY())
                                 .translated (r.getX() + 27 - b.getWidth() / 2, r.getY() + r.getHeight() / 2));
        g.fillPath (path);
    }
};

struct FaceDelegate : QMBackground::Delegate
{
    // Artwork with two pixels per layout unit, hence the factor 0.5 wherever its size is used. An
    // image left unset has zero size and draws nothing.
    juce::Image title, backdrop, logo;
    juce::Font versionFont;

    // Works in layout units, not composite pixels. The backdrop is held to the right edge: at
    // width 1024 a 580-pixel image is 290 units wide and starts at 734. The version text follows
    // the bottom edge, while the title and logo have fixed positions.
    void paintOnBackground (juce::Graphics& g, float width, float height) override
    {
        g.drawImage (title, { 0, 0, title.getWidth() * 0.5f, title.getHeight() * 0.5f }, juce::RectanglePlacement::stretchToFit);
        const float bw = backdrop.getWidth() * 0.5f, bh = backdrop.getHeight() * 0.5f;
        g.drawImage (backdrop, { width - bw, 0, bw, bh }, juce::RectanglePlacement::stretchToFit);
        g.drawImage (logo, { 902, 321, logo.getWidth() * 0.5f, logo.getHeight() * 0.5f }, juce::RectanglePlacement::stretchToFit);
        g.setFont (versionFont);
        g.setColour (juce::Colour (textColour));
        g.drawText ("v1.2.1", juce::Rectangle<float> (16, height - 14, width - 8, 14), juce::Justification::centredLeft, true);
    }
};

class FacePreview : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the tests share neither the pack nor the
    // parts.
    AssetPack pack { juce::File (SIVO_ASSET_PACK_FILE) };

    // Height and offsets are in composite pixels, twice the layout size: a height of 30 appears as
    // 15 units on the face, and an offset of 10 as 5 units.
    LabelStyle style (const char* font, float height, LabelPosition position, float dx = 0, float dy = 0)
    {
        LabelStyle s (textColour, height, loadFont (pack, font), position);
        s.offsetX = dx;
        s.offsetY = dy;
        return s;
    }
    // Takes the offsets before the position, the reverse of labelStyle below.
    LabelStyle titleStyle (float dx, float dy, LabelPosition p) { return style ("fonts/overpass-semibold.ttf", 30, p, dx, dy); }
    LabelStyle labelStyle (LabelPosition p, float dx = 0, float dy = 0) { return style ("fonts/overpass-regular.ttf", 24, p, dx, dy); }

    // Adds one baked element to the page. Call order is stacking order, so plates have to be added
    // before the parts that lie on them. A null image gives a part with only a label.
    StaticPart& part (juce::Component& page, juce::Rectangle<int> bounds, juce::Image image, juce::String label, LabelStyle s)
    {
        // The fixture owns the part and the page merely refers to it. Holding it by unique_ptr
        // keeps its address fixed when the vector grows, so the page's child pointers and the
        // returned reference stay valid.
        parts.push_back (std::make_unique<StaticPart>());
        auto& p = *parts.back();
        page.addAndMakeVisible (p);
        p.setBounds (bounds);
        p.setImageAndLabel (image, label, s);
        return p;
    }

    std::vector<std::unique_ptr<StaticPart>> parts;
};
} // namespace

// Works in three stages: a component tree is built and rendered into a double-size composite, the
// moving parts are painted by hand on a copy of it, and the result is checked at one pixel and
// saved as snapshots. What matters most is seen by eye in those snapshots; the assertions mainly
// guard the scale.
TEST_F (FacePreview, FullLayout)
{
    ASSERT_TRUE (pack.isOpen());

    juce::Component content;
    content.setBounds (0, 0, 1024, 335);
    juce::Component page;
    content.addAndMakeVisible (page);
    page.setBounds (content.getLocalBounds());

    // Back to front as the product's pages add them: plates and pads before the controls on them.
    LumeraPlate filterPlate;
    page.addAndMakeVisible (filterPlate);
    filterPlate.setup (pack);
    filterPlate.setBounds (461, 183, 166, 119);
    filterPlate.setImageAndLabel ({}, "LP FILTER", titleStyle (27, 10, LabelPosition::aboveLeft));

    PadPart grit, chorus;
    // Setup and the axis font must be in place before background.render, which is what bakes the
    // pads.
    for (auto* pad : { &grit, &chorus })
    {
        page.addAndMakeVisible (*pad);
        pad->plate.setup (pack);
        pad->axisStyle = labelStyle (LabelPosition::below);
    }
    grit.setBounds (225, 56, 206, 246);
    grit.setImageAndLabel ({}, "GRIT", titleStyle (27, 10, LabelPosition::aboveLeft));
    grit.xLabel = "NOISE";
    grit.yLabel = "GRAIN";
    chorus.setBounds (657, 56, 206, 246);
    chorus.setImageAndLabel ({}, "CHORUS", titleStyle (27, 10, LabelPosition::aboveLeft));
    chorus.xLabel = "FREQ";
    chorus.yLabel = "LEVEL";

    // Knobs at their layout places: (x, y, size letter, label, label style).
    struct Knob { int x, y; const char* size; const char* label; float value; bool small; };
    // The size letter selects the image files, while the value is used only later, when the knob
    // front is turned. Values run from 0 to 1.
    const Knob knobs[] = { { 120, 139, "M", "WOBBLE", 0.3f, false }, { 480, 206, "M", "FREQ", 0.7f, false },
                           { 560, 222, "S", "RESO", 0.45f, true }, { 912, 217, "M", "VOLUME", 0.8f, false } };
    for (const auto& k : knobs)
    {
        // Loaded here just for its size: 96 pixels for M gives bounds of 48 units, and 64 for S
        // gives 32. The front itself is drawn after the composite, since it turns.
        const auto front = loadImage (pack, juce::String ("knob_") + k.size + "_front.png");
        // FREQ uses an M knob but takes the smaller label style, to match RESO beside it on the
        // filter plate.
        const auto s = k.small || juce::String (k.label) == "FREQ" ? labelStyle (LabelPosition::below, 0, 10)
                                                                    : titleStyle (0, 10, LabelPosition::below);
        part (page, { k.x, k.y, front.getWidth() / 2, front.getHeight() / 2 }, loadImage (pack, juce::String ("knob_") + k.size + "_marks_range.png"), k.label, s);
    }

    // Sliders and checkboxes: only their labels are baked.
    part (page, { 56, 100, 32, 142 }, {}, "MORPH", titleStyle (0, -14, LabelPosition::below));
    part (page, { 481, 63, 174, 32 }, {}, "ATTACK", labelStyle (LabelPosition::left));
    part (page, { 481, 103, 174, 32 }, {}, "RELEASE", labelStyle (LabelPosition::left));
    for (auto c : { std::tuple (632, 49, LabelPosition::left), std::tuple (544, 198, LabelPosition::right), std::tuple (936, 193, LabelPosition::left) })
    {
        const auto position = std::get<2> (c);
        // The bounds are the 16 x 16 box with 8 units added on all sides, so (632, 49) becomes a
        // 32 x 32 part at (624, 41). The label is placed against those larger bounds, and the
        // offset of 6 composite pixels pulls it back towards the box: rightwards when it is on the
        // left, leftwards when on the right.
        part (page, { std::get<0> (c) - 8, std::get<1> (c) - 8, 32, 32 }, {}, "VEL MOD",
              labelStyle (position, position == LabelPosition::left ? 6.0f : -6.0f, 0));
    }

    LumeraMeters meters;
    meters.setup (pack);
    content.addAndMakeVisible (meters);
    // Unlike the other moving parts, the meters are real components. Their positions and levels
    // are set here and read again when the bars are painted over the composite.
    meters.setBounds (996, 146, 13, 135);
    meters.leftMeter.level = -4.0f;
    meters.rightMeter.level = -9.0f;

    FaceDelegate delegate;
    delegate.title = loadImage (pack, "sivo/title.png");
    delegate.backdrop = loadImage (pack, "preset_bg_upper-right.png");
    delegate.logo = loadImage (pack, "quillm.png");
    delegate.versionFont = loadFont (pack, "fonts/overpass-regular.ttf").withHeight (12.0f);

    QMBackground background;
    background.colour = 0xffd3e6f2;
    background.baseImage = loadImage (pack, "sivo/bg.png");
    // A plain pointer, so the delegate has to live until render is done; its images and font must
    // also be loaded by then.
    background.delegate = &delegate;
    background.render (content, 1024, 335);
    const auto composite = background.getImage();
    // Everything below assumes exactly two composite pixels per layout unit, so the test stops
    // here if the scale differs.
    ASSERT_EQ (composite.getWidth(), 2048);

    // The moving parts, drawn over the composite at the same doubled scale.
    juce::Image faceImage = composite.createCopy();
    {
        juce::Graphics g (faceImage);
        // From here to the end of the block, coordinates are layout units.
        g.addTransform (juce::AffineTransform::scale (2.0f));

        for (const auto& k : knobs)
        {
            const auto front = loadImage (pack, juce::String ("knob_") + k.size + "_front.png");
            const float w = front.getWidth() * 0.5f;
            // Maps 0 to 1 onto 135 degrees either side of upright, with 0.5 unrotated. WOBBLE at
            // 0.3 gives (0.6 - 1) * 135 = -54 degrees, and VOLUME at 0.8 gives 81. The width
            // serves as the height too, as the fronts are square.
            drawRotatedImage (g, front, { (float) k.x, (float) k.y, w, w }, 1.0f, (k.value * 2 - 1) * 0.75f * juce::MathConstants<float>::pi);
        }

        const auto drawAt = [&g] (const juce::Image& image, float x, float y, float w, float h)
        {
            // drawImage takes its opacity from the current colour. Without this reset, an image
            // drawn after the half-transparent crosshairs would be faded as well.
            g.setOpacity (1.0f);
            g.drawImage (image, { x, y, w, h }, juce::RectanglePlacement::stretchToFit);
        };

        // Wave buttons: two groups of two rows of three, 24 x 24 with 4-pixel gaps.
        const char* letters = "ABCDEFGHIJKL";
        for (int group = 0; group < 2; ++group)
            for (int i = 0; i < 6; ++i)
            {
                const juce::String letter = juce::String::charToString ((juce::juce_wchar) letters[group * 6 + i]);
                const char* state = i == (group == 0 ? 1 : 4) ? "_selected.png" : (group == 1 && i == 2 ? "_mousedown.png" : "_default.png");
                // The remainder gives the column and the quotient the row. K is i = 4 in the
                // second group, so it lands in column 1, row 1, at (60, 287).
                drawAt (loadImage (pack, "sivo/radio_" + letter + state), 32.0f + (float) (i % 3) * 28.0f, (group == 0 ? 47.0f : 259.0f) + (float) (i / 3) * 28.0f, 24, 24);
            }

        // Faders: track, then the handle.
        const auto track = [&g] (juce::Rectangle<float> r)
        {
            g.setColour (juce::Colour (0xff868a8d));
            g.fillRoundedRectangle (r, 1.5f);
        };
        // Each fader clips its handle to its own bounds, as the widget does.
        track ({ 56 + 16 - 1, 100 + 9, 2, 142 - 18 });
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (56, 100, 32, 142);
            // The handle is 38 wide in a 32-wide fader, so the clip trims 3 units from either
            // side. Its top travels 142 - 18 = 124 units, and as the value grows upwards, 0.4 of
            // the way down stands for a value of 0.6.
            drawAt (loadImage (pack, "fader_handle_vertical.png"), 56 + 16 - 19, 100 + (142 - 18) * 0.4f, 38, 18);
        }
        for (auto s : { std::pair (63.0f, 0.3f), std::pair (103.0f, 0.65f) })
        {
            track ({ 481 + 7, s.first + 15, 174 - 14, 2 });
            // Restored at the end of each pass. Clip regions only ever shrink, so without this the
            // second fader's clip would be intersected with the first one's, and its handle would
            // vanish.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (481, (int) s.first, 174, 32);
            // The travel is the width less the 14-unit handle: at 0.3 the left edge is 481 + 160 *
            // 0.3 = 529. The 42-high image is centred on the 32-high bounds, so 5 units are
            // clipped above and below.
            drawAt (loadImage (pack, "fader_handle_horizontal.png"), 481 + (174 - 14) * s.second, s.first + 16 - 21, 14, 42);
        }

        drawAt (loadImage (pack, "checkbox_on.png"), 632, 49, 16, 16);
        drawAt (loadImage (pack, "checkbox_off.png"), 544, 198, 16, 16);
        drawAt (loadImage (pack, "checkbox_mousedown.png"), 936, 193, 16, 16);

        // XY handles with their dashed crosshairs.
        for (auto pad : { std::tuple (225.0f, 0.35f, 0.6f, "xy_default.png"), std::tuple (657.0f, 0.7f, 0.3f, "xy_active.png") })
        {
            // The 20-unit handle keeps 8 units clear of the pad's edges, leaving 206 - 20 - 16 =
            // 170 units of travel. For the first pad, 0.35 gives 225 + 8 + 59.5 = 292.5.
            const float left = (206 - 20 - 16) * std::get<1> (pad) + 8 + std::get<0> (pad);
            // The vertical value grows upwards, so it is inverted: 0.6 gives 0.4 * 210 + 8 + 56 =
            // 148.
            const float top = (1 - std::get<2> (pad)) * (246 - 20 - 16) + 8 + 56;
            const float dashes[] = { 3, 3 };
            g.setColour (juce::Colour (0x78868a8d));
            // Both lines pass through the handle's centre, 10 units in from its corner, and stop
            // 10 units short of the pad's edges. They are drawn first so that the handle covers
            // their crossing.
            g.drawDashedLine ({ left + 10, 56 + 10, left + 10, 56 + 246 - 10 }, dashes, 2, 1.0f);
            g.drawDashedLine ({ std::get<0> (pad) + 10, top + 10, std::get<0> (pad) + 206 - 10, top + 10 }, dashes, 2, 1.0f);
            drawAt (loadImage (pack, std::get<3> (pad)), left, top, 20, 20);
        }

        for (auto* bar : { &meters.leftMeter, &meters.rightMeter })
        {
            juce::Graphics::ScopedSaveState state (g);
            // A bar's position is relative to the meters, so the two are added to reach the face.
            // setOrigin accumulates, hence the saved state around each bar.
            g.setOrigin (meters.getPosition() + bar->getPosition());
            bar->paint (g);
        }

        // The preset bar: arrows in its 32 x 32 end squares and the preset's name.
        for (auto arrow : { std::pair (739.0f, "btn_presets_left_default.png"), std::pair (739.0f + 250.0f, "btn_presets_right_mousedown.png") })
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (juce::Rectangle<int> ((int) arrow.first, 0, 32, 32));
            // The 40 x 40 image starts 4 units outside its 32 x 32 square on all sides, and the
            // clip cuts off that margin.
            drawAt (loadImage (pack, arrow.second), arrow.first - 4, -4, 40, 40);
        }
        g.setColour (juce::Colour (textColour));
        g.setFont (loadFont (pack, "fonts/overpass-mono-semibold.ttf").withHeight (14.0f));
        g.drawText ("TESMARO", juce::Rectangle<float> (739, 0, 282, 32), juce::Justification::centred, true);
    }

    // The value tooltip over the wobble knob, drawn as the content would show it.
    struct TooltipHost : juce::Component, QMTooltipParent {};
    TooltipHost host;
    host.setBounds (0, 0, 1024, 335);
    juce::Component target;
    host.addAndMakeVisible (target);
    // The same place and size as the WOBBLE knob, in a host the size of the face, so the tooltip's
    // position can be used directly as a position on the face.
    target.setBounds (120, 139, 48, 48);
    LumeraTooltip tooltip (pack);
    // The width is measured from a longer text than the one displayed, rounded up with 6 units to
    // spare, so it does not depend on the value shown.
    tooltip.show (&target, (int) std::ceil (tooltip.font.getStringWidthFloat ("15.00 kHz")) + 6, 15, LabelPosition::above, 2.0f, {}, juce::Justification::centred);
    tooltip.text = "30%";
    {
        juce::Graphics g (faceImage);
        // The earlier context and its scale are gone, so the doubling has to be set again before
        // the origin is moved in layout units.
        g.addTransform (juce::AffineTransform::scale (2.0f).translated (0, 0));
        g.setOrigin (tooltip.getPosition());
        tooltip.paint (g);
    }

    // The point lies in the gap between the FREQ knob, which ends at x = 528, and the RESO knob,
    // which starts at 560, so the bare plate shows. An exact match also confirms that the plate
    // was baked at the expected place and scale.
    EXPECT_EQ (faceImage.getPixelAt (2 * 544, 2 * 243).getARGB(), filterPlate.centreColour) << "the filter plate's middle";
    saveSnapshot (faceImage, "face-full");

    juce::Image screen (juce::Image::ARGB, 1024, 335, true);
    {
        juce::Graphics g (screen);
        // Each output pixel stands for four source pixels, so good resampling matters for judging
        // thin lines and small text at normal size.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (faceImage, { 0.0f, 0.0f, 1024.0f, 335.0f }, juce::RectanglePlacement::stretchToFit);
    }
    saveSnapshot (screen, "face-full-1x");
    // The crops are in composite pixels: this one covers layout x from 0 to 220 over the full
    // height.
    saveSnapshot (faceImage.getClippedImage ({ 0, 0, 440, 670 }), "face-crop-morph");
    saveSnapshot (faceImage.getClippedImage ({ 880, 60, 480, 560 }), "face-crop-envelope-filter");
    saveSnapshot (faceImage.getClippedImage ({ 1700, 0, 348, 670 }), "face-crop-master");
}

// Repeats the same stages for the 570 x 177 layout, with one plate, one knob and a horizontal
// MORPH fader. Positions are written out again because they differ from the full layout.
TEST_F (FacePreview, CompactMorphPage)
{
    ASSERT_TRUE (pack.isOpen());

    juce::Component content;
    content.setBounds (0, 0, 570, 177);
    juce::Component page;
    content.addAndMakeVisible (page);
    page.setBounds (content.getLocalBounds());

    LumeraPlate morphPlate;
    page.addAndMakeVisible (morphPlate);
    morphPlate.setup (pack);
    morphPlate.setBounds (16, 48, 376, 112);
    part (page, { 101, 88, 206, 32 }, {}, "MORPH", titleStyle (0, 12, LabelPosition::below));
    const auto front = loadImage (pack, "knob_M_front.png");
    part (page, { 440, 72, 48, 48 }, loadImage (pack, "knob_M_marks_range.png"), "WOBBLE", titleStyle (0, 10, LabelPosition::below));

    // The title image is left unset on purpose of this layout, so paintOnBackground draws none and
    // the tabs take the top left corner.
    FaceDelegate delegate;
    delegate.backdrop = loadImage (pack, "preset_bg_upper-right.png");
    delegate.logo = loadImage (pack, "quillm.png");
    delegate.versionFont = loadFont (pack, "fonts/overpass-regular.ttf").withHeight (12.0f);

    QMBackground background;
    background.colour = 0xffd3e6f2;
    background.baseImage = loadImage (pack, "sivo/bg.png");
    background.delegate = &delegate;
    background.render (content, 570, 177);
    auto faceImage = background.getImage().createCopy();
    ASSERT_EQ (faceImage.getWidth(), 1140);
    ASSERT_EQ (faceImage.getHeight(), 354);

    {
        juce::Graphics g (faceImage);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        const auto drawAt = [&g] (const juce::Image& image, float x, float y, float w, float h)
        {
            g.setOpacity (1.0f);
            g.drawImage (image, { x, y, w, h }, juce::RectanglePlacement::stretchToFit);
        };

        // Tabs at (16, 6), 5 pixels apart; the first is selected.
        float x = 16;
        for (auto tab : { std::pair ("sivo/tabbar_morph_active.png", 60.0f), std::pair ("sivo/tabbar_shape_default.png", 60.0f),
                          std::pair ("sivo/tabbar_fx-master_default.png", 80.0f) })
        {
            drawAt (loadImage (pack, tab.first), x, 6, tab.second, 18);
            // Advances by the tab's own width, as the widths differ: the tabs start at 16, 81 and
            // 146.
            x += tab.second + 5;
        }

        // Wave buttons: three rows of two.
        const char* letters = "ABCDEFGHIJKL";
        for (int group = 0; group < 2; ++group)
            for (int i = 0; i < 6; ++i)
            {
                const juce::String letter = juce::String::charToString ((juce::juce_wchar) letters[group * 6 + i]);
                const char* state = i == 2 ? "_selected.png" : "_default.png";
                drawAt (loadImage (pack, "sivo/radio_" + letter + state), (group == 0 ? 32.0f : 324.0f) + (float) (i % 2) * 28.0f, 64.0f + (float) (i / 2) * 28.0f, 24, 24);
            }

        g.setColour (juce::Colour (0xff868a8d));
        g.fillRoundedRectangle (101 + 7, 88 + 15, 206 - 14, 2, 1.5f);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (101, 88, 206, 32);
            drawAt (loadImage (pack, "fader_handle_horizontal.png"), 101 + (206 - 14) * 0.55f, 88 + 16 - 21, 14, 42);
        }
        // The angle is given directly in radians, about 52 degrees clockwise, which the full
        // layout's formula would reach at a value near 0.69.
        drawRotatedImage (g, front, { 440, 72, 48, 48 }, 1.0f, 0.9f);

        // The bar starts 285 units from the right edge in both layouts: 1024 - 739 and 570 - 285.
        for (auto arrow : { std::pair (285.0f, "btn_presets_left_disabled.png"), std::pair (285.0f + 250.0f, "btn_presets_right_default.png") })
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (juce::Rectangle<int> ((int) arrow.first, 0, 32, 32));
            drawAt (loadImage (pack, arrow.second), arrow.first - 4, -4, 40, 40);
        }
        g.setColour (juce::Colour (textColour));
        g.setFont (loadFont (pack, "fonts/overpass-mono-semibold.ttf").withHeight (14.0f));
        g.drawText ("TESMARO", juce::Rectangle<float> (285, 0, 282, 32), juce::Justification::centred, true);
    }

    // This point is below the fader's bounds, which end at y = 120, and between the two groups of
    // wave buttons, so nothing drawn later covers the plate there.
    EXPECT_EQ (faceImage.getPixelAt (2 * 200, 2 * 150).getARGB(), morphPlate.centreColour) << "the morph plate's middle";
    saveSnapshot (faceImage, "face-compact-morph");
}
