/*
 * Sets up two LED bars with the same images and segment settings and places them side by side. The
 * bars share the four images, loaded once.
 */
#include "LumeraMeters.h"

#include "AssetPack.h"

void LumeraMeters::setup (AssetPack& pack)
{
    const auto green = loadImage (pack, "led_green.png");
    const auto yellow = loadImage (pack, "led_yellow.png");
    const auto red = loadImage (pack, "led_red.png");
    const auto off = loadImage (pack, "led_off.png");

    for (auto* meter : { &leftMeter, &rightMeter })
    {
        meter->ledImages[0] = green;
        meter->ledImages[1] = yellow;
        meter->ledImages[2] = red;
        meter->offImage = off;
        meter->segmentSize = 4.0f;
        meter->horizontal = false;
        meter->segmentCount = 30;
    }
    addAndMakeVisible (leftMeter);
    addAndMakeVisible (rightMeter);
}

void LumeraMeters::resized()
{
    const double w = getWidth(), h = getHeight();
    // Leaves two pixels between the bars. A width of 100 gives 0 to 49 and 51 to 100; at 101 the
    // last column stays empty.
    leftMeter.setBounds (0, 0, (int) (w * 0.5 - 1.0), (int) h);
    rightMeter.setBounds ((int) (w * 0.5 + 1.0), 0, (int) (w * 0.5 - 1.0), (int) h);
}
