// Text with system fonts. Strings are code page 932 (Shift-JIS) bytes.
#pragma once

enum {
  FONT_TYPE_NORMAL = 0,
  FONT_TYPE_EDGE = 1,
  FONT_TYPE_ANTIALIAS = 2,
  FONT_TYPE_ANTIALIAS_EDGE = 3,
};

// face: nullptr for the default face. size, thickness, edgeSize or charSet
// of -1 mean the default. A font handle, or -1.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic);
int GfxDeleteFont(int font);
int GfxDrawText(int x, int y, const char* text, unsigned int color, int font,
                unsigned int edgeColor = 0, int vertical = 0);
// Drawn width in pixels of the first byteLength bytes.
int GfxMeasureText(const char* text, int byteLength, int font);
