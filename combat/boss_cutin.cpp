// The two cut-ins of a boss fight: the intro (faces, name plates, sliding
// panels, then the battle music and the hp fill) and the special-attack
// cut-in that freezes the fight for 100 frames.
#include "combat/boss.h"

// Counts intro frames. It keeps counting past 370 through the hp fill and returns to 0 when the
// fill completes.
int32_t gIntroCutInFrame;
int32_t gIntroCutInIndex;
float gIntroHpFactor;
int32_t gSpecialCutInFrame;
// After each unpaused advance this is gSpecialCutInFrame - 60; -60 matches frame 0.
int32_t gSpecialCutInTime = -60;
SpecialCutInLayout gSpecialCutInLayout;

namespace {

// The intro's frame 370 starts the music and the hp fill. The special cut-in resets when its frame
// reaches 190, which is t 130.
enum { INTRO_FRAMES = 370, SPECIAL_FRAMES = 190 };

struct ImageSize {
  int w = 0;
  int h = 0;
};

ImageSize SizeOf(int32_t image) {
  ImageSize s;
  GfxGetImageSize(image, &s.w, &s.h);
  return s;
}

// A 4-px black line at y 358–362, the centre of the 1280×720 view.
void DrawCentreBar(uint32_t black) { GfxDrawRect(0, 358, 1280, 362, black, 1); }

// The emblem over the panels, placed with the size of the first emblem.
void DrawPanelEmblem() {
  ImageSize e = SizeOf(gBattleCutInImages[0]);
  GfxDrawImage(640 - e.w / 2, 360 - e.h / 2, gBattleCutInImages[1], 1);
}

void DrawIntroPanels(int32_t n, int32_t row, uint32_t black) {
  ImageSize heroName = SizeOf(gBattleCutInNames[0][0]);
  ImageSize foeFace = SizeOf(gBattleCutInFaces[row][0]);
  ImageSize foeName = SizeOf(gBattleCutInNames[row][0]);

  // Upper panel: opens from the right, closes down to the centre line.
  if (n < 360) {
    // Called only for n 61–369. The left edge 64·(80 - n) opens the upper panel from x 1216 at n
    // 61 to 0 at n 80. From n 360 its top moves down 36 px a frame, from 0 to 324 at n 369.
    GfxSetClipRect(64 * (80 - n), 0, 1280, 360);
  } else {
    GfxSetClipRect(0, 36 * n - 12960, 1280, 360);
  }
  GfxDrawImage(0, 0, gBattleCutInBacks[0], 1);
  // The hero face drifts right one pixel every two frames, from x -100 at n 61 to 0 at n 260.
  GfxDrawImage(n < 260 ? (n - 60) / 2 - 100 : 0, 0, gBattleCutInFaces[0][1], 1);
  // Both name lines are placed using the size of name image [0][0], 20 px from the right edge.
  GfxDrawImage(1260 - heroName.w, 310 - heroName.h, gBattleCutInNames[0][2], 1);
  GfxDrawImage(1260 - heroName.w, 245 - heroName.h, gBattleCutInNames[0][3], 1);
  DrawCentreBar(black);
  DrawPanelEmblem();

  // Lower panel: opens from the left, closes up to the centre line.
  if (n < 360) {
    // The right edge 64·(n - 60) grows from 64 at n 61 to 1280 at n 80. The boss face slides about
    // 100 px left to rest against the right edge by n 260.
    GfxSetClipRect(0, 360, 64 * (n - 60), 720);
  } else {
    GfxSetClipRect(0, 13680 - 36 * n, 1280, 360);
  }
  GfxDrawImage(0, 360, gBattleCutInBacks[1], 1);
  GfxDrawImage(n < 260 ? 1380 - (n - 60) / 2 - foeFace.w : 1280 - foeFace.w, 360, gBattleCutInFaces[row][1], 1);
  GfxDrawImage(20, 410, gBattleCutInNames[row][2], 1);
  GfxDrawImage(20, 420 + foeName.h, gBattleCutInNames[row][3], 1);
  DrawCentreBar(black);
  DrawPanelEmblem();
}

// The moving parts of the special cut-in by boss type: portrait start,
// strip 0 and 2 start x, spell-name centres.
struct SpecialLayoutStart {
  int32_t charaX, charaY;
  int32_t strip0X, strip2X;
  int32_t spell0X, spell0Y, spell1X, spell1Y;
};
// Rows 0–5 start the portrait off the left and move it right and up. Row 6 starts it at x 2000 and
// moves it left, matching the final bosses' branch in MoveSpecialLayout.
const SpecialLayoutStart kSpecialLayouts[7] = {
    {-1600, 720, -400, -300, 300, 300, 1000, 420},
    {-1600, 720, -400, -300, 350, 300, 1000, 420},
    {-1500, 420, -400, -300, 300, 300, 900, 420},
    {-1500, 770, -400, -300, 350, 300, 950, 420},
    {-1580, 820, -400, -300, 300, 300, 850, 420},
    {-2000, 750, -350, -450, 300, 300, 900, 420},
    {2000, 0, -350, -320, 340, 450, 900, 280},  // types 6 and 7
};

void StartSpecialLayout(int32_t bossType) {
  // Types 6 and above share row 6, and a negative type uses row 0. Strip 1 always starts at x
  // 1380, and the three strip rows sit at y 130, 330 and 530.
  int32_t row = bossType >= 6 ? 6 : (bossType < 0 ? 0 : bossType);
  const SpecialLayoutStart& s = kSpecialLayouts[row];
  SpecialCutInLayout& l = gSpecialCutInLayout;
  l.charaX = s.charaX;
  l.charaY = s.charaY;
  l.textX[0] = s.strip0X;
  l.textY[0] = 130;
  l.textX[1] = 1380;
  l.textY[1] = 330;
  l.textX[2] = s.strip2X;
  l.textY[2] = 530;
  l.spellX[0] = s.spell0X;
  l.spellY[0] = s.spell0Y;
  l.spellX[1] = s.spell1X;
  l.spellY[1] = s.spell1Y;
}

void MoveSpecialLayout(int32_t bossType, int32_t t) {
  // Called once per unpaused frame with t = frame - 60. For type 0, the portrait moves (+160, -80)
  // a frame over t 10–19 to (0, -80). It then creeps (+2, -1) to (140, -150) by t 89 and races to
  // (1740, -950) by t 99. Strip 0 goes -400, 50, 120, then 45 px a frame. Strips keep moving after
  // t 100; the portrait does not.
  if (t < 10) return;
  SpecialCutInLayout& l = gSpecialCutInLayout;
  int32_t strip = t < 20 || t >= 90 ? 45 : 1;
  l.textX[0] += strip;
  l.textX[2] += strip;
  l.textX[1] -= strip;
  if (t >= 100) return;
  int32_t step = t < 20 || t >= 90 ? 80 : 1;  // (+160, -80) or (+2, -1)
  if (bossType == BOSS_FINAL || bossType == BOSS_FINAL_PHASE2) {
    l.charaX -= 2 * step;
  } else {
    l.charaX += 2 * step;
    l.charaY -= step;
  }
}

void ResetSpecialCutIn() {
  // Returns the cut-in to idle: flag off, frame 0, time -60.
  gBossSpecialActive = 0;
  gSpecialCutInFrame = 0;
  gSpecialCutInTime = -60;
}

void DrawSpecialCutIn(const SpellCutIn& cut, int32_t f, int32_t t) {
  const SpecialCutInLayout& l = gSpecialCutInLayout;
  // The warning banner is record 0's for every boss.
  int32_t banner = gSpellCutIns[0].banner;
  // The banner flickers between two alphas every 3 frames. For f under 15 it grows 5 px a frame
  // upward from a bottom edge fixed at y 394. It is drawn whole until f 89 and not at all after.
  GfxSetBlend(BLEND_ALPHA, f % 6 < 3 ? 128 : 192);
  if (f < 15) {
    GfxDrawImagePart(61, 394 - 5 * f, 0, 67 - 5 * f, 1160, 5 * f, banner, 1, 0);
  } else if (f < 90) {
    GfxDrawImageRotated(640, 360, 1.0, 0.0, banner, 1, 0);
  }
  GfxSetBlend(BLEND_NONE, 0);
  // Frames 0–60 show only the banner.
  if (t < 1) return;

  // Until t 29 the back widens 64 px per side per frame from the centre and covers the view by t
  // 10. From t 90 to 99 it narrows 64 px per side per frame: 0–1280 at t 90, 576–704 at t 99.
  if (f < 90) {
    GfxDrawImageStretched(640 - 64 * t, 0, 640 + 64 * t, 720, cut.back, 1);
  } else if (t < 100) {
    GfxDrawImageStretched(64 * (t - 90), 0, 64 * (110 - t), 720, cut.back, 1);
  }
  GfxDrawImage(l.charaX, l.charaY, cut.chara, 1);

  // The strip alpha 1056 - 20·t gives 256 at t 40 and 16 at t 52.
  if (t >= 40) GfxSetBlend(BLEND_ALPHA, 1056 - 20 * t);
  for (int i = 0; i < 4; ++i) GfxDrawImage(l.textX[i], l.textY[i], cut.text[i], 1);
  GfxSetBlend(BLEND_NONE, 0);

  // The spell names fade from t 90 at 10 a frame: 255 at t 90, 155 at t 100.
  if (t >= 90) GfxSetBlend(BLEND_ALPHA, 1155 - 10 * t);
  for (int i = 0; i < 2; ++i) {
    int32_t start = i == 0 ? 40 : 45;
    if (t < start) continue;
    // Name 0 appears at t 40 and name 1 at t 45. Each grows 0.1 a frame and reaches full size in
    // 10 frames.
    double scale = t - start >= 10 ? 1.0 : 0.1 * (t - start);
    GfxDrawImageRotated(l.spellX[i], l.spellY[i], scale, 0.0, cut.spell[i], 1, 0);
  }
  GfxSetBlend(BLEND_NONE, 0);
}

}  // namespace

int32_t BossCutInRow(int32_t block) {
  // Row 0 belongs to the heroine, so each boss type uses type + 1. A block with no arena yields 0.
  const ArenaInfo* arena = FindArena(block);
  return arena ? arena->bossType + 1 : 0;
}

void RunBossIntroCutIn() {
  int32_t n = gIntroCutInFrame;
  int32_t row = BossCutInRow(gBlock);
  gIntroCutInIndex = row;
  uint32_t white = GfxMakeColor(255, 255, 255);
  uint32_t black = GfxMakeColor(0, 0, 0);

  bool skipped = false;
  // For the second final boss (gFinalBattleStage > 0), the intro jumps to 370 on its first frames.
  // The frame then advances to 371, so the music start at 370 is not reached on this path.
  if (gFinalBattleStage > 0 && n < 10) {
    n = INTRO_FRAMES;  // the second final boss: only the hp fill
    skipped = true;
  }
  if (skipped || n > 200) GfxSetClipRect(0, 0, 0, 0);

  // Frames 0–9 fade the white page in at 10 alpha a frame; from frame 10 it is opaque.
  if (n < 10) {
    GfxSetBlend(BLEND_ALPHA, 10 * n);
  } else {
    GfxSetBlend(BLEND_NONE, 0);
  }
  GfxDrawRect(0, 0, 1280, 720, white, 1);
  GfxSetBlend(BLEND_NONE, 0);

  ImageSize foeFace = SizeOf(gBattleCutInFaces[row][0]);
  // From n 20 to 49 the faces unroll 12 px a frame from y 360: the hero's upward, the boss's
  // downward, 348 px tall by n 49.
  if (n >= 20 && n < 50) {
    GfxDrawImagePart(-100, 600 - 12 * n, 0, 600 - 12 * n, 1280, 12 * n - 240, gBattleCutInFaces[0][0], 1, 0);
    GfxDrawImagePart(1380 - foeFace.w, 360, 0, 0, 1280, 12 * n - 240, gBattleCutInFaces[row][0], 1, 0);
  } else if (n >= 50) {
    GfxDrawImage(-100, 0, gBattleCutInFaces[0][0], 1);
    GfxDrawImage(1380 - foeFace.w, 360, gBattleCutInFaces[row][0], 1);
  }

  if (n >= 20) {
    ImageSize hero = SizeOf(gBattleCutInNames[0][0]);
    ImageSize foe = SizeOf(gBattleCutInNames[row][0]);
    // The names fly in at 100 px a frame during n 20–29. The hero's ends at 1260 - width; the
    // boss's goes from x 1020 to 20.
    int32_t heroX = n < 30 ? 100 * n - 1740 - hero.w : 1260 - hero.w;
    int32_t foeX = n < 30 ? 3020 - 100 * n : 20;
    GfxDrawImage(heroX, 310 - hero.h, gBattleCutInNames[0][0], 1);
    GfxDrawImage(heroX, 245 - hero.h, gBattleCutInNames[0][1], 1);
    GfxDrawImage(foeX, 410, gBattleCutInNames[row][0], 1);
    GfxDrawImage(foeX, 420 + foe.h, gBattleCutInNames[row][1], 1);
  }

  // Before n 10 the bar grows inward from both ends at 64 px a frame each (0–576 and 704–1280 at n
  // 9). From n 10 it is whole.
  if (n < 10) {
    GfxDrawRect(0, 358, 64 * n, 362, black, 1);
    GfxDrawRect((20 - n) * 64, 358, 1280, 362, black, 1);
  } else {
    DrawCentreBar(black);
  }

  if (n >= 10) {
    ImageSize e = SizeOf(gBattleCutInImages[0]);
    // From n 10 to 14 the emblem unfolds from the centre, 60 px each side a frame, up to 480 px
    // wide. After that it is drawn whole.
    if (n < 15) {
      GfxDrawImagePart(1240 - 60 * n, 360 - e.h / 2, e.w / 2 - 60 * (n - 10), 0, 120 * (n - 10), 100,
                       gBattleCutInImages[0], 1, 0);
    } else {
      GfxDrawImage(640 - e.w / 2, 360 - e.h / 2, gBattleCutInImages[0], 1);
    }
  }

  if (n >= 61 && n <= 369) DrawIntroPanels(n, row, black);
  GfxResetClipRect();

  if (n > 60) {
    // Two 120-px-wide strips sweep at 64 px a frame: the upper one leftwards from x 1216 at n 61,
    // the lower one rightwards from x -56.
    GfxDrawImageStretched(64 * (80 - n), 0, 5240 - 64 * n, 356, gBattleCutInImages[2], 1);
    GfxDrawImageStretched(64 * n - 3960, 364, 64 * (n - 60), 720, gBattleCutInImages[3], 1);
  }

  gIntroCutInFrame = n + 1;
  // The music starts once, when the frame first reaches 370. The hp fill below runs on that frame
  // and on every later one.
  if (gIntroCutInFrame == INTRO_FRAMES) {
    StartBgm(4);
  }
  gIntroHpFactor = BossHpFactor(CurrentSlot().difficulty);

  if (gIntroCutInFrame >= INTRO_FRAMES && gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY) {
    GameObject& b = gObjects[gBossSlot];
    // Each frame adds 1/100 of full hp and clamps to the whole-number target. Example: 1000 base
    // hp at factor 1.5 fills 15 a frame up to 1500, and reaching it starts the fight.
    float full = AnimRecord(CAT_BOSS, b.type, 0, 0).baseHp * gIntroHpFactor;
    int32_t target = static_cast<int32_t>(full);
    if (b.hp < full) b.hp = static_cast<int32_t>(b.hp + full / 100);
    if (b.hp > target) b.hp = target;
    if (b.hp == target) {
      gBossPhase = BOSS_PHASE_FIGHT;
      gIntroCutInFrame = 0;
    }
  }
}

void RunBossSpecialCutIn(int32_t bossType) {
  // For the second final boss, a cleared flag also rewinds the timeline, so a missed grab drops
  // its cut-in. Other bosses just stop drawing while the flag is 0.
  if (bossType == BOSS_FINAL_PHASE2 && gBossSpecialActive == 0) {
    gSpecialCutInFrame = 0;
    gSpecialCutInTime = -60;
  }
  if (!FindArena(gBlock)) {
    ResetSpecialCutIn();
    return;
  }
  if (gBossSpecialActive == 0) return;

  int32_t f = gSpecialCutInFrame;
  int32_t t = f - 60;
  // Only while the pause menu is closed do the timeline, sounds, freeze and layout move; drawing
  // continues while paused. The first sound starts at f 1. At t 1 (f 61) it gives way to the
  // second sound, the fight freezes and the layout is set. t 100 lifts the freeze.
  if (gPauseOpen == 0) {
    if (f == 1) SndPlay(gSeHandles[22], PLAY_BACKGROUND, 1);
    if (t == 1) {
      SndStop(gSeHandles[22]);
      SndPlay(gSeHandles[21], PLAY_BACKGROUND, 1);
      SetFreeze(1);
      StartSpecialLayout(bossType);
    }
    if (t == 100) SetFreeze(0);
    MoveSpecialLayout(bossType, t);
  }

  // Whatever the slot holds, only the 32 records exist.
  static const SpellCutIn kNoImages = {-1, {-1, -1, -1, -1}, {-1, -1, -1, -1}, -1, -1};
  const SpellCutIn& cut = bossType >= 0 && bossType < 32 ? gSpellCutIns[bossType] : kNoImages;
  DrawSpecialCutIn(cut, f, t);

  if (gPauseOpen == 0) {
    gSpecialCutInFrame = f + 1;
    gSpecialCutInTime = gSpecialCutInFrame - 60;
  }
  // The cut-in also ends if the boss slot no longer holds a boss.
  bool bossGone = gBossSlot < 0 || gBossSlot >= OBJECT_CAPACITY || gObjects[gBossSlot].category != CAT_BOSS;
  if (gSpecialCutInFrame >= SPECIAL_FRAMES || bossGone) ResetSpecialCutIn();
}
