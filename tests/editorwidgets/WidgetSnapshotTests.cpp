// Paints every widget, as the editor shows it (composite background at twice the size, widgets on
// top), into PNG snapshots: once without an asset pack (the fallbacks) and once with the product's
// generated pack when the build has made it.
#include "WidgetTestSupport.h"

#include "LumeraCheckbox.h"
#include "LumeraKnob.h"
#include "LumeraRadioButtons.h"
#include "LumeraSlider.h"
#include "LumeraTabs.h"
#include "LumeraXYPad.h"
#include "QMBackground.h"

namespace
{
    // The design-size scene at twice its size: the composite, then the live widgets over it.
    juce::Image renderScene (juce::Component& root)
    {
        QMBackground background;
        // The Fallbacks test compares pixels with this same colour, so the two values have to
        // change together.
        background.colour = 0xffd3e6f2;
        background.render (root, (float) root.getWidth(), (float) root.getHeight());

        // The picture has twice the design size in each direction: the 560 by 230 scene becomes
        // 1120 by 460 pixels. It is RGB, so it has no transparency of its own.
        juce::Image out (juce::Image::RGB, root.getWidth() * 2, root.getHeight() * 2, true);
        juce::Graphics g (out);
        // Drawn before the scale is added, because the composite is already at twice the size.
        // Drawn after it, the composite would be enlarged a second time.
        g.drawImageAt (background.getImage(), 0, 0);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        // Paints root and its children straight into the image, without a window. Children paint
        // in the order in which they were added, so later ones lie over earlier ones.
        root.paintEntireComponent (g, false);
        return out;
    }

    // A few of every widget, set up and placed as the product editor does.
    struct Scene
    {
        // The widgets are given the pack by reference, so the caller declares it before the Scene
        // and keeps it until the Scene is gone. sizeFallbackButtons is meant for a pack without
        // images, where the radio buttons have no picture to take a size from.
        explicit Scene (AssetPack& pack, bool sizeFallbackButtons)
        {
            root.setSize (560, 230);

            radio.spacingX = radio.spacingY = 4.0f;
            radio.gridCount = 3;
            radio.vertical = true;
            radio.indexMapping = QMRadioButtons::truncated;
            radio.setParameterIndex (1);
            radio.setParameterDelegate (&delegate);
            // The letters become part of the image names, such as sivo/radio_A_selected.png, with
            // one image each for the selected, default and pressed states.
            for (auto letter : { "A", "B", "C", "D", "E", "F" })
            {
                const juce::String base = juce::String ("sivo/radio_") + letter;
                radio.addButton (pack, loadImage (pack, base + "_selected.png"), loadImage (pack, base + "_default.png"),
                                 loadImage (pack, base + "_mousedown.png"), "");
            }
            // Cells of 24 by 24 with gaps of 4 fill the bounds given below exactly: 3 x 24 + 2 x 4
            // = 80 wide and 2 x 24 + 4 = 52 high. Buttons that already have a width keep it.
            if (sizeFallbackButtons)
                for (auto& e : radio.entries)
                    if (e.width == 0.0f)
                        e.width = e.height = 24.0f;
            radio.setValueAndRepaint (0.4f);
            root.addAndMakeVisible (radio);
            radio.setBounds (20, 40, 80, 52);

            vertical.setup (3, &delegate, pack, LabelPosition::below, "MORPH", false);
            // The delegate here has no stored values and answers 0 for every index, so the values
            // worth seeing are assigned by hand after setup.
            vertical.value = 0.7f;
            root.addAndMakeVisible (vertical);
            vertical.setBounds (40, 95, 32, 110);

            horizontal.setup (9, &delegate, pack, LabelPosition::left, "ATTACK", true);
            horizontal.value = 0.3f;
            root.addAndMakeVisible (horizontal);
            horizontal.setBounds (180, 30, 174, 32);

            knobM.setup (4, &delegate, pack, 2, "WOBBLE");
            knobM.value = 0.25f;
            root.addAndMakeVisible (knobM);
            // placeAt takes a position but no size, so whether the knob got a size from its image
            // can be tested only after this call.
            knobM.placeAt (130, 90);
            if (knobM.getWidth() == 0)
            {
                knobM.setBounds (130, 90, 40, 40); // no front image: the toolkit's drawn knob
            }

            knobS.setup (8, &delegate, pack, 1, "RESO");
            knobS.value = 0.8f;
            root.addAndMakeVisible (knobS);
            knobS.placeAt (200, 100);

            // This knob gets no setup call, so it has no pack, delegate or parameter from here.
            // With no image to size it, it needs explicit bounds instead of placeAt.
            vectorKnob.knobSize = 0;
            vectorKnob.value = 0.6f;
            root.addAndMakeVisible (vectorKnob);
            vectorKnob.setBounds (130, 160, 40, 40);

            // Both boxes use parameter 12 and differ in the side of their label. Just checkOn is
            // set to 1 below, so one picture shows both states.
            for (auto* box : { &checkOn, &checkOff })
            {
                box->setup (12, &delegate, pack, "VEL MOD", box == &checkOn ? LabelPosition::left : LabelPosition::right);
                root.addAndMakeVisible (*box);
            }
            checkOn.placeAt (300, 90);
            checkOn.setValueAndRepaint (1.0f);
            checkOff.placeAt (250, 140);

            pad.setup (5, 6, &delegate, pack, "NOISE", "GRAIN");
            pad.label = "GRIT";
            // Assigned after setup, so this style replaces whatever setup left there. The offsets
            // are set on the pad's own copy.
            pad.labelStyle = LabelStyle (0xff4a4a4a, 30.0f, loadFont (pack, "fonts/overpass-semibold.ttf"), LabelPosition::aboveLeft);
            pad.labelStyle.offsetX = 27.0f;
            pad.labelStyle.offsetY = 10.0f;
            pad.xValue = 0.3f;
            pad.yValue = 0.65f;
            root.addAndMakeVisible (pad);
            pad.setBounds (340, 56, 206, 160);
        }

        // Order matters here. Members are destroyed from the last to the first, so the widgets go
        // before the root that holds them and before the delegate whose address they were given.
        RecordingDelegate delegate;
        juce::Component root;
        LumeraRadioButtons radio;
        LumeraSlider vertical, horizontal;
        LumeraKnob knobM, knobS, vectorKnob;
        LumeraCheckbox checkOn, checkOff;
        LumeraXYPad pad;
    };

    std::unique_ptr<AssetPack> productPack()
    {
        // The build supplies this path. A null result means that no such file exists; a file that
        // exists but does not open as a pack still comes back non-null, which is why callers also
        // ask isOpen.
        const juce::File file (SIVO_WIDGET_ASSET_PACK);
        if (! file.existsAsFile())
            return {};
        return std::make_unique<AssetPack> (file);
    }
}

TEST (WidgetSnapshots, Fallbacks)
{
    auto pack = openMissingPack();
    // The buttons need a size given by hand here, as the missing pack has no images for them.
    Scene scene (*pack, true);
    const auto image = renderScene (scene.root);
    saveSnapshot (image, "widgets_fallback");

    // Every fallback put something on the background.
    const auto bg = juce::Colour (0xffd3e6f2);
    // The widgets have different types, so the casts give the list one common element type.
    for (juce::Component* c : { (juce::Component*) &scene.radio, (juce::Component*) &scene.vertical, (juce::Component*) &scene.knobM,
                                (juce::Component*) &scene.vectorKnob, (juce::Component*) &scene.checkOn, (juce::Component*) &scene.pad })
    {
        // The bounds are in design units and the image is twice as large, so position and size are
        // both doubled: the radio group at (20, 40, 80, 52) is looked up at (40, 80, 160, 104).
        const auto area = image.getClippedImage (c->getBounds() * 2);
        EXPECT_FALSE (boundsOfPixels (area, [&] (juce::Colour p) { return ! near (p, bg, 4); }).isEmpty());
    }
}

TEST (WidgetSnapshots, ProductPack)
{
    // The skip ends the test early, before any snapshot is written, so a build without the pack
    // does not count as a failure.
    auto pack = productPack();
    if (pack == nullptr || ! pack->isOpen())
        GTEST_SKIP() << "the build has not made the asset pack";

    Scene scene (*pack, false);
    // Taken before any mouse event, so this picture shows the widgets at rest.
    saveSnapshot (renderScene (scene.root), "widgets_product_pack");

    // Pressed states of the moving parts.
    MouseDriver (scene.pad).press ({ 60.0f, 60.0f });
    // Neither the pad nor the switch gets a release, so both are still held down when the second
    // snapshot is painted.
    MouseDriver (scene.pad).drag ({ 62.0f, 60.0f });
    MouseDriver (scene.checkOff.switchButton).press ({ 16.0f, 16.0f });
    saveSnapshot (renderScene (scene.root), "widgets_product_pack_pressed");

    // A size above zero shows that the images were really found in the pack: without a front image
    // the knob would have kept a width of 0.
    EXPECT_GT (scene.knobM.getWidth(), 0);
    EXPECT_GT (scene.radio.entries[0].width, 0.0f);
}

TEST (WidgetSnapshots, TabBar)
{
    auto pack = productPack();
    std::unique_ptr<AssetPack> missing;
    // When there is no product pack, the missing one is opened inside this expression and handed
    // to the outer pointer, which keeps it alive as long as p is used.
    AssetPack& p = pack != nullptr ? *pack : *(missing = openMissingPack());

    // The pages are declared before tabs, so they are still there when tabs is destroyed.
    juce::Component editor, content, morph, shape, fx;
    editor.setSize (300, 40);
    editor.addAndMakeVisible (content);
    content.setBounds (0, 0, 300, 40);
    LumeraTabs tabs;
    tabs.pageParent = &content;
    for (auto [page, base] : { std::pair<juce::Component*, const char*> { &morph, "sivo/tabbar_morph" },
                               { &shape, "sivo/tabbar_shape" }, { &fx, "sivo/tabbar_fx-master" } })
        tabs.addTab (loadImage (p, juce::String (base) + "_active.png"), loadImage (p, juce::String (base) + "_default.png"),
                     loadImage (p, juce::String (base) + "_mousedown.png"), page);
    tabs.selectTab (1);
    // pageParent makes content the parent of the pages, not of the bar itself, so the bar has to
    // be added here to be painted.
    content.addAndMakeVisible (tabs);
    tabs.layoutButtons (16.0f, 6.0f);
    // The two cases get separate names, so a run without the pack does not overwrite the picture
    // made with it.
    saveSnapshot (renderScene (editor), pack != nullptr ? "tabs_product_pack" : "tabs_missing_pack");
    // Takes the pages out of content again before the locals are destroyed.
    for (auto* page : { &morph, &shape, &fx })
        content.removeChildComponent (page);
}

namespace
{
    // Shares one colour and font between the titles, while each caller picks its own offset and
    // side.
    LabelStyle titleStyle (AssetPack& pack, float x, float y, LabelPosition position)
    {
        LabelStyle style (0xff4a4a4a, 30.0f, loadFont (pack, "fonts/overpass-semibold.ttf"), position);
        style.offsetX = x;
        style.offsetY = y;
        return style;
    }

    // Every widget of the product's full 1024 x 335 layout, set up and placed as the editor does.
    struct FullLayout
    {
        explicit FullLayout (AssetPack& pack)
        {
            // At twice the size this gives a snapshot of 2048 by 670 pixels.
            root.setSize (1024, 335);
            const auto title = titleStyle (pack, 27.0f, 10.0f, LabelPosition::aboveLeft);

            // The two groups differ in parameter index and image letters. Each string needs at
            // least six letters, as the loop below reads letters[0] to letters[5].
            for (auto [group, index, letters] : { std::tuple<LumeraRadioButtons*, int, const char*> { &waveA, 1, "ABCDEF" },
                                                  { &waveB, 2, "GHIJKL" } })
            {
                group->spacingX = group->spacingY = 4.0f;
                group->gridCount = 3;
                group->vertical = true;
                group->setParameterIndex (index);
                group->setParameterDelegate (&delegate);
                group->indexMapping = QMRadioButtons::truncated;
                for (int i = 0; i < 6; ++i)
                {
                    const juce::String base = "sivo/radio_" + juce::String::charToString (letters[i]);
                    group->addButton (pack, loadImage (pack, base + "_selected.png"), loadImage (pack, base + "_default.png"),
                                      loadImage (pack, base + "_mousedown.png"), "");
                }
                root.addAndMakeVisible (*group);
            }
            waveA.setValueAndRepaint (0.2f);
            waveB.setValueAndRepaint (1.0f);
            // Room for three columns and two rows of 24 by 24 buttons with gaps of 4. The
            // ProductFullLayout test checks that the last button ends at exactly (80, 52).
            waveA.setBounds (32, 47, 80, 52);
            waveB.setBounds (32, 259, 80, 52);

            morph.setup (3, &delegate, pack, LabelPosition::below, "MORPH", false);
            // Replaces the style after setup; the negative offset of -14 moves the title up,
            // towards the slider.
            morph.labelStyle = titleStyle (pack, 0.0f, -14.0f, LabelPosition::below);
            root.addAndMakeVisible (morph);
            morph.setBounds (56, 100, 32, 142);
            morph.setValueAndRepaint (0.0f); // the lowest handle position, right over the title

            wobble.setup (4, &delegate, pack, 2, "WOBBLE");
            wobble.value = 0.3f;
            root.addAndMakeVisible (wobble);
            wobble.placeAt (120.0f, 139.0f);

            grit.setup (5, 6, &delegate, pack, "NOISE", "GRAIN");
            grit.labelStyle = title;
            grit.label = "GRIT";
            grit.xValue = 0.15f;
            grit.yValue = 0.5f;
            root.addAndMakeVisible (grit);
            grit.setBounds (225, 56, 206, 246);

            attack.setup (9, &delegate, pack, LabelPosition::left, "ATTACK", true);
            release.setup (10, &delegate, pack, LabelPosition::left, "RELEASE", true);
            attack.value = 0.2f;
            release.value = 0.6f;
            root.addAndMakeVisible (attack);
            root.addAndMakeVisible (release);
            attack.setBounds (481, 63, 174, 32);
            release.setBounds (481, 103, 174, 32);

            attackVel.setup (12, &delegate, pack, "VEL MOD", LabelPosition::left);
            root.addAndMakeVisible (attackVel);
            attackVel.placeAt (632, 49);

            // Added before the two knobs and the checkbox that sit on it, as siblings paint in the
            // order they are added. Added later, the plate would cover them.
            filterPlate.setup (pack);
            filterPlate.setImageAndLabel ({}, "LP FILTER", title);
            root.addAndMakeVisible (filterPlate);
            filterPlate.setBounds (461, 183, 166, 119);

            freq.setup (7, &delegate, pack, 2, "FREQ");
            {
                LabelStyle plain (0xff4a4a4a, 24.0f, loadFont (pack, "fonts/overpass-regular.ttf"), LabelPosition::below);
                freq.labelStyle = plain;
            }
            freq.value = 0.8f;
            root.addAndMakeVisible (freq);
            freq.placeAt (480.0f, 206.0f);

            reso.setup (8, &delegate, pack, 1, "RESO");
            reso.value = 0.1f;
            root.addAndMakeVisible (reso);
            reso.placeAt (560.0f, 222.0f);

            filterVel.setup (13, &delegate, pack, "VEL MOD", LabelPosition::right);
            filterVel.setValueAndRepaint (1.0f);
            root.addAndMakeVisible (filterVel);
            filterVel.placeAt (544, 198);

            // The axes take parameters 15 and 11, so a pad's two indices need not be neighbours.
            // The x value of 1 below puts the handle at its right-hand limit.
            chorus.setup (15, 11, &delegate, pack, "FREQ", "LEVEL");
            chorus.labelStyle = title;
            chorus.label = "CHORUS";
            chorus.xValue = 1.0f;
            chorus.yValue = 0.5f;
            root.addAndMakeVisible (chorus);
            chorus.setBounds (657, 56, 206, 246);

            volume.setup (0, &delegate, pack, 2, "VOLUME");
            volume.value = 0.75f;
            root.addAndMakeVisible (volume);
            volume.placeAt (912.0f, 217.0f);

            volumeVel.setup (14, &delegate, pack, "VEL MOD", LabelPosition::left);
            root.addAndMakeVisible (volumeVel);
            volumeVel.placeAt (936, 193);
        }

        // As in Scene, the delegate and root come first so that they outlive the widgets below
        // them.
        RecordingDelegate delegate;
        juce::Component root;
        LumeraRadioButtons waveA, waveB;
        LumeraSlider morph;
        LumeraKnob wobble;
        LumeraXYPad grit;
        LumeraSlider attack, release;
        LumeraCheckbox attackVel;
        LumeraPlate filterPlate;
        LumeraKnob freq, reso;
        LumeraCheckbox filterVel;
        LumeraXYPad chorus;
        LumeraKnob volume;
        LumeraCheckbox volumeVel;
    };
}

TEST (WidgetSnapshots, ProductFullLayout)
{
    auto pack = productPack();
    if (pack == nullptr || ! pack->isOpen())
        GTEST_SKIP() << "the build has not made the asset pack";

    FullLayout layout (*pack);
    // Written before the check, so the picture is there to look at even when the check fails.
    saveSnapshot (renderScene (layout.root), "layout_full_product_pack");

    // The wave groups fill the bounds the layout gives them: two rows of three.
    EXPECT_EQ (layout.waveA.entries[5].button.getBounds().getBottomRight(), juce::Point<int> (80, 52));
}
