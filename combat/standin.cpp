// Temporary bodies of the names in standin.h, each removed when its own
// system lands. The object operations follow the pool's rules exactly so
// that the combat code can be exercised before the engine exists.
#include "combat/standin.h"

#include <cmath>

int32_t gLiveBound;
int32_t gFreeze;
float gFacingSign;
float gCameraX;
float gCameraY;
float gPrevCameraX;
float gPrevCameraY;
float gZoomCenterX;
float gZoomCenterY;
int32_t gBlock;
int32_t gRegion;
int32_t gInputLock;
int32_t gTransitionKind;
int32_t gStageFrame;
int32_t gTownScene;
int32_t gHealActive;
int32_t gHealRemaining;
int32_t gGameOver;
int32_t gPauseOpen;
int32_t gPauseTab;
int32_t gPauseCursor;
int32_t gPauseSubCursor;
int32_t gBuffActive[16];
int32_t gBuffTimers[16];
int32_t gItemUseFrame;
int32_t gFinisherSequence;
int32_t gGrabSequence;
int32_t gBarrageSequence;
int32_t gBossSlot;

namespace {

// First free slot at or after start; -1 when none (the last slot is then
// cleared, as a full pool does).
int32_t FindFreeSlot(int32_t start) {
  if (start < 0) start = 0;
  if (start >= gObjectCapacity) return -1;
  for (int32_t s = start; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp == 0) return s;
  }
  ClearObject(gObjectCapacity - 1);
  return -1;
}

}  // namespace

void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred) {
  int32_t s = FindFreeSlot(start);
  if (s < 0) return;
  ClearObject(s);
  GameObject& o = gObjects[s];
  o.anim = anim;
  if (category == CAT_ENEMY) {
    o.placement = anim;
    o.guardTimer = 999999;
    o.anim = 0;
  }
  int32_t c = category >= 0 && category < ANIM_CATEGORIES ? category : 0;
  int32_t t = type >= 0 && type < ANIM_TYPES ? type : 0;
  int32_t a = o.anim >= 0 && o.anim < ANIM_PER_TYPE ? o.anim : 0;
  const AnimFrame& f = gAnimFrames[c][t][a][0];
  int32_t hw = centred ? f.boxWidth / 2 : 0;
  int32_t hh = centred ? f.boxHeight / 2 : 0;
  o.left = x - hw;
  o.top = y - hh;
  o.right = x + f.boxWidth - hw;
  o.bottom = y + f.boxHeight - hh;
  o.posX = x + f.boxWidth / 2 - hw;
  o.posY = y + f.boxHeight / 2 - hh;
  if (owner >= 0) o.owner = owner;
  o.scale = 1.0;
  o.category = category;
  o.type = type;
  o.alpha = 255;
  o.blendMode = BLEND_ALPHA;
  o.param = param;
  o.hp = category < CAT_EFFECT ? f.baseHp : 1;
  o.layer = f.layer;
  if (category == CAT_DEBRIS) {
    o.gravity = 1.0f;
    o.facing = param;
    float speed = o.anim % 2 == 0 ? 2.5f : 2.0f;
    o.velY = o.anim % 2 == 0 ? -4.0f : -3.0f;
    gFacingSign = static_cast<float>(2 * o.facing - 1);
    o.velX = speed * gFacingSign;
  }
  if (category == CAT_PLAYER) o.hp = CurrentSlot().life;
  if (category == CAT_BOSS) {
    o.hp = 1;
    gBossSlot = s;
  }
}

void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2) {
  int32_t s = FindFreeSlot(start);
  if (s < 0) return;
  ClearObject(s);
  GameObject& o = gObjects[s];
  int32_t h = centred ? static_cast<int32_t>(size * 0.5) : 0;
  o.left = x - h;
  o.top = y - h;
  o.right = o.left + size;
  o.bottom = o.top + size;
  o.posX = o.left + size / 2;
  o.posY = o.top + size / 2;
  o.anim = graphics;
  if (owner >= 0) o.owner = owner;
  o.scale = 1.0;
  o.type = kind;
  o.param = param;
  o.param2 = param2;
  int32_t g = graphics >= 0 && graphics < ANIM_TYPES ? graphics : 0;
  o.layer = gAnimFrames[CAT_EFFECT][g][0][0].layer;
  o.category = CAT_EFFECT;
  o.alpha = 255;
  o.blendMode = BLEND_ALPHA;
  o.hp = 1;
  if (gItemUseFrame > 0 || gGrabSequence > 0 || gBarrageSequence > 0) o.freezeExempt = 1;
}

void CountLiveObjects() {
  gLiveBound = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp > 0) gLiveBound = s + 1;
  }
}

float GetFacingSign(int32_t slot) {
  gFacingSign = static_cast<float>(2 * gObjects[slot].facing - 1);
  return gFacingSign;
}

int32_t FacePlayer(int32_t slot) {
  gObjects[slot].facing = gObjects[0].posX - gObjects[slot].posX >= 0 ? 1 : 0;
  return gObjects[slot].facing;
}

void PlaceBoxX(int32_t anchor, int32_t width, int32_t target, int32_t offsetX) {
  int32_t w = width / 2;
  GameObject& t = gObjects[target];
  t.left = gObjects[anchor].posX - w + offsetX;
  t.right = gObjects[anchor].posX + w + offsetX;
  t.posX = (t.left + t.right) * 0.5f;
}

void PlaceBoxY(int32_t anchor, int32_t height, int32_t target, int32_t offsetY) {
  int32_t h = height / 2;
  GameObject& t = gObjects[target];
  t.top = gObjects[anchor].posY - h + offsetY;
  t.bottom = gObjects[anchor].posY + h + offsetY;
  t.posY = (t.top + t.bottom) * 0.5f;
}

int32_t ObjectsOverlap(int32_t a, int32_t b) {
  const GameObject& p = gObjects[a];
  const GameObject& q = gObjects[b];
  return q.right >= p.left && q.left <= p.right && q.bottom >= p.top && q.top <= p.bottom ? 1 : 0;
}

void SetAnimation(int32_t slot, int32_t anim) {
  GameObject& o = gObjects[slot];
  o.anim = anim;
  o.frame = 0;
  o.frameTimer = 0;
  int32_t c = o.category >= 0 && o.category < ANIM_CATEGORIES ? o.category : 0;
  int32_t t = o.type >= 0 && o.type < ANIM_TYPES ? o.type : 0;
  int32_t a = anim >= 0 && anim < ANIM_PER_TYPE ? anim : 0;
  o.layer = gAnimFrames[c][t][a][0].layer;
}

void SetState(int32_t slot, int32_t state) {
  gObjects[slot].state = state;
  gObjects[slot].stateTimer = -1;
}

void ScaleVelocity(int32_t slot, double factor) {
  float f = static_cast<float>(factor);
  gObjects[slot].velX *= f;
  gObjects[slot].velY *= f;
}

void SetVelocityByAngle(int32_t degrees, float speed, int32_t slot) {
  int32_t d = degrees;
  if (d == -9999) d = SysRandom(359);
  if (d >= 360) d %= 360;
  while (d < 0) d = (d + 7200) % 360;
  gObjects[slot].velX = gCosTable[d] * speed;
  gObjects[slot].velY = speed * gSinTable[d];
}

int32_t RadiansToDegrees(double r) {
  while (r < 0) r += 6283.1854820251465;
  return static_cast<int32_t>(r / 3.1415927410125732 * 180) % 360;
}

double DegreesToDrawAngle(int32_t d) {
  const double pi = 3.1415927410125732;
  if (d >= 0) d %= 360;
  double a = pi - d * pi / 180;
  while (a < 0) a += 628.3185482025146;
  while (a >= 6.2831854820251465) a -= 6.2831854820251465;
  return a;
}

int32_t FindDoorUnderPlayer() {
  if (gBlock != 0 || gObjects[0].airborne != 0) return 0;
  float x = gObjects[0].posX;
  if (x > 6388 && x < 6468) return 1;
  if (x > 1773 && x < 1853) return 4;
  return -1;
}

void DamageBoss(int32_t, int32_t, int32_t) {}
void CheckKillTrophy() {}
void CheckSyegaTotalTrophy() {}
void ApplySyegaLevelUp() {}
