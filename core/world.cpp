// The world state (core/world.h).
#include "core/world.h"

int32_t gBlock;
int32_t gRegion;
int32_t gEntrySide;

int32_t gTransitionKind;
int32_t gTargetBlock;
int32_t gTargetRegion;

// Only gTransitionKind changes on every call. For any other kind, the target block and entry side
// keep their last values. A call such as RequestTransition(TRANSITION_TOWN) also keeps the target
// region, because region defaults to -1.
void RequestTransition(int32_t kind, int32_t block, int32_t side, int32_t region) {
  gTransitionKind = kind;
  if (kind == TRANSITION_BLOCK) {
    gTargetBlock = block;
    gEntrySide = side;
  }
  if (region >= 0) gTargetRegion = region;
}

int32_t gStageFrame;

int32_t gPauseOpen;
int32_t gPauseTab;
int32_t gPauseCursor;
int32_t gPauseSubCursor;

// Tab and both cursors are reset on every open, so the menu never reopens on the row where it was
// left.
void OpenPauseMenu() {
  gPauseOpen = 1;
  gPauseTab = 0;
  gPauseCursor = 0;
  gPauseSubCursor = 0;
}

int32_t gTownScene;
int32_t gTownFrame;

int32_t gBossSlot;
int32_t gBossPhase;
int32_t gRageGauge;
int32_t gRageMode;

int32_t gItemUseFrame;
int32_t gSwordRelease;

int32_t gGrabSequence;
int32_t gBarrageSequence;
int32_t gFinisherSequence;
