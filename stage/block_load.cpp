// Entering, running and leaving a block: LoadBlock, the per-frame camera and
// exit dispatchers, exit requests and the transition applied once the screen
// is black.
#include <cstdio>
#include <string>

#include "stage/blocks.h"

// No region has number -999, so the first LoadBlock always loads backgrounds.
int32_t gLoadedRegion = -999;
// ApplyBlockTransition clears this for block and ending transitions.
int32_t gBlockLoaded;
// Set by RequestBlockExit so CheckBlockExits asks for nothing more during the fade. Map, block and
// ending transitions clear it; the town transition leaves it set.
int32_t gExitLock;
int32_t gShowAreaBanner;
// 255 is full brightness; EnterBlock lowers it to 64 for dark blocks.
int32_t gDarkness = 255;

void ClearEnemyPlacements() {
  for (EnemyPlacement& e : gEnemyPlacements) e = EnemyPlacement{};
}

void LoadBlock(int32_t side) {
  // Block 0 always uses region 0.
  if (gBlock == 0) gRegion = 0;
  // Backgrounds are reloaded only when the region changes.
  if (gLoadedRegion != gRegion) {
    LoadRegionBackgrounds(gRegion);
    gLoadedRegion = gRegion;
  }

  // Each table is emptied and its count zeroed before its reader runs. A reader that fails returns
  // early, which leaves that table empty.
  ClearPosTable();
  gBlockPieceCount = 0;
  ReadBlockPosCsv(gBlock);
  ClearColTable();
  gBlockColliderCount = 0;
  ReadBlockColCsv(gBlock);
  ClearEnemyPlacements();
  gEnemyPlacementCount = 0;
  ReadBlockEneCsv(gBlock);

  // Commands stay locked for one count, and the pit's input lock is lifted below.
  ClearAllObjects();
  LockCommands(1);
  GfxDebugClear();

  gInputLock = 0;
  gFinalBattleStage = 0;
  gFreeze = 0;
  gDarkness = 255;
  gBuffActive[1] = 0;
  gGrabSequence = 0;
  gBarrageSequence = 0;
  gHealActive = 0;
  gBossSpecialActive = 0;
  gStageFrame = 0;
  // The react value is taken from the save slot again on every block.
  gReact = CurrentSlot().reactUnits;
  gBossPhase = BOSS_PHASE_NONE;
  gSwordRelease = 0;
  gItemUseFrame = 0;

  // Paralysis, seal and lowered keep their auras across blocks; poison has none.
  static const int32_t kAuras[][2] = {
      {STATUS_PARALYSIS, FX_PARALYSIS_AURA},
      {STATUS_SEAL, FX_SEAL_AURA},
      {STATUS_LOWERED, FX_LOWERED_AURA},
  };
  // Auras are spawned at slot 0's position as it stands before EnterBlock spawns the player.
  for (const auto& aura : kAuras) {
    const GameObject& p = gObjects[0];
    if (p.statusTimer[aura[0]] > 0) SpawnEffect(1, 0, p.posX, p.posY, aura[1], 0, 0, -1, 1, 0);
  }

  // EnterBlock runs last, so its darkness, camera and limits override the resets above.
  EnterBlock(gBlock, side);
}

void UpdateBlockCamera() {
  // Block 0 takes no per-frame limits and keeps those set on entry.
  if (gBlock >= 1 && gBlock < BLOCK_COUNT) SetCameraLimitsBlock(gBlock);
  // The view climbs with a player walking up steps and sinks after her.
  const GameObject& p = gObjects[0];
  // Applies only to a grounded player on a step, with a dead zone from 350 to 370. Example: a gap
  // of 340 moves the view up 4.
  if (p.floorType == static_cast<float>(COL_STEP) && p.airborne == 0.0f) {
    if (p.posY - gCameraY < 350.0f) FollowCamera(0.0f, -4.0f);
    if (p.posY - gCameraY > 370.0f) FollowCamera(0.0f, 2.0f);
  }
}

void CheckBlockExits() {
  // No exit is taken while gBuffActive[1] is 1 or while a request is pending.
  if (gBuffActive[1] == 1 || gExitLock == 1) return;
  CheckExitsBlock(gBlock);
}

void RequestBlockExit(int32_t kind, int32_t block, int32_t side, int32_t region, int32_t music) {
  // The target is recorded and the lock set before the fade starts.
  RequestTransition(kind, block, side, region);
  gExitLock = 1;
  StartFadeOut();
  // Arena exits replace the boss music at once.
  if (music >= 0 && music < 32 && SndIsPlaying(gBgmHandles[music]) == 0) StartBgm(music);
}

void ApplyBlockTransition() {
  // Runs once the screen is black; an unknown kind returns without fading in.
  switch (gTransitionKind) {
    case TRANSITION_MAP:
      gScene = SCENE_WORLD_MAP;
      gShowAreaBanner = 1;
      gExitLock = 0;
      break;
    case TRANSITION_TOWN:
      gScene = SCENE_TOWN;
      gTownFrame = 0;
      break;
    case TRANSITION_BLOCK:
      // Clearing gBlockLoaded marks the new block as not yet loaded.
      gBlock = gTargetBlock;
      gRegion = gTargetRegion;
      gShowAreaBanner = 0;
      gBlockLoaded = 0;
      gExitLock = 0;
      break;
    case TRANSITION_ENDING:
      gScene = SCENE_ENDING;
      gBlockLoaded = 0;
      gExitLock = 0;
      break;
    default:
      return;
  }
  StartFadeIn(30);
}

namespace {

// The format %.9g prints every float exactly. Each field ends in a comma, which the caller pops
// before closing an object. Example: block 12 gives "block":12,
void AppendField(std::string& json, const char* name, double value) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%s\":%.9g,", name, value);
  json += text;
}

}  // namespace

// Appends fields without an opening brace and ends with a comma after the player object, so the
// caller must frame the result.
void DumpEngineState(std::string& json) {
  AppendField(json, "block", gBlock);
  AppendField(json, "region", gRegion);
  AppendField(json, "entrySide", gEntrySide);
  AppendField(json, "cameraX", gCameraX);
  AppendField(json, "cameraY", gCameraY);
  json += "\"cameraLimits\":{";
  AppendField(json, "minX", gCameraMinX);
  AppendField(json, "maxX", gCameraMaxX);
  AppendField(json, "minY", gCameraMinY);
  AppendField(json, "maxY", gCameraMaxY);
  json.pop_back();  // the last comma
  json += "},";
  AppendField(json, "darkness", gDarkness);
  AppendField(json, "liveBound", gLiveBound);
  int32_t counts[6] = {};
  int32_t kinds[256] = {};
  // Only live objects (hp above 0) of categories 1..5 are counted; counts[0] stays 0.
  for (int32_t s = 0; s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp <= 0 || o.category < 1 || o.category > 5) continue;
    counts[o.category] += 1;
    // Effect kinds outside 0..255 are left out of the tally.
    if (o.category == CAT_EFFECT && o.type >= 0 && o.type < 256) kinds[o.type] += 1;
  }
  char text[160];
  std::snprintf(text, sizeof text,
                "\"liveByCategory\":{\"player\":%d,\"enemy\":%d,\"boss\":%d,\"effect\":%d,\"debris\":%d},",
                counts[1], counts[2], counts[3], counts[4], counts[5]);
  json += text;
  json += "\"liveByEffectKind\":{";
  // Puts commas only between entries, so an empty tally gives {}.
  bool first = true;
  for (int32_t kind = 0; kind < 256; ++kind) {
    if (kinds[kind] == 0) continue;
    std::snprintf(text, sizeof text, "%s\"%d\":%d", first ? "" : ",", kind, kinds[kind]);
    json += text;
    first = false;
  }
  json += "},";
  const GameObject& p = gObjects[0];
  json += "\"player\":{";
  AppendField(json, "category", p.category);
  AppendField(json, "posX", p.posX);
  AppendField(json, "posY", p.posY);
  AppendField(json, "velX", p.velX);
  AppendField(json, "velY", p.velY);
  AppendField(json, "hp", p.hp);
  AppendField(json, "state", p.state);
  AppendField(json, "stateTimer", p.stateTimer);
  AppendField(json, "anim", p.anim);
  AppendField(json, "frame", p.frame);
  AppendField(json, "facing", p.facing);
  AppendField(json, "airborne", p.airborne);
  AppendField(json, "floorType", p.floorType);
  json.pop_back();  // the last comma
  json += "},";
}
