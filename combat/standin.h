// Names of the object engine, the stage scene, items, sequences, bosses,
// enemies and trophies that the combat code calls. They are declared here
// until their own systems land; standin.cpp holds their temporary bodies.
#pragma once

#include <cstdint>

#include "core/game.h"

// Object pool and the small object operations.
extern int32_t gLiveBound;
extern int32_t gFreeze;
extern float gFacingSign;
void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred);
void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2);
void CountLiveObjects();
float GetFacingSign(int32_t slot);
int32_t FacePlayer(int32_t slot);
void PlaceBoxX(int32_t anchor, int32_t width, int32_t target, int32_t offsetX);
void PlaceBoxY(int32_t anchor, int32_t height, int32_t target, int32_t offsetY);
int32_t ObjectsOverlap(int32_t a, int32_t b);
void SetAnimation(int32_t slot, int32_t anim);
void SetState(int32_t slot, int32_t state);
void ScaleVelocity(int32_t slot, double factor);
void SetVelocityByAngle(int32_t degrees, float speed, int32_t slot);
int32_t RadiansToDegrees(double r);
double DegreesToDrawAngle(int32_t d);

// Camera, zoom and block.
extern float gCameraX;
extern float gCameraY;
extern float gPrevCameraX;
extern float gPrevCameraY;
extern float gZoomCenterX;
extern float gZoomCenterY;
extern int32_t gBlock;
extern int32_t gRegion;
extern int32_t gInputLock;
extern int32_t gTransitionKind;
enum { TRANSITION_MAP = 0, TRANSITION_TOWN = 1, TRANSITION_BLOCK = 2, TRANSITION_ENDING = 4 };

// Stage scene and its overlays.
extern int32_t gStageFrame;
extern int32_t gTownScene;
extern int32_t gHealActive;
extern int32_t gHealRemaining;
extern int32_t gGameOver;
extern int32_t gPauseOpen;
extern int32_t gPauseTab;
extern int32_t gPauseCursor;
extern int32_t gPauseSubCursor;
int32_t FindDoorUnderPlayer();

// Items and their buffs.
enum {
  ITEM_HEAL = 0,
  ITEM_WARP = 1,
  ITEM_MULTI_HIT = 2,
  ITEM_CURE = 3,
  ITEM_TRACE_BOOST = 4,
  ITEM_COUNT = 8,
};
extern int32_t gBuffActive[16];
extern int32_t gBuffTimers[16];
extern int32_t gItemUseFrame;

// Scripted sequences.
extern int32_t gFinisherSequence;
extern int32_t gGrabSequence;
extern int32_t gBarrageSequence;

// Bosses.
extern int32_t gBossSlot;
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
enum {
  ENEMY_HAZARD = 20,
  ENEMY_SAVE_POINT_PLACER = 34,
};

// Trophies and rewards.
void CheckKillTrophy();
void CheckSyegaTotalTrophy();
void ApplySyegaLevelUp();
