// The battle screen: its intro, the scripted states, the reduced world
// update that runs only effects, and the windows and gauges.
#include <cstdio>

#include "combat/effects.h"
#include "combat/enemies.h"
#include "core/kinds.h"
#include "frontend/battle.h"
#include "frontend/menu_screen.h"
#include "stage/stage.h"

int32_t gBattleState;
int32_t gBattleFrame;
int32_t gBattleActive;
int32_t gBattleCommand;
int32_t gBattleTarget;
// Home x of each party slot. Only slot 2's entry is read: StepAllyAttack uses it as the x that
// slot may not pass going left.
int32_t gBattleHomeX[BATTLE_PARTY] = {1060, 1090, 1120, 1150};
int32_t gRpgImages[32];

namespace {

// Enemy slots sit above the party's slots 0-3. The first is the default target and the one chosen
// with up; the second is chosen with down.
constexpr int32_t kEnemySlots[2] = {10, 11};
// Every damage number is spawned into this one slot, and StepAction zeroes its horizontal speed on
// each action frame.
constexpr int32_t kDamageNumberSlot = 30;
// DrawFigures forces gLiveBound to this before drawing, so the party, enemy and damage-number
// slots all fall under it.
constexpr int32_t kBattleLiveBound = 40;

// Member k is spawned into object slot k with this position, starting hp and gauge gain per frame.
struct Member {
  int32_t category;
  int32_t type;
  float x;
  float y;
  int32_t hp;
  float gaugeSpeed;
};
// Fill times follow from gaugeSpeed. From a start of 10, the 5.0 member needs 198 frames to reach
// 1000 and the 2.0 member needs 495.
const Member kParty[BATTLE_PARTY] = {
    {CAT_PLAYER, 0, 1520.0f, 170.0f, 160, 3.0f},
    {CAT_BOSS, BOSS_RIVAL, 1760.0f, 240.0f, 200, 5.0f},
    {CAT_BOSS, BOSS_FAIRY, 1790.0f, 310.0f, 90, 2.0f},
    {CAT_BOSS, BOSS_ICE_FAIRY, 1820.0f, 380.0f, 150, 3.0f},
};
struct Foe {
  int32_t type;
  float x;
  float y;
};
// Foes start left of the view. StepSetup moves them 30 px a frame for 20 frames (600 px), so they
// end at x 400 and 190.
const Foe kFoes[2] = {{ENEMY_FURABA, -200.0f, 200.0f}, {ENEMY_MUSHROOM, -410.0f, 320.0f}};

const char* const kPartyNames[BATTLE_PARTY] = {"朝霧 ユイ", "星野 カリン", "森の精", "ピノ"};

// Text position and cursor position of one command; in each entry the cursor sits 25 px left of
// and 17 px below its text.
struct CommandPlace {
  const char* text;
  int32_t textX;
  int32_t textY;
  int32_t cursorX;
  int32_t cursorY;
};
// Commands 0 斬る, 1 ガード, 2 アイテム, 3 スペル.
const CommandPlace kCommands[4] = {
    {"斬る", 250, 520, 225, 537},
    {"ガード", 340, 587, 315, 604},
    {"アイテム", 220, 655, 195, 672},
    {"スペル", 140, 587, 115, 604},
};

// The gauge of a party member lives in its floorType field.
float& Gauge(int32_t k) { return gObjects[k].floorType; }

// Frame -1 is used because UpdateBattleMinigame adds one after the step runs. The new state's
// first step therefore sees frame 0.
void SetBattleState(int32_t state) {
  gBattleState = state;
  gBattleFrame = -1;
}

// Shifts both box edges and the centre together so they stay consistent; velocity is left alone.
void MoveBy(int32_t slot, float dx) {
  GameObject& o = gObjects[slot];
  o.left += dx;
  o.right += dx;
  o.posX += dx;
}

void PlaceAtX(int32_t slot, float x) { MoveBy(slot, x - gObjects[slot].posX); }

// No member holds the turn (-1) until a gauge fills. Party members face 0; enemies face 1 and are
// drawn at scale 1.5.
void SpawnFigures() {
  gBattleActive = -1;
  for (int32_t k = 0; k < BATTLE_PARTY; ++k) {
    const Member& m = kParty[k];
    SpawnObject(k, m.x, m.y, m.category, m.type, 0, 0, -1, 0);
    GameObject& o = gObjects[k];
    o.facing = 0;
    SetAnimation(k, 4);
    o.hp = m.hp;
    // Each gauge starts at a small random value, so fill order is not fixed between runs.
    Gauge(k) = static_cast<float>(SysRandom(10) + 5);
    o.gaugeSpeed = m.gaugeSpeed;
  }
  for (int32_t i = 0; i < 2; ++i) {
    SpawnObject(kEnemySlots[i], kFoes[i].x, kFoes[i].y, CAT_ENEMY, kFoes[i].type, 0, 0, -1, 0);
  }
  for (int32_t slot : kEnemySlots) {
    gObjects[slot].scale = 1.5;
    gObjects[slot].facing = 1;
  }
}

// Timeline: frames 0-29 walk the heroine in, 10-39 slide the others, 20-39 bring the foes in, and
// frame 60 moves to waiting. The others' step is 2×(35−stateTimer); UpdateBattleWorld raises
// stateTimer every frame, so their step shrinks as the slide goes on.
void StepSetup(int32_t f) {
  if (f == 0) SpawnFigures();
  // 30 frames at 16 px move the heroine 480 px, from 1520 to 1040.
  if (f < 30) MoveBy(0, -16.0f);
  if (f == 30) SetAnimation(0, 0);
  if (f >= 10 && f < 40) {
    for (int32_t k = 1; k < BATTLE_PARTY; ++k) MoveBy(k, -2.0f * static_cast<float>(35 - gObjects[k].stateTimer));
  }
  if (f == 40) {
    for (int32_t k = 1; k < BATTLE_PARTY; ++k) SetAnimation(k, 0);
  }
  if (f >= 20 && f < 40) {
    for (int32_t slot : kEnemySlots) MoveBy(slot, 30.0f);
  }
  if (f == 60) SetBattleState(BATTLE_WAIT);
}

void StepWait(int32_t f) {
  if (f == 0) {
    for (int32_t k = 0; k < BATTLE_PARTY; ++k) SetAnimation(k, 0);
  }
  // Moves to the command state after 60 frames whether or not any gauge is full, so gBattleActive
  // may still be -1 there.
  if (f > 60) SetBattleState(BATTLE_COMMAND);
}

void StepCommand() {
  // Arrow index equals command index (up 0, right 1, down 2, left 3), matching the layout of
  // kCommands.
  const int32_t arrows[4] = {ACT_UP, ACT_RIGHT, ACT_DOWN, ACT_LEFT};
  for (int32_t c = 0; c < 4; ++c) {
    if (Pressed(arrows[c])) {
      gBattleCommand = c;
      PlaySe(2);
    }
  }
  // Passes the turn to the next member whose gauge is full.
  if (Pressed(ACT_ASSIST)) FindNextReadyBattler();
  if (Pressed(ACT_DECIDE)) {
    PlaySe(4);
    // Every decide starts targeting on the first enemy.
    gBattleTarget = kEnemySlots[0];
    SetBattleState(BATTLE_TARGET);
  }
}

void StepTarget() {
  if (Pressed(ACT_UP)) {
    gBattleTarget = kEnemySlots[0];
    PlaySe(2);
  }
  if (Pressed(ACT_DOWN)) {
    gBattleTarget = kEnemySlots[1];
    PlaySe(2);
  }
  if (Pressed(ACT_DECIDE)) {
    PlaySe(4);
    SetBattleState(BATTLE_ACTION);
  }
}

// The damage number 100 over the target; nobody's hp changes.
void ShowDamage(const GameObject& t) {
  // Spawned 20 px left of and 40 px below the target's centre.
  SpawnObject(kDamageNumberSlot, t.posX - 20.0f, t.posY + 40.0f, CAT_EFFECT, FX_DAMAGE_NUMBER, 2, 100, 1, 1);
}

// Emptying the gauge makes the member refill it before acting again. Freeing the turn lets
// UpdateGauges hand it to the first full member on a later frame.
void EndAction(int32_t slot) {
  GameObject& o = gObjects[slot];
  o.velX = 0.0f;
  SetAnimation(slot, 0);
  Gauge(slot) = 0.0f;
  gBattleActive = -1;
  SetBattleState(BATTLE_WAIT);
}

// The jump's vertical speeds over frames 0-8 come from -20 plus 4 per frame: -16, -12, -8, -4, 0,
// 4, 8, 12, 16. They sum to 0, so these steps alone land her at the starting height. At -5 a frame
// for 9 frames she goes 45 px; the +5 walk over frames 40-48 brings her back the same 45 px.
void StepHeroineAttack(int32_t f, int32_t t) {
  GameObject& o = gObjects[0];
  GameObject& target = gObjects[t];
  if (f == 0) {
    SetAnimation(0, 8);
    o.velY = -20.0f;
    o.velX = -5.0f;
  }
  if (f >= 0 && f <= 9) o.velY += 4.0f;
  if (f == 9) {
    o.velX = 0.0f;
    o.velY = 0.0f;
    SetAnimation(0, 12);
    SpawnEffect(1, 0, target.posX, target.posY, FX_IMPACT_FLASH, 0, 100, -1, 1, 0);
    SpawnEffect(1, 0, target.posX, target.posY, FX_SPARK_SPRAY, 0, 0, -1, 1, 0);
    ShowDamage(target);
    SetAnimation(t, 1);
  }
  // The target's hit animation lasts from frame 9 to frame 29.
  if (f == 29) SetAnimation(t, 0);
  if (f == 40) {
    SetAnimation(0, 4);
    o.velX = 5.0f;
    o.facing = 1;
  }
  if (f >= 49) {
    o.velY = 0.0f;
    o.facing = 0;
    EndAction(0);
  }
}

void StepAllyAttack(int32_t f, int32_t t) {
  constexpr int32_t kAlly = 2;
  GameObject& o = gObjects[kAlly];
  GameObject& target = gObjects[t];
  if (f == 0) SetAnimation(kAlly, 4);
  if (f == 10) {
    o.velY = 0.0f;
    o.velX = 10.0f;
    SetAnimation(kAlly, 5);
    SpawnEffect(2, 0, o.posX, o.posY, FX_BOSS_SHOT_44, 0, t == kEnemySlots[0] ? 183 : 179, -1, 1, 0);
  }
  // While animation 5 plays, speed is scaled by 0.9 each frame, so the dash slows down.
  if (o.anim == 5) ScaleVelocity(kAlly, 0.9);
  if (f == 40) {
    SetAnimation(kAlly, 3);
    o.velX = -10.0f;
  }
  if (f == 55) {
    SetAnimation(t, 1);
    ShowDamage(target);
  }
  if (f >= 55 && f <= 60) {
    SpawnEffect(1, 0, target.posX + SysRandom(20) - 10, target.posY + SysRandom(20) - 10, FX_HIT_BURST, 0, 0, -1,
                1, 1);
  }
  if (f == 75) SetAnimation(t, 0);
  // The return at -10 a frame is clamped at the home x (1120), so the ally stops there instead of
  // overshooting.
  if (o.posX < static_cast<float>(gBattleHomeX[kAlly])) {
    PlaceAtX(kAlly, static_cast<float>(gBattleHomeX[kAlly]));
    o.velX = 0.0f;
  }
  if (f >= 79) EndAction(kAlly);
}

void StepAction(int32_t f) {
  // Any target other than the second enemy slot falls back to the first.
  int32_t t = gBattleTarget == kEnemySlots[1] ? kEnemySlots[1] : kEnemySlots[0];
  // Only the heroine and the ally in slot 2 have an attack; with anyone
  // else the battle waits here for good.
  if (gBattleActive == 0) {
    StepHeroineAttack(f, t);
  } else if (gBattleActive == 2) {
    StepAllyAttack(f, t);
  }
  gObjects[kDamageNumberSlot].velX = 0.0f;
}

// Movement and effect behaviours only: no figure acts, nobody's hp changes.
void UpdateBattleWorld() {
  // The per-object loop has no category updates except effects, no invulnerability, no poison and
  // no freeing of dead slots. MoveObjects applies the velocities the step just set.
  MoveObjects();
  for (int32_t s = 0; s < gLiveBound && s < OBJECT_CAPACITY; ++s) {
    GameObject& o = gObjects[s];
    if (o.hp <= 0 || o.frozen != 0) continue;
    if (o.category == CAT_EFFECT) UpdateEffectObject(o.type, s);
    if (o.gravity != 0.0f) o.velY += o.gravity * 0.6f;
    o.stateTimer += 1;
    o.frameTimer += 1;
    o.lifeFrames += 1;
  }
}

void DrawFigures() {
  // Layer 0 puts the party in the DrawObjectLayer(0) pass.
  for (int32_t k = 0; k < BATTLE_PARTY; ++k) gObjects[k].layer = 0;
  gLiveBound = kBattleLiveBound;
  DrawObjectLayer(-1);
  DrawObjectLayer(0);
  DrawObjectLayer(1);
  DrawDamageNumbers();
}

void DrawNames() {
  GfxDrawImage(11, 498, gRpgImages[2], 1);
  GfxDrawText(40, 520, "フラバー", gColorWhite, gFonts[4]);
  GfxDrawText(40, 565, "キノッピ", gColorWhite, gFonts[4]);
  for (int32_t k = 0; k < BATTLE_PARTY; ++k) GfxDrawText(530, 520 + 45 * k, kPartyNames[k], gColorWhite, gFonts[4]);
}

void DrawCommandWindow() {
  GfxDrawImage(100, 498, gRpgImages[3], 1);
  for (const CommandPlace& c : kCommands) GfxDrawText(c.textX, c.textY, c.text, gColorWhite, gFonts[4]);
  // An out-of-range command draws the cursor at command 0.
  int32_t c = gBattleCommand >= 0 && gBattleCommand < 4 ? gBattleCommand : 0;
  GfxDrawImageRotated(kCommands[c].cursorX, kCommands[c].cursorY, 1.0, 0.0, gUiImages[16], 1, 0);
}

// Hit points, the gauge's fill (the first full member takes the turn) and
// its bar.
void UpdateGauges() {
  // Runs once per frame, so gaugeSpeed is a gain per frame. The lowest full slot takes a free
  // turn. The bar is 315 px wide when full; a partial bar is gauge×0.315 wide, so a gauge of 500
  // draws 157 px.
  for (int32_t k = 0; k < BATTLE_PARTY; ++k) {
    GameObject& o = gObjects[k];
    int32_t y = 533 + 45 * k;
    char text[16];
    std::snprintf(text, sizeof text, "%3d", o.hp);
    GfxDrawText(800, y - 13, text, gColorWhite, gFonts[4]);
    if (Gauge(k) < BATTLE_GAUGE_FULL) Gauge(k) += o.gaugeSpeed;
    if (Gauge(k) >= BATTLE_GAUGE_FULL) {
      Gauge(k) = BATTLE_GAUGE_FULL;
      if (gBattleActive == -1) gBattleActive = k;
    }
    if (Gauge(k) >= BATTLE_GAUGE_FULL) {
      GfxDrawImagePart(902, y, 0, 0, 315, 11, gStatusUiImages[9], 1, 0);
    } else {
      GfxDrawImagePart(902, y, 0, 0, static_cast<int>(Gauge(k) * 0.315f), 11, gStatusUiImages[8], 1, 0);
    }
    GfxDrawImage(900, y - 2, gStatusUiImages[4], 1);
  }
}

// Fully black through frame 10, then a band opens. At frame 11 the top cover ends at 240 and the
// bottom starts at 280, leaving 40 px open. The top is gone from frame 23 and the bottom from
// frame 33.
void DrawCurtain(int32_t f) {
  if (f <= 10) {
    GfxDrawRect(0, 0, 1280, 720, gColorBlack, 1);
    return;
  }
  if (460 - 20 * f > 0) GfxDrawRect(0, 0, 1280, 460 - 20 * f, gColorBlack, 1);
  if (20 * f + 60 < 720) GfxDrawRect(0, 20 * f + 60, 1280, 720, gColorBlack, 1);
}

void DrawMarkers() {
  if (gBattleState == BATTLE_COMMAND && gBattleActive >= 0 && gBattleActive < BATTLE_PARTY) {
    const GameObject& o = gObjects[gBattleActive];
    GfxDrawImageRotated(static_cast<int>(o.posX), static_cast<int>(o.posY) - 70, 1.0, kPi / 2, gUiImages[5], 1, 0);
  }
  if (gBattleState == BATTLE_TARGET) {
    const GameObject& t = gObjects[gBattleTarget == kEnemySlots[1] ? kEnemySlots[1] : kEnemySlots[0]];
    GfxDrawImageRotated(static_cast<int>(t.posX) - 80, static_cast<int>(t.posY), 2.0, 0.0, gUiImages[25], 1, 0);
  }
}

}  // namespace

void FindNextReadyBattler() {
  for (int32_t i = 1; i <= BATTLE_PARTY; ++i) {
    // The double modulo keeps the index non-negative. With gBattleActive at -1 the search starts
    // at slot 0; otherwise the active member is tried last. If no gauge is full, nothing changes.
    // Exact equality works because UpdateGauges clamps gauges to exactly BATTLE_GAUGE_FULL.
    int32_t k = ((gBattleActive + i) % BATTLE_PARTY + BATTLE_PARTY) % BATTLE_PARTY;
    if (Gauge(k) == BATTLE_GAUGE_FULL) {
      gBattleActive = k;
      return;
    }
  }
}

void UpdateBattleIntro() {
  if (Pressed(ACT_DECIDE)) {
    PlaySe(4);
    gCameraX = 0.0f;
    gCameraY = 0.0f;
    gTitleState = TITLE_BATTLE;
    gBattleState = BATTLE_SETUP;
    gBattleCommand = 0;
    gBattleFrame = 0;
    gBattleTarget = 0;
    // The 32 images load once; a non-zero first handle means they are already loaded.
    if (gRpgImages[0] == 0) {
      char path[64];
      for (int32_t i = 0; i < 32; ++i) {
        std::snprintf(path, sizeof path, "img/rpg/%02d.png", i);
        gRpgImages[i] = GfxLoadImage(path);
      }
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    PlaySe(3);
    gTitleState = TITLE_PRESS_BUTTON;
    Consume(ACT_CANCEL);
  }
  GfxDrawText(100, 10, "バトル開始", gColorBlack, gFonts[3]);
}

void UpdateBattleMinigame() {
  // Holding decide and cancel together returns to the intro and clears every object.
  if (gActionHeld[ACT_DECIDE] != 0 && gActionHeld[ACT_CANCEL] != 0) {
    gTitleState = TITLE_BATTLE_INTRO;
    ClearAllObjects();
  }
  GfxDrawImage(0, 0, gRpgImages[0], 1);
  int32_t f = gBattleFrame;
  switch (gBattleState) {
    case BATTLE_SETUP: StepSetup(f); break;
    case BATTLE_WAIT: StepWait(f); break;
    case BATTLE_COMMAND: StepCommand(); break;
    case BATTLE_TARGET: StepTarget(); break;
    case BATTLE_ACTION: StepAction(f); break;
    default: break;
  }
  UpdateBattleWorld();
  DrawFigures();
  DrawNames();
  if (gBattleState == BATTLE_COMMAND) DrawCommandWindow();
  UpdateGauges();
  if (gBattleState == BATTLE_SETUP) DrawCurtain(f);
  DrawMarkers();
  // The frame count stops at 1000000, so it can never overflow.
  if (gBattleFrame < 1000000) gBattleFrame += 1;
}
