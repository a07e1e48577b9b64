/*
 * Checks how parameter widgets pull their values from a delegate, first one widget at a time and
 * then over a whole component tree. The delegate double supplies values by index and logs the
 * notifications it gets, while the widget double counts its repaints. Widgets start at 0 and a
 * sync repaints only on a changed value, so the tests give the delegate non-zero values: a repaint
 * count of 0 then shows that the walk did not reach a widget. The tree tests differ in what stops
 * the walk: an unbound index, a bound parent, a missing delegate or a component left out by the
 * caller.
 */
#include "QMParameterComponent.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace
{
struct RecordingDelegate : QMParameterDelegate
{
    std::map<int, float> values;
    std::vector<std::pair<int, float>> changes;

    // Looking the index up with count first keeps operator[] from inserting an entry. An index
    // with no entry reads as 0, which equals a new widget's value, so syncing it changes nothing.
    float getParameterValue (int index) override { return values.count (index) ? values[index] : 0.0f; }
    void parameterValueChanged (QMParameterComponent*, int index, float value) override { changes.push_back ({ index, value }); }
};

// Overriding the virtual setter counts the updates that pass through it. The call to the base must
// stay, since it stores the value that getValue returns.
struct CountingComponent : QMParameterComponent
{
    int repaints = 0;
    void setValueAndRepaint (float v) override
    {
        ++repaints;
        QMParameterComponent::setValueAndRepaint (v);
    }
};
} // namespace

TEST (QMParameterDelegate, Defaults)
{
    QMParameterDelegate d;
    EXPECT_EQ (d.getParameterName (7), "PAR7");
    // The index is appended without padding, so one and two digits both work: 7 gives PAR7 and 15
    // gives PAR15.
    EXPECT_EQ (d.getParameterName (15), "PAR15");
    EXPECT_EQ (d.getParameterText (3), "strVal");
    EXPECT_EQ (d.getParameterValue (3), 0.0f);
    EXPECT_EQ (d.getParameterDefaultValue (3), 0.0f);
}

TEST (QMParameterComponent, StartsUnboundAndStoresValues)
{
    CountingComponent c;
    EXPECT_EQ (c.getParameterIndex(), -1);
    EXPECT_EQ (c.getValue(), 0.0f);
    EXPECT_EQ (c.parameterDelegate, nullptr);

    // A plain setValue stores without passing through setValueAndRepaint, so the count of 1 at the
    // end comes from setValueForParameter alone.
    c.setValue (0.25f, false);
    EXPECT_EQ (c.getValue(), 0.25f);
    c.setValueForParameter (99, 0.75f); // the index is ignored
    EXPECT_EQ (c.getValueForParameter (5), 0.75f);
    EXPECT_EQ (c.repaints, 1);
}

TEST (QMParameterComponent, SyncTakesChangedValuesOnly)
{
    RecordingDelegate d;
    CountingComponent c;
    c.setParameterDelegate (&d);
    c.setParameterIndex (4);

    d.values[4] = 0.5f;
    EXPECT_TRUE (c.syncFromDelegate (true));
    EXPECT_EQ (c.getValue(), 0.5f);
    ASSERT_EQ (d.changes.size(), 1u);
    EXPECT_EQ (d.changes[0], std::make_pair (4, 0.5f));

    EXPECT_FALSE (c.syncFromDelegate (true)) << "equal value: no change, no repaint";
    EXPECT_EQ (c.repaints, 1);
    EXPECT_EQ (d.changes.size(), 1u);

    d.values[4] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (c.syncFromDelegate (false));
    EXPECT_TRUE (c.syncFromDelegate (false)) << "NaN never equals itself";
    // One repaint for 0.5, none for the equal value, then one for each of the two NaN syncs.
    EXPECT_EQ (c.repaints, 3);
    EXPECT_EQ (d.changes.size(), 1u) << "no notification without notifyDelegate";
}

TEST (SyncParameterComponents, WalksTheTreeSkippingUnboundSubtrees)
{
    RecordingDelegate d;
    d.values = { { 1, 0.1f }, { 2, 0.2f }, { 3, 0.3f }, { 4, 0.4f } };

    juce::Component root, page, hiddenPage;
    CountingComponent top, nested, unbound, insideUnbound, insideBound, hidden;
    // The unbound widget gets the delegate too, which leaves its index of -1 as the only reason to
    // skip it.
    for (auto* c : { &top, &nested, &unbound, &insideUnbound, &insideBound, &hidden })
        c->setParameterDelegate (&d);
    top.setParameterIndex (1);
    nested.setParameterIndex (2);
    insideUnbound.setParameterIndex (3);
    insideBound.setParameterIndex (4);
    // Shares index 4 with insideBound, so the same 0.4 is on offer to both and only their place in
    // the tree decides who takes it.
    hidden.setParameterIndex (4);

    root.addAndMakeVisible (top);
    root.addAndMakeVisible (page);
    // A plain component such as page has no parameter and is walked through, unlike a parameter
    // widget without an index, which closes off its subtree.
    page.addAndMakeVisible (nested);
    page.addAndMakeVisible (unbound);
    unbound.addAndMakeVisible (insideUnbound);
    top.addAndMakeVisible (insideBound);
    root.addChildComponent (hiddenPage); // not visible
    hiddenPage.addAndMakeVisible (hidden);

    syncParameterComponents (root);

    // Exact comparison holds even for 0.1f because the values are copied and never computed.
    EXPECT_EQ (top.getValue(), 0.1f);
    EXPECT_EQ (nested.getValue(), 0.2f);
    EXPECT_EQ (hidden.getValue(), 0.4f) << "hidden pages are synchronised too";
    EXPECT_EQ (unbound.repaints, 0) << "index -1 is skipped";
    EXPECT_EQ (insideUnbound.repaints, 0) << "and so is everything inside it";
    EXPECT_EQ (insideBound.repaints, 0) << "a parameter widget's children are never visited";
    EXPECT_TRUE (d.changes.empty()) << "nobody is told on this road";
}

TEST (SyncParameterComponents, ComponentWithoutDelegateIsLeftAlone)
{
    juce::Component root;
    CountingComponent c;
    // With a valid index set, the missing delegate is all that keeps this widget from being
    // synchronised.
    c.setParameterIndex (0);
    root.addAndMakeVisible (c);
    syncParameterComponents (root);
    EXPECT_EQ (c.repaints, 0);
}

TEST (SyncParameterComponents, ALeftOutSubtreeIsNotWalkedAndEverythingElseIs)
{
    RecordingDelegate d;
    d.values = { { 1, 0.1f }, { 2, 0.2f }, { 3, 0.3f } };

    juce::Component root, page, leftOut, insideLeftOut;
    CountingComponent before, after, deep, bound;
    for (auto* c : { &before, &after, &deep, &bound })
        c->setParameterDelegate (&d);
    before.setParameterIndex (1);
    after.setParameterIndex (2);
    deep.setParameterIndex (3);
    bound.setParameterIndex (3);

    root.addAndMakeVisible (before);
    root.addAndMakeVisible (leftOut);
    leftOut.addAndMakeVisible (insideLeftOut);
    insideLeftOut.addAndMakeVisible (deep);
    root.addAndMakeVisible (page);
    // Comes after leftOut in root's child order, so a walk that ended at the left-out component
    // instead of passing over it would leave this widget at 0.
    page.addAndMakeVisible (after);

    syncParameterComponents (root, &leftOut);
    EXPECT_EQ (before.getValue(), 0.1f);
    EXPECT_EQ (after.getValue(), 0.2f) << "siblings after the left-out subtree are walked";
    EXPECT_EQ (deep.repaints, 0) << "nothing below the left-out component is visited";

    // Left out wherever it lies in the tree, and a bound widget itself can be left out.
    leftOut.removeChildComponent (&insideLeftOut);
    // The component to leave out now sits below page, which is itself walked, so the exclusion has
    // to hold deeper than root's direct children.
    page.addAndMakeVisible (insideLeftOut);
    page.addAndMakeVisible (bound);
    syncParameterComponents (root, &insideLeftOut);
    EXPECT_EQ (deep.repaints, 0);
    EXPECT_EQ (bound.getValue(), 0.3f);
    syncParameterComponents (root, &bound);
    EXPECT_EQ (bound.repaints, 1);

    syncParameterComponents (root, nullptr);
    EXPECT_EQ (deep.getValue(), 0.3f) << "with nothing left out the whole tree is walked";
}
