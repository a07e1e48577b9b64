// The editor base as Sivo's editor uses it: layouts by width, content rounding, tabs, meters, the
// parameter road as a host sees it, the value tooltip, shutdown mid-gesture, missing assets.
#include "EditorTestSupport.h"

#include "QMSlider.h"

namespace
{
// Sivo's editor with the base's protected settings open to the tests.
struct OpenEditor : SivoAudioProcessorEditor
{
    using SivoAudioProcessorEditor::SivoAudioProcessorEditor;
    using LumeraEditor::showTitle;
    using LumeraEditor::titleImage;
};

// A product of the base with one page and no tabs.
struct PagesWithoutTabsEditor : LumeraEditor
{
    explicit PagesWithoutTabsEditor (LumeraAudioProcessor& p) : LumeraEditor (p, "appdata/Assets.qma")
    {
        content.addChildComponent (page); // hidden on purpose
        // Called from this constructor rather than the base's, so page already exists and virtual
        // calls made during the setup reach the overrides below.
        finishSetup (1024.0f, 335.0f);
    }
    ~PagesWithoutTabsEditor() override = default;

    juce::String getLongestParameterValueText (int) override { return "0.00%"; }
    // The two layouts give the page different widths, 100 and 50, so a test can tell from the
    // width alone which one ran last.
    void layoutFull() override { page.setBounds (0, 0, 100, 100); }
    void layoutCompact() override { page.setBounds (0, 0, 50, 50); }

    // Destroyed before the base class's members. A juce::Component removes itself from its parent
    // when destroyed, so content is not left with a dangling child.
    juce::Component page;
};

// Counts the pages' own visibility flags. Unlike isShowing(), isVisible() does not depend on the
// parents or a desktop window, so it works for an editor that is not on screen.
int visiblePages (SivoAudioProcessorEditor& e)
{
    return (e.morphPage.isVisible() ? 1 : 0) + (e.shapePage.isVisible() ? 1 : 0) + (e.fxPage.isVisible() ? 1 : 0);
}
} // namespace

TEST_F (EditorFixture, CreateEditorGivesSivosEditorOnTheInstalledPack)
{
    // The caller owns the editor that createEditor() returns; the cast below only borrows it.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
    auto* sivo = dynamic_cast<SivoAudioProcessorEditor*> (created.get());
    ASSERT_NE (sivo, nullptr);
    EXPECT_EQ (sivo->getWidth(), 1024);
    EXPECT_EQ (sivo->getHeight(), 335);
    // Images from the pack: the knobs are sized by theirs.
    EXPECT_GT (sivo->wobbleKnob.getWidth(), 0);
    EXPECT_TRUE (sivo->getBackground().getImage().isValid());
}

TEST_F (EditorFixture, LayoutFollowsTheWidth)
{
    // The switch lies between 1000 and 1001, and width alone decides it, as the height stays at
    // 335 throughout. Starting from the full layout, the rows alternate between compact and full,
    // so each resize has to change the layout rather than keep a correct one.
    struct Case { int width; bool compact; int contentWidth, contentHeight; bool tabBar; int pages; };
    const Case cases[] = { { 1000, true, 570, 177, true, 1 }, { 1001, false, 1024, 335, false, 3 },
                           { 570, true, 570, 177, true, 1 }, { 1024, false, 1024, 335, false, 3 } };
    auto& e = openEditor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        e.setSize (c.width, 335);
        EXPECT_EQ (e.isCompact(), c.compact);
        EXPECT_EQ (e.getContent().getWidth(), c.contentWidth);
        EXPECT_EQ (e.getContent().getHeight(), c.contentHeight);
        EXPECT_EQ (e.getDesignWidth(), (float) c.contentWidth);
        EXPECT_EQ (e.getTabs().isVisible(), c.tabBar);
        // The compact layout shows one page at a time behind the tabs; the full layout shows all
        // three at once.
        EXPECT_EQ (visiblePages (e), c.pages);
        // The composite is made at twice the layout's size.
        EXPECT_EQ (e.getBackground().getImage().getWidth(), 2 * c.contentWidth);
        // The pages fill the content in either layout.
        EXPECT_EQ (e.fxPage.getBounds(), e.getContent().getLocalBounds());
    }
}

TEST_F (EditorFixture, ContentEdgesAreRoundedHalvesToEven)
{
    // Each edge is rounded by itself and the size follows from the edges, so it can be a pixel off
    // the design. At 1025 x 336 the top 0.5 goes to 0 and the bottom 335.5 to 336, which makes 336
    // high. At 1000 x 300 the compact 177 is centred from 61.5 to 238.5, which round to 62 and
    // 238, leaving 176.
    struct Case { int w, h; juce::Rectangle<int> content; };
    const Case cases[] = { { 1024, 335, { 0, 0, 1024, 335 } }, { 1025, 336, { 0, 0, 1024, 336 } },
                           { 1100, 400, { 38, 32, 1024, 336 } }, { 1000, 300, { 215, 62, 570, 176 } } };
    auto& e = openEditor();
    for (const auto& c : cases)
    {
        e.setSize (c.w, c.h);
        EXPECT_EQ (e.getContent().getBounds(), c.content) << c.w << " x " << c.h;
    }
}

TEST_F (EditorFixture, TabClickLaysOutAgainAndBakesOnlyTheVisiblePage)
{
    auto& e = openEditor();
    // 570 wide gives the compact layout, the one in which tabs choose a page.
    e.setSize (570, 177);
    ASSERT_TRUE (e.morphPage.isVisible());

    // A point on the morph page's plate where the shape page bakes nothing.
    const juce::Point<int> plateOnly (2 * 300, 2 * 152);
    const auto before = e.getBackground().getImage().getPixelAt (plateOnly.x, plateOnly.y);

    auto* shapeButton = e.getTabs().entries[1].button.get();
    ASSERT_NE (shapeButton, nullptr);
    MouseDriver (*shapeButton).click ({ 4.0f, 4.0f });

    EXPECT_EQ (e.getTabs().selectedTab, 1);
    EXPECT_FALSE (e.morphPage.isVisible());
    EXPECT_TRUE (e.shapePage.isVisible());
    EXPECT_FALSE (e.fxPage.isVisible());
    // The layout ran again: the shape page's controls sit at their compact places.
    EXPECT_EQ (e.gritPad.getWidth(), 230);

    const auto composite = e.getBackground().getImage();
    const auto after = composite.getPixelAt (plateOnly.x, plateOnly.y);
    EXPECT_NE (before.getARGB(), after.getARGB()) << "the morph plate is still baked";

    // There the composite shows the bare base image now.
    AssetPack pack { juce::File (SIVO_ASSET_PACK_FILE) };
    // Scaled to the composite's size so that the same coordinates mean the same place in both
    // images.
    const auto base = loadImage (pack, "sivo/bg.png").rescaled (composite.getWidth(), composite.getHeight());
    EXPECT_TRUE (near (after, base.getPixelAt (plateOnly.x, plateOnly.y), 12));
}

TEST_F (EditorFixture, MetersRiseAtOnceAndFallOneDecibelATick)
{
    auto& e = openEditor();
    // Stops the real timer so that a tick happens only when the test calls timerCallback(); a
    // stray one would clear the peaks or lower the level in between.
    e.stopTimer();
    auto& left = e.getMeters().leftMeter;
    auto& right = e.getMeters().rightMeter;
    EXPECT_EQ (left.level, -100.0f);

    // 20 × log10(0.00001) is -100 dB, exactly the floor. Zero has no finite decibel value and must
    // end at the same floor.
    processor->peakLeft = 0.00001f;
    processor->peakRight = 0.0f;
    e.timerCallback();
    EXPECT_EQ (left.level, -100.0f);
    EXPECT_EQ (right.level, -100.0f);

    // 1.0 is 0 dB and 0.1 is -20 dB. Both meters jump there from -100 in a single tick.
    processor->peakLeft = 1.0f;
    processor->peakRight = 0.1f;
    e.timerCallback();
    EXPECT_EQ (left.level, 0.0f);
    EXPECT_NEAR (right.level, -20.0f, 1e-4f);
    // Reading cleared both peaks.
    EXPECT_EQ (processor->peakLeft.load(), 0.0f);
    EXPECT_EQ (processor->peakRight.load(), 0.0f);

    // The peaks are now zero, so this tick shows the fall alone: 1 dB down from 0.
    e.timerCallback();
    EXPECT_EQ (left.level, -1.0f);
    // 99 more ticks, from -1 down to -100. The extra tick afterwards would give -101 without the
    // floor.
    for (int tick = 2; tick <= 100; ++tick)
        e.timerCallback();
    EXPECT_EQ (left.level, -100.0f);
    e.timerCallback();
    EXPECT_EQ (left.level, -100.0f) << "the level stays at the floor";
}

TEST_F (EditorFixture, GestureReachesTheHostInOrderWithTheTooltipFilledByTheFirstValue)
{
    auto& e = openEditor();
    HostRecorder host (*processor);
    auto* tooltip = e.getValueTooltip();
    ASSERT_NE (tooltip, nullptr);

    MouseDriver mouse (e.attackSlider);
    const auto handle = e.attackSlider.getHandleBounds().getCentre();
    mouse.press (handle);
    // The press opens the gesture but sends no value, which is why the tooltip still has no text
    // below.
    EXPECT_EQ (host.events, (Strings { "begin 9" }));
    EXPECT_TRUE (tooltip->shown);
    EXPECT_TRUE (tooltip->text.isEmpty()) << "an empty box until the first value";
    EXPECT_EQ (tooltip->getParentComponent(), &e.getContent());
    // Centred above the slider, 2 pixels away.
    EXPECT_EQ (tooltip->getBottom(), e.attackSlider.getY() - 2);
    // One pixel of tolerance, because centres of whole-pixel bounds are rounded.
    EXPECT_NEAR (tooltip->getBounds().getCentreX(), e.attackSlider.getBounds().getCentreX(), 1);

    mouse.drag (handle + juce::Point<float> (20.0f, 0.0f));
    EXPECT_EQ (tooltip->text, e.getParameterValueText (9, parameter (9).getValue()));
    EXPECT_TRUE (tooltip->text.endsWith ("ms") || tooltip->text.endsWith (" s"));
    mouse.drag (handle + juce::Point<float> (40.0f, 0.0f));
    // Releases where the last drag ended. The event list below holds just two values, one for each
    // drag, so neither the press nor the release may add another.
    mouse.release (handle + juce::Point<float> (40.0f, 0.0f));

    EXPECT_EQ (host.events, (Strings { "begin 9", "value 9", "value 9", "end 9" }));
    EXPECT_FALSE (tooltip->shown);
    EXPECT_FLOAT_EQ (parameter (9).getValue(), e.attackSlider.getValue());
}

TEST_F (EditorFixture, WidgetsWithoutAHostParameterChangeNothing)
{
    auto& e = openEditor();
    HostRecorder host (*processor);

    // One index below the valid range 0 to 15, the first one above it and one far beyond.
    for (const int index : { -1, 16, 1000 })
    {
        SCOPED_TRACE (index);
        // A new slider for each index. It removes itself from the content when it goes out of
        // scope at the end of the pass.
        QMSlider unbound;
        unbound.setParameterIndex (index);
        unbound.setParameterDelegate (&e);
        // The handle's size is set by hand, so that the slider has one to press without the
        // editor's own setup.
        unbound.handleHeight = 10.0f;
        unbound.handleWidth = 10.0f;
        e.getContent().addAndMakeVisible (unbound);
        unbound.setBounds (10, 10, 100, 20);

        MouseDriver mouse (unbound);
        mouse.press ({ 50.0f, 10.0f });
        mouse.drag ({ 80.0f, 10.0f });
        mouse.release ({ 80.0f, 10.0f });
        mouse.doubleClick ({ 50.0f, 10.0f });

        // Checked after the whole sequence: neither the drag nor the double-click may send a
        // begin, a value or an end.
        EXPECT_TRUE (host.events.empty());
        EXPECT_FALSE (e.getValueTooltip()->shown) << "no tooltip either";
        // The lookups must also accept these indices and answer with zero or an empty string
        // instead of reading outside the parameters.
        EXPECT_EQ (e.getParameterValue (index), 0.0f);
        EXPECT_EQ (e.getParameterDefaultValue (index), 0.0f);
        EXPECT_EQ (e.getParameterText (index), juce::String());
    }
}

TEST_F (EditorFixture, ClosingMidDragEndsEveryGestureItBegan)
{
    openEditor();
    HostRecorder host (*processor);

    MouseDriver slider (editor->attackSlider);
    slider.press (editor->attackSlider.getHandleBounds().getCentre());
    // The pad controls two parameters, 5 and 6, so this one press leaves two gestures open.
    MouseDriver pad (editor->gritPad);
    pad.press ({ 100.0f, 100.0f });
    pad.drag ({ 110.0f, 90.0f });
    // A gesture already finished is not ended twice.
    MouseDriver knob (editor->volumeKnob);
    knob.press ({ 10.0f, 10.0f });
    knob.release ({ 10.0f, 10.0f });
    // Drops everything recorded so far, including the knob's own end, so that only what the
    // closing sends is compared.
    host.events.clear();

    // Destroys the editor with the slider and the pad still pressed, while the processor and the
    // recorder are alive to receive the ends.
    editor.reset();

    auto ends = host.events;
    // Sorted so that the test does not depend on the order in which the controls end their
    // gestures. Duplicates survive sorting, so a gesture ended twice would still fail.
    std::sort (ends.begin(), ends.end());
    EXPECT_EQ (ends, (Strings { "end 5", "end 6", "end 9" }));
}

TEST_F (EditorFixture, StateLoadFromTheHostMovesEveryControl)
{
    auto& e = openEditor();

    juce::MemoryBlock state;
    // A saved state serves as the template: the first 64 bytes are overwritten in place as 16
    // floats, and anything after them stays as saved.
    processor->getStateInformation (state);
    ASSERT_GE (state.getSize(), 64u);
    auto* values = static_cast<float*> (state.getData());
    for (int i = 0; i < 16; ++i)
        values[i] = 0.05f + 0.055f * (float) i; // differs from every default
    // Parameters 12 to 14 belong to the on/off velocity checkboxes, so they get exact ends of the
    // range instead of the values from the loop, which run from 0.05 to 0.875.
    values[12] = 1.0f;
    values[13] = 1.0f;
    values[14] = 0.0f;
    // The top of the range must select the last position checked below, entry 5 of the wave
    // buttons.
    values[1] = 1.0f;
    processor->setStateInformation (state.getData(), (int) state.getSize());
    // Runs before the controls are read, so that updates waiting as messages have arrived by then.
    processor->dispatchPendingMessages();

    for (auto* control : controls())
    {
        // A pad shows two parameters, so it is compared by its x and y values and skips the
        // single-value check below.
        if (auto* pad = dynamic_cast<LumeraXYPad*> (control))
        {
            EXPECT_FLOAT_EQ (pad->xValue, values[pad->xParameter]);
            EXPECT_FLOAT_EQ (pad->yValue, values[pad->yParameter]);
            continue;
        }
        EXPECT_FLOAT_EQ (control->getValue(), values[control->getParameterIndex()]) << control->getParameterIndex();
    }
    EXPECT_TRUE (e.attackVelModCheckbox.switchButton.switchedOn);
    EXPECT_TRUE (e.filterVelModCheckbox.switchButton.switchedOn);
    EXPECT_FALSE (e.volumeVelModCheckbox.switchButton.switchedOn);
    EXPECT_TRUE (e.waveAButtons.entries[5].button.selected);
}

TEST_F (EditorFixture, TitleOnlyInTheFullLayout)
{
    // The fixture's editor pointer takes ownership on the next line; e stays as a typed view that
    // can reach the protected settings.
    auto* e = new OpenEditor (*processor);
    editor.reset (e);
    // With no title image the two composites would be equal for the wrong reason.
    ASSERT_TRUE (e->titleImage.isValid());

    auto compositeWith = [e] (bool title, int width)
    {
        e->showTitle = title;
        e->setSize (width, 335);
        // Needed because JUCE's setSize() does not call resized() when the size stays the same.
        // The second call at 1024 would otherwise return the composite made with the old
        // showTitle.
        e->resized();
        // A juce::Image shares its pixels when copied, so a real copy is taken to keep this
        // picture apart from later ones.
        return e->getBackground().getImage().createCopy();
    };

    const auto titleArea = juce::Rectangle<int> (0, 0, e->titleImage.getWidth(), e->titleImage.getHeight());
    const auto full = compositeWith (true, 1024);
    const auto fullWithout = compositeWith (false, 1024);
    EXPECT_FALSE (differingArea (full.getClippedImage (titleArea), fullWithout.getClippedImage (titleArea)).isEmpty());

    // Here the whole composite is compared, with a tolerance of 0, so the title setting must not
    // change a single pixel.
    const auto compact = compositeWith (true, 1000);
    const auto compactWithout = compositeWith (false, 1000);
    EXPECT_TRUE (differingArea (compact, compactWithout, 0).isEmpty()) << "no title in the compact layout";
}

TEST_F (EditorFixture, VersionTextOnTheBackground)
{
    auto& e = openEditor();
    EXPECT_EQ (LumeraEditor::getVersionText(), "v1.2.1");

    // Dark text in its strip at the bottom left of the composite, in both layouts.
    for (const int width : { 1024, 1000 })
    {
        e.setSize (width, 335);
        const auto composite = e.getBackground().getImage();
        const int h = composite.getHeight();
        // These are composite pixels: the strip starts 16 layout units from the left and covers
        // the lowest 14.
        const auto strip = composite.getClippedImage ({ 32, h - 28, 100, 28 });
        const auto text = boundsOfPixels (strip, [] (juce::Colour c) { return c.getBrightness() < 0.45f; });
        EXPECT_FALSE (text.isEmpty()) << width;
        // The strip is 100 pixels wide, so a dark background across all of it would pass the check
        // above but fail this one.
        EXPECT_LT (text.getWidth(), 80) << "a short text: " << width;
    }
}

TEST_F (EditorFixture, WithoutTabsPageVisibilityIsLeftAlone)
{
    PagesWithoutTabsEditor e (*processor);
    EXPECT_EQ (e.getTabs().getParentComponent(), nullptr);
    EXPECT_FALSE (e.page.isVisible());
    // The compact layout runs, as the width of 50 below shows, yet it leaves the hidden page
    // hidden. The second half checks the opposite: a page made visible stays so through the full
    // layout.
    e.setSize (900, 335);
    EXPECT_FALSE (e.page.isVisible());
    EXPECT_EQ (e.page.getWidth(), 50);
    e.page.setVisible (true);
    e.setSize (1024, 335);
    EXPECT_TRUE (e.page.isVisible());
}

TEST (EditorWithoutAssets, BuildsLaysOutAndPaintsItsFallbacks)
{
    for (const bool imagesOnly : { false, true })
    {
        SCOPED_TRACE (imagesOnly ? "pack without fonts" : "no pack");
        // Created anew in each pass, so the pack written for the second pass goes into a folder of
        // its own.
        TestDataFolder data;
        // Written before the processor and the editor are built, so the pack is in place when they
        // start.
        if (imagesOnly)
            writeImagePack (data.root.getChildFile ("appdata/Assets.qma"),
                            { { "checkbox_off.png", solidImage (32, 32, juce::Colours::black) },
                              { "knob_M_front.png", solidImage (80, 80, juce::Colours::black) } });

        SivoAudioProcessor processor;
        auto e = std::make_unique<SivoAudioProcessorEditor> (processor);
        EXPECT_EQ (e->getWidth(), 1024);
        const auto picture = paintEditor (*e);
        // No base image: the background's own colour.
        EXPECT_TRUE (near (picture.getPixelAt (300, 20), juce::Colour (0xffd3e6f2), 2));
        EXPECT_EQ (e->filterResoKnob.getWidth(), 0) << "sized by an image that is missing";
        // The 80-pixel image gives a knob 40 wide, since images are made at twice the layout's
        // size. The checkbox below is 32 wide in both passes, so its width does not come from an
        // image.
        EXPECT_EQ (e->wobbleKnob.getWidth(), imagesOnly ? 40 : 0);
        EXPECT_EQ (e->attackVelModCheckbox.getWidth(), 32);
        // The version text is drawn in the default font.
        const auto strip = e->getBackground().getImage().getClippedImage ({ 32, 2 * 335 - 28, 100, 28 });
        EXPECT_FALSE (boundsOfPixels (strip, [] (juce::Colour c) { return c.getBrightness() < 0.45f; }).isEmpty());

        e->setSize (900, 335);
        EXPECT_TRUE (e->getBackground().getImage().isValid());
        paintEditor (*e);
        // Pressed and not released, so the editor is destroyed in mid-gesture without its assets
        // as well.
        MouseDriver (e->attackSlider).press ({ 10.0f, 10.0f });
        e.reset();
    }
}
