// One world frame: movement with terrain, the camera, the ambient particles,
// behaviours by category, gravity and shared timers, poison, the player's
// state machine and the freeing of dead slots.
#include "core/game.h"

void MoveObjects() {
  BeginTerrainPass();
  for (int32_t s = 0; s < gLiveBound && s < OBJECT_CAPACITY; ++s) {
    GameObject& o = gObjects[s];
    // No hp test: a slot that died this frame still moves until it is freed.
    if (o.frozen != 0) continue;
    CollideWithTerrain(s);
    if (o.velX != 0.0f) {
      o.left += o.velX;
      o.right += o.velX;
      o.posX += o.velX;
    }
    if (o.velY != 0.0f) {
      o.top += o.velY;
      o.bottom += o.velY;
      o.posY += o.velY;
    }
  }
  EndTerrainPass();
}

void UpdatePlayerFall() {
  GameObject& p = gObjects[0];
  if (p.stateTimer == 0) p.gravity = 1.0f;
  if (p.state == PS_DIVING_SLASH || p.state == PS_DASH_SLASH || p.state == PS_SPIN_JUMP) return;
  // Walking off an edge starts a fall; standing on a step never does.
  if (p.velY > 2.0f && p.floorType != static_cast<float>(COL_STEP) && p.airborne == 0.0f) {
    p.airborne = 1.0f;
    SetState(0, PS_FALL);
  }
}

void SpawnAmbientMotes() {
  int32_t count = 0;
  for (int32_t s = 0; s < gLiveBound && s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_AMBIENT_MOTE) ++count;
  }
  for (int32_t i = count; i < 10; ++i) {
    float x = gCameraX + SysRandom(1200);
    float y = gCameraY + SysRandom(700);
    SpawnObject(1, x, y, CAT_EFFECT, FX_AMBIENT_MOTE, 0, 0, -1, 0);
  }
}

void SpawnFallingSparkles() {
  if (gStageFrame % 3 != 0) return;
  SpawnObject(1, gCameraX - 200 + SysRandom(1680), gCameraY, CAT_EFFECT, FX_FALLING_SPARKLE, 0, 0, -1, 0);
}

namespace {

void UpdateByCategory(int32_t s, GameObject& o) {
  switch (o.category) {
    case CAT_PLAYER: UpdatePlayerFall(); break;
    case CAT_ENEMY: kWorldTickCalls.updateEnemy(o.type, s); break;
    case CAT_BOSS: kWorldTickCalls.updateBoss(o.type, s); break;
    case CAT_EFFECT: kWorldTickCalls.updateEffectObject(o.type, s); break;
    case CAT_DEBRIS:
      if (o.posY - gCameraY > 730.0f) o.hp = 0;
      break;
    default: break;
  }
}

void TickPoison(int32_t s, GameObject& o) {
  if (o.statusTimer[STATUS_POISON] <= 0 || o.stateTimer % 10 != 0) return;
  if (o.category == CAT_PLAYER) {
    kWorldTickCalls.damagePlayer(GetStat(3) / 100, 0, 1);
    // The y number is drawn first.
    float y = o.posY + 60 - SysRandom(60);
    float x = o.posX + 20 - SysRandom(40);
    SpawnEffect(1, 0, x, y, FX_POISON_PUFF, 0, 0, -1, 1, 0);
  } else if (o.category == CAT_ENEMY) {
    o.hp -= AnimRecord(CAT_ENEMY, o.type, 0, 0).baseHp / 100;
    if (o.hp <= 0) kWorldTickCalls.defeatEnemy(s, 0);
  }
}

}  // namespace

void TickWorld() {
  CountLiveObjects();
  MoveObjects();
  if (gScene == SCENE_STAGE) {
    gPrevCameraX = gCameraX;
    gPrevCameraY = gCameraY;
    FollowCamera(gObjects[0].velX, gObjects[0].velY);
    if (gBlock == 1) {
      SpawnAmbientMotes();
    } else if (gRegion == 2) {
      SpawnFallingSparkles();
    }
  }
  // The bound is not recounted: objects spawned above it wait for the next tick.
  const int32_t bound = gLiveBound;
  for (int32_t s = 0; s < bound && s < OBJECT_CAPACITY; ++s) {
    GameObject& o = gObjects[s];
    if (o.hp <= 0 || o.frozen != 0) continue;
    if (o.noUpdate != 1) {
      UpdateByCategory(s, o);
      if (o.gravity != 0.0f) o.velY += o.gravity * 0.6f;
      if (o.invulnerable > 0) {
        o.invulnTimer -= 1;
        if (o.invulnTimer <= 0) o.invulnerable = 0;
      }
      o.stateTimer += 1;
    }
    o.frameTimer += 1;
    o.lifeFrames += 1;
    TickPoison(s, o);
  }
  if (gScene == SCENE_STAGE && gFreeze == 0) kWorldTickCalls.updatePlayerState();
  FreeDeadObjects();
}
