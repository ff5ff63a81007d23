// A development screen inside the title scene: any block's background,
// pieces and colliders under a free camera, and a spawner of any effect
// kind. Nothing in the game leads to it.
#pragma once

#include "frontend/title.h"

enum { VIEWER_PIECES = 0, VIEWER_NO_PIECES = 1, VIEWER_COLLIDERS = 2 };

extern int32_t gViewerBlock;
extern int32_t gViewerRow;
extern int32_t gViewerEffectKind;
extern int32_t gViewerMode;
extern int32_t gViewerMark;

// The background, pieces and colliders of block b (the number is free:
// missing files leave their tables empty).
void ReloadViewerBlock(int32_t b);
