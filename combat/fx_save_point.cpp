// The save point: touching it heals the heroine and writes her save slot;
// a glow rides on it and sparkles rise from it. Also the label that rises
// over her after a save.
#include "combat/fx_skills.h"
#include "combat/player.h"

int32_t gSaveNotice;

int32_t gFramesSinceSave;

namespace {

// Heals to full, except on Lunatic outside the town street; a heal already
// running is neither restarted nor topped up.
void StartSavePointHeal() {
  SaveSlot& save = CurrentSlot();
  if (gHealActive != 0) return;
  if (save.difficulty >= DIFF_LUNATIC && gBlock != 0) return;
  gHealActive = 1;
  gHealRemaining = save.maxLife - save.life;
}

// A heroine standing still (state older than 60 frames, not walking) is saved
// once; one walking about is saved again once the interval has passed.
void SaveAtSavePoint() {
  const GameObject& p = gObjects[0];
  if (gFramesSinceSave < SAVE_POINT_INTERVAL) return;
  if (!(p.stateTimer < 60 || p.anim == 4)) return;
  SaveSlot& save = CurrentSlot();
  save.saveBlock = gBlock;
  save.saveEntrySide = gBlock != 0 ? ENTRY_RIGHT : ENTRY_LEFT;
  gFramesSinceSave = 0;
  // A write that failed is reported by the save code itself; it must not
  // look like a success, so the chime, the notice, the label and the burst
  // stay away and the next touch after the interval tries again.
  if (WriteSaveData(gCurrentSlot) != 0) return;
  PlaySe(35);
  gSaveNotice = 1;
  SpawnFxPart(FX_RISING_ON_PLAYER, 0, p.posX, p.top - 50);
  SpawnEffect(1, 0, p.posX, p.posY - 20, FX_BOSS_ATK_103, 0, 0, -1, 1, 1);
}

void UpdateSavePointBase(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  gFramesSinceSave += 1;
  if (age == 1) {
    o.anim = 109;
    gFramesSinceSave = SAVE_POINT_INTERVAL;  // the first touch saves at once
    SpawnFxPartAtCentre(slot, FX_SAVE_POINT, 1, slot);
    // A vertical touch line, 80 px long and 0 px wide.
    o.bottom = o.posY + 40;
    o.top = o.posY - 40;
  }
  if (ObjectsOverlap(slot, 0) && gObjects[0].hp >= 1) {
    StartSavePointHeal();
    SaveAtSavePoint();
  }
  for (int32_t mode = 2; mode <= 3; ++mode) {
    bool due = mode == 2 ? age % 30 == 0 : age % 60 == 15;
    if (!due) continue;
    int32_t dy = SysRandom(60);
    int32_t dx = SysRandom(60);
    SpawnFxPart(FX_SAVE_POINT, mode, o.posX + 30 - dx, o.posY - 20 + dy);
  }
  o.layer = -1;
  // It bobs up and down with a period of 360 ticks.
  o.velY = -0.2f * gSinTable[age % 360];
}

void UpdateSavePointGlow(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) o.anim = 109;
  o.layer = -1;
  o.blendMode = BLEND_ADD;
  o.alpha = static_cast<int32_t>((gSinTable[(2 * o.stateTimer) % 360] + 1) * 64);
  if (IsPoolSlot(o.owner)) o.posY = o.top = o.bottom = gObjects[o.owner].posY;
}

void UpdateSavePointSparkle(int32_t slot) {
  GameObject& o = gObjects[slot];
  bool turning = o.param == 3;
  if (o.anim == 0) {
    o.scale = 0.7;
    SetEffectGraphics(slot, turning ? 55 : 54);
    o.velY = (SysRandom(5) + 1) * -0.2f;
    o.blendMode = BLEND_ADD;
    if (turning) o.facing = SysRandom(1);
  }
  o.scale -= 0.002;
  if (turning) o.angle += 0.1;
  if (o.scale < 0.1) ClearObject(slot);
}

}  // namespace

void UpdateFxSavePoint(int32_t slot) {
  switch (gObjects[slot].param) {
    case 0: UpdateSavePointBase(slot); break;
    case 1: UpdateSavePointGlow(slot); break;
    case 2:
    case 3: UpdateSavePointSparkle(slot); break;
    default: break;
  }
}

void UpdateFxRisingOnPlayer(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  o.posX = o.left = o.right = p.posX;
  if (age == 0) {
    o.scale = 0;
    SetEffectGraphics(slot, 123);
    o.alpha = 0;
  }
  if (age < 5) {
    // It pops up over her head ...
    o.alpha += 32;
    o.scale += 0.2;
    o.posY = o.top = o.bottom = p.top - 50;
  } else if (age < 65) {
    o.alpha = 255;
    o.posY = o.top = o.bottom = p.top - 50;
  } else if (age < 97) {
    // ... then rises and fades, and keeps rising unseen.
    o.alpha -= 8;
    o.velY = -1.0f;
  }
  if (age > 120 && o.alpha < 10) ClearObject(slot);
}
