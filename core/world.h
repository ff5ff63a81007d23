// The world state: where the heroine is (block, region, the side she came
// in by), the transition asked for, the stage's frame count, the pause menu
// and the town scene over the stage, the boss of the arena and its phase,
// the items and sword release under way, and the scripted sequences. The
// core's tick and drawing read it; combat, stage and front end write it.
#pragma once

#include <cstdint>

enum { BLOCK_COUNT = 32, REGION_COUNT = 8 };
enum { ENTRY_LEFT = 0, ENTRY_RIGHT = 1 };

extern int32_t gBlock;
extern int32_t gRegion;
extern int32_t gEntrySide;

// The transition a block exit or an item asks for: kind, target block and
// region; the fade that follows carries it out.
enum {
  TRANSITION_MAP = 0,
  TRANSITION_TOWN = 1,
  TRANSITION_BLOCK = 2,
  TRANSITION_ENDING = 4,
};
extern int32_t gTransitionKind;
extern int32_t gTargetBlock;
extern int32_t gTargetRegion;
// Asks for a transition of `kind`. Only a block transition names the block
// and the side to enter it by; a region of 0 or more becomes the target
// region, a negative one keeps it.
void RequestTransition(int32_t kind, int32_t block = 0, int32_t side = ENTRY_LEFT, int32_t region = -1);

extern int32_t gStageFrame;

// The pause menu: open, and the tab and cursors it opens on.
extern int32_t gPauseOpen;
extern int32_t gPauseTab;
extern int32_t gPauseCursor;
extern int32_t gPauseSubCursor;
// Opens the pause menu on its first tab and row.
void OpenPauseMenu();

// The town's sub-scene, which the stage and the title hand frames to with
// gScene = SCENE_TOWN, and its frame count.
enum {
  TOWN_SHOP = 1,
  TOWN_BOSS_TALK = 2,
  TOWN_HOUSE_ROOMS = 3,
  TOWN_HOME_EVENT = 4,
  TOWN_TIPS_1 = 1007,
  TOWN_TIPS_2 = 1008,
  TOWN_RETREAT_TALK = 1016,
};
extern int32_t gTownScene;
extern int32_t gTownFrame;

// The boss of the arena: its slot, its phase, and the rage gauge.
enum { BOSS_PHASE_NONE = 0, BOSS_PHASE_TALK = 1, BOSS_PHASE_INTRO = 2, BOSS_PHASE_FIGHT = 3 };
extern int32_t gBossSlot;
extern int32_t gBossPhase;
extern int32_t gRageGauge;
extern int32_t gRageMode;

// The item use under way (frame 1 on; 0 for none) and the sword release.
extern int32_t gItemUseFrame;
extern int32_t gSwordRelease;

// The scripted stage sequences: the boss grab, the final boss's barrage and
// the sword-release finisher.
extern int32_t gGrabSequence;
extern int32_t gBarrageSequence;
extern int32_t gFinisherSequence;
