// Text drawing: not yet built; fonts are refused and nothing is drawn.
#include "platform/text.h"
#include "platform/video_internal.h"

int CreateFontToHandle(const char*, int, int, int, int, int, int) { return -1; }
int GfxDeleteFont(int) { return 0; }
int GfxDrawText(int, int, const char*, unsigned int, int, unsigned int, int) { return 0; }
int GfxMeasureText(const char*, int, int) { return 0; }
