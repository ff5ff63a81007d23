// The built-in bitmap font: 5 x 7 glyphs of printable ASCII, for text that
// must be readable without any system font.
#pragma once

#include <cstdint>

enum { BITMAP_GLYPH_WIDTH = 5, BITMAP_GLYPH_HEIGHT = 7 };

// The glyph's five columns, bit 0 at the top; a filled box for any byte
// that is not printable ASCII.
const uint8_t* BitmapGlyph(char c);
