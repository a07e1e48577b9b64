/*
 * Opens the bytes with a FreeType instance of its own, inspects face 0 and closes everything
 * before answering.
 */
#include "AssetTypefaceCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

bool isUsableTypeface (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > 0x7fffffff)
        return false;

    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) != 0)
        return false;

    bool usable = false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0)
    {
        // The character maps belong to the face, so they are inspected before it is closed.
        usable = face->num_charmaps > 0 && face->charmaps != nullptr && face->charmaps[0] != nullptr;
        FT_Done_Face (face);
    }
    FT_Done_FreeType (library);
    return usable;
}
