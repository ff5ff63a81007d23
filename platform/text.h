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
// Top-left of the text (its edge included) at (x, y); '\n' starts a line
// below. vertical is ignored: text is always drawn across.
int GfxDrawText(int x, int y, const char* text, unsigned int color, int font,
                unsigned int edgeColor = 0, int vertical = 0);
// Drawn width in pixels (edge included) of the first byteLength bytes, never
// reading past the string's terminator.
int GfxMeasureText(const char* text, int byteLength, int font);
