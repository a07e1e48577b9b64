/*
 * One list passes through all four families, so their call order fixes the images' order.
 */
#include "Artwork.h"

ArtworkList drawArtwork (const ArtworkFonts& fonts)
{
    ArtworkList images;
    drawFaceArtwork (images, fonts);
    drawButtonArtwork (images, fonts);
    drawControlArtwork (images, fonts);
    drawIndicatorArtwork (images, fonts);
    return images;
}
