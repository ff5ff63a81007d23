// Blocks: loading one with its tables, the per-block hooks, the exits and
// transitions, the arenas' entry, and the backgrounds drawn behind it.
#pragma once

#include <cstdint>
#include <string>

#include "combat/boss.h"
#include "core/game.h"

extern int32_t gLoadedRegion;
extern int32_t gBlockLoaded;
extern int32_t gExitLock;
extern int32_t gShowAreaBanner;
extern int32_t gDarkness;
extern int32_t gShaftView;

void LoadBlock(int32_t side);
void UpdateBlockCamera();
void CheckBlockExits();
void ApplyBlockTransition();
void ClearEnemyPlacements();
// The three block tables of block n, read into the global tables.
void ReadBlockPosCsv(int32_t block);
void ReadBlockColCsv(int32_t block);
void ReadBlockEneCsv(int32_t block);

// The per-block hooks (one table of values behind them).
void EnterBlock(int32_t block, int32_t side);
void SetCameraLimitsBlock(int32_t block);
void CheckExitsBlock(int32_t block);
// Requests a transition: kind, target block and side, target region (-1 =
// keep), music track (-1 = none); sets the exit lock and starts the fade-out.
void RequestBlockExit(int32_t kind, int32_t block, int32_t side, int32_t region, int32_t music);

// The arena entry at the end of an arena's enter hook.
void EnterArena(const ArenaInfo& arena);

void DrawStageBackground(int32_t region);
void DrawBlockPieces(int32_t cameraX, int32_t cameraY, int32_t layer);
void DrawColliderDebug();
// The state dump's engine part: block, region, camera, entry side, live bound,
// live counts by category and the player object (a JSON member list).
void DumpEngineState(std::string& json);
