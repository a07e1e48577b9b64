#pragma once

// The controls a drag moves, each with the value change a mouse travel makes on it.
#include "WidgetTestSupport.h"

#include "../support/PeerMouse.h"

#include "LumeraKnob.h"
#include "LumeraSlider.h"
#include "LumeraXYPad.h"

#include <cmath>

namespace dragsubjects
{
// The value a control shows, as (x, y): a knob or slider has only x.
using Values = juce::Point<float>;

struct Subject
{
    const char* name;
    juce::Rectangle<int> bounds;
    std::function<std::unique_ptr<QMParameterComponent> (RecordingDelegate&, AssetPack&)> make;
    std::function<Values (const QMParameterComponent&)> read;
    // The change one mouse travel makes on a control of the given size.
    std::function<Values (juce::Point<float> travel, juce::Rectangle<int> size)> change;
};

inline std::vector<Subject> subjects()
{
    const auto single = [] (const QMParameterComponent& c) { return Values (c.getValue(), 0.0f); };
    const auto along = [] (float length) { return juce::jmax (60.0f, length); };

    return {
        { "knob", { 100, 80, 48, 48 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto k = std::make_unique<QMImageKnob>();
              k->setParameterIndex (0);
              k->setParameterDelegate (&d);
              k->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (k));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (-t.y * 0.45f / along ((float) r.getHeight()), 0.0f); } },
        { "vertical slider", { 100, 80, 32, 142 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto s = std::make_unique<QMSlider>();
              s->setParameterIndex (3);
              s->setParameterDelegate (&d);
              s->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (s));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (-t.y / along ((float) r.getHeight()), 0.0f); } },
        { "horizontal slider", { 100, 80, 174, 32 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto s = std::make_unique<LumeraSlider>();
              s->horizontal = true;
              s->setParameterIndex (9);
              s->setParameterDelegate (&d);
              s->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (s));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (t.x / along ((float) r.getWidth()), 0.0f); } },
        { "XY pad", { 100, 80, 206, 246 },
          [] (RecordingDelegate& d, AssetPack& pack)
          {
              d.current[5] = 0.5f;
              d.current[6] = 0.5f;
              auto p = std::make_unique<LumeraXYPad>();
              p->setup (5, 6, &d, pack, "NOISE", "GRAIN");
              return std::unique_ptr<QMParameterComponent> (std::move (p));
          },
          [] (const QMParameterComponent& c)
          {
              const auto& pad = dynamic_cast<const LumeraXYPad&> (c);
              return Values (pad.xValue, pad.yValue);
          },
          [] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (t.x / (float) r.getWidth(), -t.y / (float) r.getHeight()); } },
    };
}

// A page of controls in a window, scaled as a host scales a plug-in's editor for its display:
// JUCE's VST3 wrapper gives the editor a scale transform inside the unscaled window it embeds, so
// the mouse arrives in whole window pixels that are fractions of the controls' own.
struct ScaledPage
{
    explicit ScaledPage (float scale)
    {
        window.setBounds (0, 0, (int) std::ceil (500.0f * scale), (int) std::ceil (420.0f * scale));
        page.setBounds (0, 0, 500, 420);
        page.setTransform (juce::AffineTransform::scale (scale));
        window.addAndMakeVisible (page);
    }

    // The whole window pixel nearest to the middle of the control.
    juce::Point<float> windowPixelAtCentreOf (juce::Component& control)
    {
        return window.getLocalPoint (&control, control.getLocalBounds().toFloat().getCentre()).roundToInt().toFloat();
    }

    // The mouse's travel between two window positions in the control's own pixels.
    juce::Point<float> travelIn (juce::Component& control, juce::Point<float> from, juce::Point<float> to)
    {
        return control.getLocalPoint (&window, to) - control.getLocalPoint (&window, from);
    }

    juce::Component window, page;
};

// A subject's control placed at its bounds on a scaled page, with a mouse through the window's
// peer and the press point at the control's centre.
struct PlacedSubject
{
    PlacedSubject (const Subject& s, float scale, AssetPack& pack)
        : scaled (scale), control (place (s, pack)), mouse (scaled.window), press (scaled.windowPixelAtCentreOf (*control))
    {
    }

    RecordingDelegate delegate;
    ScaledPage scaled;
    std::unique_ptr<QMParameterComponent> control;
    PeerMouse mouse;
    juce::Point<float> press;

private:
    std::unique_ptr<QMParameterComponent> place (const Subject& s, AssetPack& pack)
    {
        auto c = s.make (delegate, pack);
        scaled.page.addAndMakeVisible (*c);
        c->setBounds (s.bounds);
        return c;
    }
};
} // namespace dragsubjects
