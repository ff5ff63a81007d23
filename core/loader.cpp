// The start-up load: every asset series in its fixed order with its stopping
// rule, the fonts and colours, the constants, and the three later loads.
#include <cmath>
#include <cstdio>

#include "core/game.h"

// Indexed by whole degrees 0..359 and filled once by ComputeSinCosTables; SetVelocityByAngle reads
// both tables after bringing its angle into that range.
float gSinTable[360];
float gCosTable[360];

// Ten plain and ten edged font handles, rebuilt together by CreateFonts.
int32_t gFonts[10];
int32_t gEdgeFonts[10];
uint32_t gColorWhite;
uint32_t gColorBlack;
uint32_t gColorRed;
uint32_t gColorGreen;
uint32_t gColorBlue;
uint32_t gColorOrange;
uint32_t gColorYellow;

// SetReactCosts fills five entries of each table, so the sixth technique entry keeps the zero
// every global starts with.
int32_t gComboReactCost[5];
int32_t gTechniqueReactCost[6];
int32_t gMaxSyegaLevel;

LogoLetter gLogoLetters[13];
int32_t gLogoLetterCount;
int32_t gLogoStepFrame;
int32_t gLogoSound;
int32_t gLogoSound2;
int32_t gResourcesLoaded;
int32_t gLoadingStep;
int32_t gLoadingCaption;

int32_t gAreaNameImages[8];
int32_t gAreaNameTexts[8];
int32_t gEventImages[16];
int32_t gEventCharaImages[16];
// Row c holds character c's pictures, loaded until the first missing one; the start-up load stops
// at the first character whose picture 0 is missing.
int32_t gTalkPortraits[32][16];
int32_t gStatusUiImages[16];
int32_t gStatusUiFaces[16];
int32_t gStatusUiLife[16];
int32_t gStatusUiLifeNum[16];
// Five sets of sixteen: set s starts at entry 16 * s, so the second set (EDamage) is entries
// 16..31.
int32_t gNumberImages[80];
int32_t gUiImages[64];
int32_t gPauseTextImages[16];
int32_t gPauseText2Images[16];
int32_t gSyegaIcons[16];
int32_t gComboIcons[16];
int32_t gTechniqueIcons[16];
int32_t gTipsImages[64];
int32_t gTipsImagesA[64];
int32_t gBattleCutInFaces[32][2];
int32_t gBattleCutInNames[32][4];
int32_t gBattleCutInBacks[32];
int32_t gBattleCutInImages[32];
SpellCutIn gSpellCutIns[32];
int32_t gItemImages[16][8];
int32_t gTitleImages[128];
// Entry i pairs text image i_0 with i_1; the load stops at the first missing _0 file.
int32_t gMenuTextImages[256][2];
int32_t gEnemyFaceImages[72];
int32_t gExtraAnimeImages[16];
int32_t gExtraAnimeCommon[2];
int32_t gTrophyImages[11];
int32_t gOmakeImages[16];
// -1 ends the release walk of the first region load at once.
int32_t gRegionBackgrounds[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
// 0 marks an empty entry here, not -1: LoadBossBackdropImages stores 0 at the gap and after each
// release.
int32_t gBossBackdropImages[16];
int32_t gMapImages[8];

namespace {

// A numbered series: every number is tried (kAll) or the series ends at the
// first file that fails, whose -1 is stored (kUntilGap).
enum SeriesRule { kAll, kUntilGap };

// Formats one number into a path of at most 127 characters, which snprintf cuts short if longer,
// and returns the image handle; the callers treat -1 as a missing file.
int32_t LoadImageF(const char* format, int a) {
  char path[128];
  std::snprintf(path, sizeof path, format, a);
  return GfxLoadImage(path);
}

int32_t LoadImageF2(const char* format, int a, int b) {
  char path[128];
  std::snprintf(path, sizeof path, format, a, b);
  return GfxLoadImage(path);
}

// Set while the rest of the start-up load is announced already: the
// series' own announcements are then left out.
bool gRestAnnounced = false;

// Announcing a series lets the platform decode its images ahead, in
// parallel; the loads that follow decide as before.
void AnnouncePath(const char* path) {
  // Skipped while AnnounceRestOfStartup has already covered the start-up images, so each path is
  // announced once.
  if (!gRestAnnounced) GfxAnnounceImage(path);
}

void AnnounceF(const char* format, int a) {
  char path[128];
  std::snprintf(path, sizeof path, format, a);
  AnnouncePath(path);
}

void AnnounceF2(const char* format, int a, int b) {
  char path[128];
  std::snprintf(path, sizeof path, format, a, b);
  AnnouncePath(path);
}

void AnnounceSeries(const char* format, int count) {
  for (int i = 0; i < count; ++i) AnnounceF(format, i);
}

// The first number stays fixed and the second runs 0..count-1, matching LoadSeries2 and the
// per-frame block loads.
void AnnounceSeries2(const char* format, int first, int count) {
  for (int i = 0; i < count; ++i) AnnounceF2(format, first, i);
}

// Pairs (i, a) and (i, b) for i in 0..count-1, as the loads take them.
void AnnouncePairs(const char* formatA, const char* formatB, int count) {
  for (int i = 0; i < count; ++i) {
    AnnounceF(formatA, i);
    AnnounceF(formatB, i);
  }
}

// Images numbered 0..count-1 into table; returns how many were tried.
int LoadSeries(const char* format, int32_t* table, int count, SeriesRule rule) {
  // Every number up to count is announced even if the load stops early. Example: with files 00..02
  // present and count 16, kUntilGap stores handles in 0..2 and -1 in entry 3, returns 4, and
  // leaves entries 4..15 as they were.
  AnnounceSeries(format, count);
  for (int i = 0; i < count; ++i) {
    table[i] = LoadImageF(format, i);
    if (rule == kUntilGap && table[i] == -1) return i + 1;
  }
  return count;
}

// Pictures (first, 0..count-1) until the first gap.
void LoadSeries2(const char* format, int first, int32_t* table, int count) {
  // Same rule as kUntilGap, over the second number; the failing entry keeps its -1 and the rest of
  // the row is untouched.
  AnnounceSeries2(format, first, count);
  for (int i = 0; i < count; ++i) {
    table[i] = LoadImageF2(format, first, i);
    if (table[i] == -1) return;
  }
}

// An animation frame's image, measured.
void LoadFrameImage(AnimFrame& frame, int32_t image) {
  // The size is asked for even when image is -1; w and h start at 0, so a query that writes
  // nothing records a 0 by 0 frame.
  frame.image = image;
  int w = 0, h = 0;
  GfxGetImageSize(image, &w, &h);
  frame.imageWidth = w;
  frame.imageHeight = h;
}

int32_t FrameCount(int32_t category, int32_t type, int32_t anim) {
  // The count lives in frame 0's record; clamping it to 0..ANIM_FRAMES keeps a bad count from
  // indexing past the frame array or running a negative loop.
  int32_t n = gAnimFrames[category][type][anim][0].frameCount;
  return n < 0 ? 0 : (n > ANIM_FRAMES ? ANIM_FRAMES : n);
}

// An animation frame image: announced, or loaded into the frame.
using FrameVisit = void (*)(AnimFrame& frame, const char* path);

void AnnounceFrame(AnimFrame&, const char* path) { GfxAnnounceImage(path); }
void LoadFrame(AnimFrame& frame, const char* path) { LoadFrameImage(frame, GfxLoadImage(path)); }

// The frame images of effects, player, bosses and enemies in load order,
// with the loading steps when steps is set.
void VisitSpriteFrames(FrameVisit visit, bool steps) {
  char path[128];
  // Effect images are named by type and frame only: every animation of a
  // type loads the same files.
  for (int t = 0; t < 256; ++t) {
    // One loading step every 12 effect types: at t = 0, 12, ..., 252, which is 22 steps.
    if (steps && t % 12 == 0) DrawLoadingStep();
    for (int a = 0; a < 16; ++a) {
      for (int f = 0; f < FrameCount(CAT_EFFECT, t, a); ++f) {
        std::snprintf(path, sizeof path, "img/effect/effect%02d_%02d.png", t, f);
        visit(gAnimFrames[CAT_EFFECT][t][a][f], path);
      }
    }
  }
  struct Sprites {
    const char* format;
    int32_t category;
    int types;
    int anims;
    int stepEvery;
  };
  // Columns: path format, category, type count, animations per type, and how many types pass
  // between loading steps (player 3 steps, boss 1, enemy 6).
  static const Sprites kSprites[] = {
      {"img/player/player%02d_%02d_%02d.png", CAT_PLAYER, 32, 32, 12},
      {"img/boss/boss%02d_%02d_%02d.png", CAT_BOSS, 8, 16, 8},
      {"img/enemy/Enemy%02d_%02d_%02d.png", CAT_ENEMY, 64, 16, 12},
  };
  for (const Sprites& s : kSprites) {
    for (int t = 0; t < s.types; ++t) {
      if (steps && t % s.stepEvery == 0) DrawLoadingStep();
      for (int a = 0; a < s.anims; ++a) {
        // FrameCount reads the frame counts from the animation table, so the counts must be in
        // place before this walk; LoadAllResources calls ReadAllAnimeCsv just before.
        for (int f = 0; f < FrameCount(s.category, t, a); ++f) {
          std::snprintf(path, sizeof path, s.format, t, a, f);
          visit(gAnimFrames[s.category][t][a][f], path);
        }
      }
    }
  }
}

void LoadSpriteImages() {
  const char* debris = "img/edead/%02d_%02d.png";
  // All sprite and debris images are announced before any is loaded, so decoding runs ahead of the
  // loading pass. The announcing walk draws no steps.
  VisitSpriteFrames(AnnounceFrame, false);
  for (int t = 0; t < 64; ++t) AnnounceSeries2(debris, t, 4);
  VisitSpriteFrames(LoadFrame, true);
  // Death debris: pieces until a gap, types until a type has no piece 0.
  for (int t = 0; t < 64; ++t) {
    if (t % 10 == 0) DrawLoadingStep();
    for (int piece = 0; piece < 4; ++piece) {
      // Piece images go into animation slot piece, frame 0, of the debris category; a failed piece
      // keeps its -1 there and ends that type.
      int32_t image = LoadImageF2(debris, t, piece);
      gAnimFrames[CAT_DEBRIS][t][piece][0].image = image;
      if (image == -1) break;
    }
    // A type without piece 0 ends the whole debris load: types after it are not tried.
    if (gAnimFrames[CAT_DEBRIS][t][0][0].image == -1) break;
  }
}

// Frames of block animation a that are loaded: 0..16.
int BlockFrameCount(int a) {
  // Clamped to 0..16; a count of 0 or below means animation a is skipped entirely.
  int32_t count = gBlockAnimes[a][0].frameCount;
  return count <= 0 ? 0 : (count > 16 ? 16 : count);
}

void LoadBlockImages() {
  for (int a = 0; a < 256; ++a) {
    int count = BlockFrameCount(a);
    if (count == 0) continue;
    AnnounceSeries2("img/block/Block%02d_%02d.png", a, count);
    for (int f = 0; f < count; ++f) {
      // For every tenth animation a step is drawn per frame loaded, not once per animation.
      if (a % 10 == 0) DrawLoadingStep();
      BlockAnimeFrame& frame = gBlockAnimes[a][f];
      frame.image = LoadImageF2("img/block/Block%02d_%02d.png", a, f);
      int w = 0, h = 0;
      GfxGetImageSize(frame.image, &w, &h);
      frame.width = w;
      frame.height = h;
      // Only a missing frame 0 ends the animation; a missing later frame stores -1 with its size
      // and the loop goes on to the next frame.
      if (f == 0 && frame.image == -1) break;
    }
  }
}

void LoadAreaNameImages() {
  LoadSeries("img/aname/%02d.png", gAreaNameImages, 4, kUntilGap);
  LoadSeries("img/aname/name/%02d.png", gAreaNameTexts, 8, kUntilGap);
}

void LoadEventImages() {
  LoadSeries("img/event/%02d.png", gEventImages, 16, kUntilGap);
  DrawLoadingStep();
  LoadSeries("img/event/chara/00_%02d.png", gEventCharaImages, 16, kUntilGap);
  DrawLoadingStep();
}

// A step is drawn for each character tried, including the one whose missing picture 0 ends the
// loop.
void LoadTalkPortraits() {
  for (int c = 0; c < 32; ++c) {
    DrawLoadingStep();
    LoadSeries2("img/talkchara/%02d_%02d.png", c, gTalkPortraits[c], 16);
    if (gTalkPortraits[c][0] == -1) break;
  }
}

void LoadStatusUiImages() {
  LoadSeries("img/status_ui/%02d.png", gStatusUiImages, 16, kUntilGap);
  LoadSeries("img/status_ui/face/%02d.png", gStatusUiFaces, 16, kUntilGap);
  LoadSeries("img/status_ui/life/%02d.png", gStatusUiLife, 16, kUntilGap);
  LoadSeries("img/status_ui/life_Num/%02d.png", gStatusUiLifeNum, 16, kUntilGap);
}

void LoadNumberImages() {
  static const char* const kSets[5] = {
      "img/num/PDamage/%02d.png", "img/num/EDamage/%02d.png", "img/num/Syega/%02d.png",
      "img/num/DataSelect/%02d.png", "img/num/ItemLevel/%02d.png",
  };
  // Set s fills entries 16 * s to 16 * s + 15; a gap in one set does not stop the later sets.
  for (int set = 0; set < 5; ++set) LoadSeries(kSets[set], gNumberImages + 16 * set, 16, kUntilGap);
}

void LoadUiImages() {
  LoadSeries("img/ui/%02d.png", gUiImages, 64, kUntilGap);
  LoadSeries("img/ui/PauseText/%02d.png", gPauseTextImages, 16, kUntilGap);
  LoadSeries("img/ui/PauseText2/%02d.png", gPauseText2Images, 16, kUntilGap);
  LoadSeries("img/ui/syega/%02d.png", gSyegaIcons, 16, kUntilGap);
  LoadSeries("img/ui/slash/s%02d.png", gComboIcons, 16, kUntilGap);
  LoadSeries("img/ui/slash/t%02d.png", gTechniqueIcons, 16, kUntilGap);
}

// A missing base picture ends the series; the a variant is loaded without a check, so a missing
// one stores -1 and the loop continues.
void LoadTipsImages() {
  AnnouncePairs("img/tips/%02d.png", "img/tips/%02da.png", 64);
  for (int i = 0; i < 64; ++i) {
    gTipsImages[i] = LoadImageF("img/tips/%02d.png", i);
    if (gTipsImages[i] == -1) return;
    gTipsImagesA[i] = LoadImageF("img/tips/%02da.png", i);
  }
}

// Faces and names stop at the first character whose picture 0 is missing; backs and images stop at
// their first gap. Each of the four draws one step.
void LoadBattleCutInImages() {
  for (int c = 0; c < 32; ++c) {
    LoadSeries2("img/battle_cutin/face/%02d_%02d.png", c, gBattleCutInFaces[c], 2);
    if (gBattleCutInFaces[c][0] == -1) break;
  }
  DrawLoadingStep();
  for (int c = 0; c < 32; ++c) {
    LoadSeries2("img/battle_cutin/name/%02d_%02d.png", c, gBattleCutInNames[c], 4);
    if (gBattleCutInNames[c][0] == -1) break;
  }
  DrawLoadingStep();
  LoadSeries("img/battle_cutin/back/%02d.png", gBattleCutInBacks, 32, kUntilGap);
  DrawLoadingStep();
  LoadSeries("img/battle_cutin/%02d.png", gBattleCutInImages, 32, kUntilGap);
  DrawLoadingStep();
}

// The member pointer lets one loop fill the banner, back and chara fields of all 32 spell cut-ins;
// each field stops at its own first gap, independently of the others.
void LoadSpellCutIns() {
  struct Single {
    const char* format;
    int32_t SpellCutIn::*field;
  };
  static const Single kSingles[] = {
      {"img/spell/%02d.png", &SpellCutIn::banner},
      {"img/spell/back/%02d.png", &SpellCutIn::back},
      {"img/spell/chara/%02d.png", &SpellCutIn::chara},
  };
  for (const Single& s : kSingles) {
    for (int t = 0; t < 32; ++t) AnnounceF(s.format, t);
    for (int t = 0; t < 32; ++t) {
      int32_t image = LoadImageF(s.format, t);
      gSpellCutIns[t].*s.field = image;
      if (image == -1) break;
    }
    DrawLoadingStep();
  }
  struct Parts {
    const char* format;
    int32_t (SpellCutIn::*field)[4];
  };
  static const Parts kParts[] = {
      {"img/spell/spell/%02d_%02d.png", &SpellCutIn::spell},
      {"img/spell/text/%02d_%02d.png", &SpellCutIn::text},
  };
  for (const Parts& p : kParts) {
    for (int t = 0; t < 32; ++t) {
      int32_t* pictures = gSpellCutIns[t].*p.field;
      LoadSeries2(p.format, t, pictures, 4);
      if (pictures[0] == -1) break;
    }
    DrawLoadingStep();
  }
}

void LoadItemImages() {
  for (int i = 0; i < 16; ++i) {
    LoadSeries2("img/item/%02d_%02d.png", i, gItemImages[i], 8);
    if (gItemImages[i][0] == -1) break;
  }
}

void LoadTitleImages() {
  // %02d widens past two digits, so entries 100..255 use names such as 100_0.
  LoadSeries("img/title/%02d.png", gTitleImages, 128, kUntilGap);
  AnnouncePairs("img/title/text/%02d_0.png", "img/title/text/%02d_1.png", 256);
  for (int i = 0; i < 256; ++i) {
    gMenuTextImages[i][0] = LoadImageF("img/title/text/%02d_0.png", i);
    if (gMenuTextImages[i][0] == -1) return;
    gMenuTextImages[i][1] = LoadImageF("img/title/text/%02d_1.png", i);
  }
}

// The volume is applied before the handle is checked; the first failed load stores -1 and ends the
// series.
void LoadSoundEffects() {
  char path[64];
  for (int i = 0; i < 64; ++i) {
    std::snprintf(path, sizeof path, "img/se/se%02d.mp3", i);
    gSeHandles[i] = SndLoad(path);
    SndSetVolume(PlatformVolume(gVolume.seVolume), gSeHandles[i]);
    if (gSeHandles[i] == -1) return;
  }
}

void LoadTrophyImages() {
  // kAll: all 11 trophies are tried, and each missing one stores -1 without stopping the rest.
  LoadSeries("img/trophy/%02d.png", gTrophyImages, 11, kAll);
  DrawLoadingStep();
}

void LoadBgm() {
  struct LoopPoint {
    int track;
    int ms;
  };
  // Loop point in milliseconds for the listed tracks; tracks 0, 1, 3, 6, 8 and 9 get none.
  static const LoopPoint kLoopPoints[] = {{2, 3192}, {4, 2580}, {5, 13230}, {7, 17551}};
  char path[64];
  // All ten tracks are loaded whatever happens to one, each with its own loading step.
  for (int i = 0; i < 10; ++i) {
    std::snprintf(path, sizeof path, "img/bgm/%02d.mp3", i);
    gBgmHandles[i] = SndLoad(path);
    SndSetVolume(PlatformVolume(gVolume.bgmVolume), gBgmHandles[i]);
    for (const LoopPoint& loop : kLoopPoints) {
      if (loop.track == i) SndSetLoopPoint(loop.ms, gBgmHandles[i]);
    }
    DrawLoadingStep();
  }
}

// Every image the start-up load takes after the block table is read, in the
// order it takes them, announced at once: decoding then runs ahead across
// series instead of starting anew, with idle workers, at each one. The
// series announce nothing more until the load is over.
void AnnounceRestOfStartup() {
  // Counts here are the most each load tries, so when a series stops at a gap, more files are
  // announced than loaded. Block counts come from the block table, so it must be filled first, as
  // LoadAllResources orders it.
  for (int a = 0; a < 256; ++a) AnnounceSeries2("img/block/Block%02d_%02d.png", a, BlockFrameCount(a));
  AnnounceSeries("img/aname/%02d.png", 4);
  AnnounceSeries("img/aname/name/%02d.png", 8);
  AnnounceSeries("img/event/%02d.png", 16);
  AnnounceSeries("img/event/chara/00_%02d.png", 16);
  for (int c = 0; c < 32; ++c) AnnounceSeries2("img/talkchara/%02d_%02d.png", c, 16);
  for (const char* format : {"img/status_ui/%02d.png", "img/status_ui/face/%02d.png", "img/status_ui/life/%02d.png",
                             "img/status_ui/life_Num/%02d.png", "img/num/PDamage/%02d.png",
                             "img/num/EDamage/%02d.png", "img/num/Syega/%02d.png", "img/num/DataSelect/%02d.png",
                             "img/num/ItemLevel/%02d.png"}) {
    AnnounceSeries(format, 16);
  }
  AnnounceSeries("img/ui/%02d.png", 64);
  for (const char* format : {"img/ui/PauseText/%02d.png", "img/ui/PauseText2/%02d.png", "img/ui/syega/%02d.png",
                             "img/ui/slash/s%02d.png", "img/ui/slash/t%02d.png"}) {
    AnnounceSeries(format, 16);
  }
  AnnouncePairs("img/tips/%02d.png", "img/tips/%02da.png", 64);
  for (int c = 0; c < 32; ++c) AnnounceSeries2("img/battle_cutin/face/%02d_%02d.png", c, 2);
  for (int c = 0; c < 32; ++c) AnnounceSeries2("img/battle_cutin/name/%02d_%02d.png", c, 4);
  AnnounceSeries("img/battle_cutin/back/%02d.png", 32);
  AnnounceSeries("img/battle_cutin/%02d.png", 32);
  for (const char* format : {"img/spell/%02d.png", "img/spell/back/%02d.png", "img/spell/chara/%02d.png"}) {
    AnnounceSeries(format, 32);
  }
  for (const char* format : {"img/spell/spell/%02d_%02d.png", "img/spell/text/%02d_%02d.png"}) {
    for (int t = 0; t < 32; ++t) AnnounceSeries2(format, t, 4);
  }
  for (int i = 0; i < 16; ++i) AnnounceSeries2("img/item/%02d_%02d.png", i, 8);
  AnnounceSeries("img/title/%02d.png", 128);
  AnnouncePairs("img/title/text/%02d_0.png", "img/title/text/%02d_1.png", 256);
  AnnounceSeries("img/enemyface/%02d.png", 72);
  AnnounceSeries("img/ExtraAnime/%02d.png", 16);
  AnnouncePath("img/ExtraAnime/common00.png");
  AnnouncePath("img/ExtraAnime/common01.png");
  AnnounceSeries("img/trophy/%02d.png", 11);
  AnnounceSeries("img/omake/%02d.png", 16);
  // From here the loads' own announce calls do nothing until LoadAllResources clears the flag
  // before the music.
  gRestAnnounced = true;
}

}  // namespace

// Reloads the three HUD groups on their own; their announcements go out unless the start-up flag
// is still set.
void LoadHudImages() {
  LoadStatusUiImages();
  LoadNumberImages();
  LoadUiImages();
}

void SetLoaderConstants() {
  static const int32_t kColliderSizes[6][2] = {{129, 128}, {33, 256}, {33, 64},
                                               {129, 32},  {64, 64},  {129, 129}};
  for (int i = 0; i < 6; ++i) {
    gColliderSizes[i][0] = kColliderSizes[i][0];
    gColliderSizes[i][1] = kColliderSizes[i][1];
  }
}

void SetReactCosts() {
  // Entry 0 holds 9990 in both tables; entries 1..4 are the listed small costs.
  static const int32_t kCombo[5] = {9990, 1, 1, 2, 2};
  static const int32_t kTechnique[5] = {9990, 3, 4, 2, 3};
  for (int i = 0; i < 5; ++i) {
    gComboReactCost[i] = kCombo[i];
    gTechniqueReactCost[i] = kTechnique[i];
  }
  gMaxSyegaLevel = 79;
}

void ComputeSinCosTables() {
  for (int i = 0; i < 360; ++i) {
    // Index i is an angle in whole degrees; the factor turns it into radians, so entry 90 holds
    // sine 1 and cosine near 0.
    double radians = static_cast<double>(i) * 0.017453293005625408;
    gSinTable[i] = static_cast<float>(std::sin(radians));
    gCosTable[i] = static_cast<float>(std::cos(radians));
  }
}

void InitColors() {
  gColorWhite = GfxMakeColor(255, 255, 255);
  gColorBlack = GfxMakeColor(0, 0, 0);
  gColorRed = GfxMakeColor(255, 5, 5);
  gColorGreen = GfxMakeColor(5, 255, 5);
  gColorBlue = GfxMakeColor(5, 5, 255);
  gColorOrange = GfxMakeColor(200, 128, 5);
  gColorYellow = GfxMakeColor(255, 255, 5);
}

void CreateFonts() {
  // The first column repeats the plain fonts' 16 + 4 * k sequence, 16..52; the other two columns
  // fill the later arguments of each edged font.
  static const int kEdgeFonts[10][3] = {{16, 1, 2},  {20, 2, 2},  {24, 8, 2}, {28, 8, 2}, {32, 15, 2},
                                        {36, 15, 2}, {40, 15, 3}, {44, 7, 3}, {48, 8, 4}, {52, 9, 4}};
  for (int j = 0; j < 10; ++j) {
    // The handles of an earlier call are deleted first, so rebuilding the fonts does not leave the
    // old ones held.
    GfxDeleteFont(gFonts[j]);
    GfxDeleteFont(gEdgeFonts[j]);
  }
  for (int j = 0; j < 10; ++j) {
    // Plain font j is created with 16 + 4 * j and j + 1: j = 0 gives 16 and 1, j = 9 gives 52 and
    // 10.
    gFonts[j] = CreateFontToHandle(nullptr, 16 + 4 * j, j + 1, FONT_TYPE_ANTIALIAS, -1, -1, 0);
  }
  for (int k = 0; k < 10; ++k) {
    gEdgeFonts[k] = CreateFontToHandle(nullptr, kEdgeFonts[k][0], kEdgeFonts[k][1],
                                       FONT_TYPE_ANTIALIAS_EDGE, -1, kEdgeFonts[k][2], 0);
  }
}

void LoadLogoLetters() {
  // Letters are placed left to right from x = 310, each after the previous one's width: widths 40
  // and 36 give x = 310, 350 and 386 for the first three.
  int32_t x = 310;
  // Files are numbered 01..13, one above the letter index; all 13 are loaded, with no gap rule.
  for (int i = 0; i < 13; ++i) AnnounceF("img/title/CPLG/CampanyLogo_%02d.png", i + 1);
  for (int i = 0; i < 13; ++i) {
    gLogoLetters[i].image = LoadImageF("img/title/CPLG/CampanyLogo_%02d.png", i + 1);
    gLogoLetters[i].x = x;
    int w = 0, h = 0;
    GfxGetImageSize(gLogoLetters[i].image, &w, &h);
    x += w;
  }
}

// The order matters: the animation table is read before the sprite images that use its frame
// counts, and the block table before AnnounceRestOfStartup and LoadBlockImages. Steps are drawn
// between groups so the loading screen advances.
void LoadAllResources() {
  InitColors();
  DrawLoadingStep();
  ReadAllAnimeCsv();
  LoadSpriteImages();
  BuildKeyNameTable();
  DrawLoadingStep();
  ReadRingCsv();
  DrawLoadingStep();
  BuildMonsterTable();
  DrawLoadingStep();
  BuildTownTalkTable();
  DrawLoadingStep();
  SetLoaderConstants();
  DrawLoadingStep();
  ReadBlockAnimeCsv();
  AnnounceRestOfStartup();
  DrawLoadingStep();
  LoadBlockImages();
  LoadAreaNameImages();
  DrawLoadingStep();
  LoadEventImages();
  LoadTalkPortraits();
  LoadStatusUiImages();
  DrawLoadingStep();
  LoadNumberImages();
  DrawLoadingStep();
  LoadUiImages();
  DrawLoadingStep();
  LoadTipsImages();
  DrawLoadingStep();
  SetAttackPowerTable();
  DrawLoadingStep();
  LoadBattleCutInImages();
  LoadSpellCutIns();
  ReadEndingTextCsv();
  DrawLoadingStep();
  LoadItemImages();
  DrawLoadingStep();
  kLoaderCalls.buildItemCatalog();
  DrawLoadingStep();
  // The capacity is set before the reset loop so every slot up to OBJECT_CAPACITY is cleared.
  gObjectCapacity = OBJECT_CAPACITY;
  for (int32_t slot = 0; slot < gObjectCapacity; ++slot) ClearObject(slot);
  LoadTitleImages();
  DrawLoadingStep();
  LoadSeries("img/enemyface/%02d.png", gEnemyFaceImages, 72, kAll);
  DrawLoadingStep();
  LoadSoundEffects();
  DrawLoadingStep();
  ComputeSinCosTables();
  DrawLoadingStep();
  SetReactCosts();
  DrawLoadingStep();
  LoadSeries("img/ExtraAnime/%02d.png", gExtraAnimeImages, 16, kUntilGap);
  // Already announced by AnnounceRestOfStartup, so these calls do nothing while the flag is set.
  AnnouncePath("img/ExtraAnime/common00.png");
  AnnouncePath("img/ExtraAnime/common01.png");
  gExtraAnimeCommon[0] = GfxLoadImage("img/ExtraAnime/common00.png");
  gExtraAnimeCommon[1] = GfxLoadImage("img/ExtraAnime/common01.png");
  DrawLoadingStep();
  LoadTrophyImages();
  LoadSeries("img/omake/%02d.png", gOmakeImages, 16, kUntilGap);
  // Cleared so that later loads, such as the region, boss and logo images, announce their own
  // series again.
  gRestAnnounced = false;
  LoadBgm();
}

void LoadRegionBackgrounds(int32_t region) {
  // Releasing walks up to the first -1; the table starts all -1, so the first call releases
  // nothing.
  for (int i = 0; i < 8 && gRegionBackgrounds[i] != -1; ++i) GfxDeleteImage(gRegionBackgrounds[i]);
  for (int i = 0; i < 8; ++i) AnnounceF2("img/bg/bg%02d_%02d.png", region, i);
  for (int i = 0; i < 8; ++i) {
    gRegionBackgrounds[i] = LoadImageF2("img/bg/bg%02d_%02d.png", region, i);
    if (gRegionBackgrounds[i] == -1) return;
  }
}

void LoadBossBackdropImages(int32_t set) {
  // Every held backdrop is released, also those behind an earlier set's
  // gap, so that none stays behind from a larger set.
  for (int32_t& image : gBossBackdropImages) {
    if (image > 0) {
      GfxDeleteImage(image);
      image = 0;
    }
  }
  for (int i = 0; i < 16; ++i) AnnounceF2("img/bgboss/%02d_%02d.png", set, i);
  for (int i = 0; i < 16; ++i) {
    int32_t image = LoadImageF2("img/bgboss/%02d_%02d.png", set, i);
    // The gap is written as 0, the table's empty mark, so the next release walk skips it.
    if (image == -1) {
      gBossBackdropImages[i] = 0;
      return;
    }
    gBossBackdropImages[i] = image;
  }
}

void LoadMapImages() {
  // Images of an earlier visit are released first, so repeated visits do not
  // pile up handles.
  for (int32_t& image : gMapImages) {
    // Entries are reset to 0 before LoadSeries refills the table; a gap then stores -1.
    if (image > 0) GfxDeleteImage(image);
    image = 0;
  }
  LoadSeries("img/map/%02d.png", gMapImages, 8, kUntilGap);
  // A region map must have its first image; without it the game is set to end.
  if (gMapImages[0] == -1) QuitForMissingFile("img/map/00.png");
}

// Only logs and sets the quit flag and exit code 1; it returns to its caller and does not stop
// execution by itself.
void QuitForMissingFile(const char* path) {
  SysLogError("lanterns: the game ends: %s could not be opened\n", path);
  gQuit = 1;
  gExitCode = 1;
}
