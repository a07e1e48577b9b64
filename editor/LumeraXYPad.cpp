/*
 * Turns mouse drags on a rectangle into two parameter values and shows them as a handle at the
 * crossing of two dashed lines. setup binds the two parameters and loads the images and font.
 * After that, values arrive from two sides: mouseDrag computes them and reports them to the
 * delegate, while syncFromDelegate fetches them and stores them through setValueForParameter. Both
 * sides meet in xValue and yValue, from which getHandleBounds derives the position that paint
 * uses. paintDecoration draws the panel and axis labels separately, so moving the handle does not
 * redraw them.
 */
#include "LumeraXYPad.h"

#include "AssetPack.h"
#include "DragTravel.h"
#include "WidgetMath.h"

// Holds a default font until setup has an asset pack to load the real one from.
LumeraXYPad::LumeraXYPad()
    : axisLabelStyle (0xff020202, 18.0f, juce::Font(), LabelPosition::below)
{
}

void LumeraXYPad::setup (int xParameterIndex, int yParameterIndex, QMParameterDelegate* delegate,
                         AssetPack& pack, juce::String xLabel, juce::String yLabel)
{
    parameterIndex = twoAxisIndex;

    axisLabelStyle = LabelStyle (0xff4a4a4a, 24.0f, loadFont (pack, "fonts/overpass-regular.ttf"), LabelPosition::below);
    axisLabelStyle.offsetX = 0.0f;
    axisLabelStyle.offsetY = 0.0f;

    pressed = false;
    setParameterDelegate (delegate);

    // The starting values are read without reporting a change back; with no delegate both axes
    // start at 0.
    xValue = delegate != nullptr ? delegate->getParameterValue (xParameterIndex) : 0.0f;
    yValue = delegate != nullptr ? delegate->getParameterValue (yParameterIndex) : 0.0f;
    xParameter = xParameterIndex;
    yParameter = yParameterIndex;
    xAxisLabel = xLabel;
    yAxisLabel = yLabel;

    activeImage = loadImage (pack, "xy_active.png");
    defaultImage = loadImage (pack, "xy_default.png");
    // Images are drawn at half their pixel size, so a 48 pixel image gives a 24 wide handle. The
    // active image sets the size for both states, and the default image is stretched into the same
    // bounds.
    handleWidth = activeImage.isValid() ? (float) activeImage.getWidth() * 0.5f : 0.0f;
    handleHeight = activeImage.isValid() ? (float) activeImage.getHeight() * 0.5f : 0.0f;

    plate.setup (pack);
}

void LumeraXYPad::mouseEnter (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
    {
        parameterDelegate->parameterHoverStarted (this, xParameter);
        parameterDelegate->parameterHoverStarted (this, yParameter);
    }
    repaint();
}

void LumeraXYPad::mouseExit (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
    {
        parameterDelegate->parameterHoverEnded (this, xParameter);
        parameterDelegate->parameterHoverEnded (this, yParameter);
    }
    repaint();
}

void LumeraXYPad::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    pressed = true;
    lastMousePosition = DragTravel::pressPosition (e);
    if (parameterDelegate != nullptr)
    {
        parameterDelegate->parameterGestureStarted (this, xParameter);
        parameterDelegate->parameterGestureStarted (this, yParameter);
    }
}

void LumeraXYPad::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto travel = DragTravel::take (lastMousePosition, e);
    float dx = travel.x;
    float dy = travel.y;
    // Alt gives fine control: on a pad 200 wide, a 50 pixel drag changes x by 0.025 instead of
    // 0.25.
    if (e.mods.isAltDown())
    {
        dx *= 0.1f;
        dy *= 0.1f;
    }

    // A pad without area has no travel to measure the drag against: it changes nothing.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;

    // Screen y grows downwards but the value grows upwards, hence the minus: 20 pixels up on a pad
    // 200 high takes 0.5 to 0.6. A stored value that is not finite restarts from 0, as it would
    // otherwise spoil every later sum.
    yValue = WidgetMath::finiteOrZero (yValue) - dy / h;
    xValue = WidgetMath::finiteOrZero (xValue) + dx / w;
    xValue = WidgetMath::clampUnit (xValue);
    yValue = WidgetMath::clampUnit (yValue);

    if (parameterDelegate != nullptr)
    {
        // Both axes are reported on each drag, even when just one of them moved.
        parameterDelegate->parameterValueChanged (this, xParameter, xValue);
        parameterDelegate->parameterValueChanged (this, yParameter, yValue);
    }
    repaint();
}

void LumeraXYPad::mouseUp (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    pressed = false;
    if (parameterDelegate != nullptr)
    {
        parameterDelegate->parameterGestureEnded (this, xParameter);
        parameterDelegate->parameterGestureEnded (this, yParameter);
    }
}

juce::Rectangle<float> LumeraXYPad::getHandleBounds() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const float x = WidgetMath::finiteOrZero (xValue);
    const float y = WidgetMath::finiteOrZero (yValue);

    // The handle keeps 8 pixels from each edge. With a width of 200 and a handle of 24 the travel
    // is 160, so x runs from 8 to 168 and the right edge stops at 192. y is flipped so that 1 lies
    // at the top.
    return { (w - handleWidth - 16.0f) * x + 8.0f, (1.0f - y) * (h - handleHeight - 16.0f) + 8.0f,
             handleWidth, handleHeight };
}

void LumeraXYPad::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto handle = getHandleBounds();
    const float centreX = handle.getX() + handleWidth / 2.0f;
    const float centreY = handle.getY() + handleHeight / 2.0f;

    static const float dashes[] = { 3.0f, 3.0f };
    g.setColour (juce::Colour (0x78868a8d));
    g.drawDashedLine ({ centreX, handleHeight / 2.0f, centreX, h - handleHeight / 2.0f }, dashes, 2, 1.0f);
    g.drawDashedLine ({ handleWidth / 2.0f, centreY, w - handleWidth / 2.0f, centreY }, dashes, 2, 1.0f);

    // The line colour is translucent and its alpha would carry over to the image, so full opacity
    // is restored first.
    g.setOpacity (1.0f);
    const auto& handleImage = pressed ? activeImage : defaultImage;
    if (handleImage.isValid())
        g.drawImage (handleImage, handle, juce::RectanglePlacement::stretchToFit);
}

void LumeraXYPad::setValueForParameter (int index, float newValue)
{
    if (index == xParameter)
    {
        xValue = newValue;
        repaint();
    }
    // Tested separately rather than as an else, so one parameter bound to both axes updates both.
    // The value is stored unclamped.
    if (index == yParameter)
    {
        yValue = newValue;
        repaint();
    }
}

bool LumeraXYPad::syncFromDelegate (bool notify)
{
    if (parameterDelegate == nullptr)
        return false;

    bool changed = false;
    for (const int axis : { xParameter, yParameter })
    {
        const float stored = axis == xParameter ? xValue : yValue;
        const float v = parameterDelegate->getParameterValue (axis);
        if (v != stored)
        {
            // The new value is stored before the delegate is told, so the pad already holds it
            // during the callback.
            setValueForParameter (axis, v);
            if (notify)
                parameterDelegate->parameterValueChanged (this, axis, v);
            changed = true;
        }
    }
    return changed;
}

void LumeraXYPad::paintDecoration (juce::Graphics& g, juce::Rectangle<float> r, juce::Point<float> offset)
{
    plate.paintImage (g, r, offset);

    g.setFont (axisLabelStyle.font);
    g.setColour (juce::Colour (axisLabelStyle.colour));

    // The box is inset by 16 at top and bottom, which puts the text 16 above the panel's lower
    // edge; the jmax keeps a panel lower than 32 from giving a negative height.
    g.drawText (xAxisLabel,
                juce::Rectangle<float> (r.getX(), r.getY() + 16.0f, r.getWidth(), juce::jmax (0.0f, r.getHeight() - 32.0f)),
                juce::Justification::centredBottom, true);

    // The y label is turned into an outline because it has to be rotated as a shape.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (axisLabelStyle.font, yAxisLabel, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    if (path.isEmpty())
        return;

    const auto bounds = path.getBounds();
    const auto centre = bounds.getCentre();
    const float halfWidth = bounds.getWidth() / 2.0f;
    // A quarter turn anticlockwise about the text's own centre makes it read upwards. The line was
    // laid out from x = 0, so its centre lies near halfWidth; subtracting that puts the centre
    // about 27 from the panel's left edge, whatever the text's length.
    path.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y)
                             .translated (r.getX() + 27.0f - halfWidth, r.getY() + r.getHeight() / 2.0f));
    g.fillPath (path);
}
