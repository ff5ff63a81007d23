/*
 * Holds the fixed facts of the demo content as code: the numbered image series, effect picture
 * sizes, enemy hit points and collision, the block animation table, music loop points and region
 * background sizes. Each list is built once as a function-local static on its first call and
 * handed out by const reference, so the generator and the checker read the same entries. The
 * Format overloads turn the printf-style patterns of these lists into file names. The region
 * lookups index their table directly, so callers must keep region and index within the listed
 * counts.
 */
#include "tools/contentgen/catalog.h"

#include <cstdio>

namespace content {

// Each entry is pattern, first number, count, inner count, width, height and kind. Entries that
// share a pattern split one numbered run into pieces of different sizes: the two CampanyLogo
// entries give files 01..12 and 13, and the img/ui entries together cover 0..40 with no hole,
// which the checker's gap rule needs. With an inner count, every outer number gets that many
// files, so talkchara makes 00_00 through 09_01, twenty in all.
const std::vector<ImageSeries>& ImageSeriesList() {
  // Counts cover every index the screens draw; series the loader ends at a gap
  // are contiguous from their first number.
  static const std::vector<ImageSeries> list = {
      // Boot logo: 13 letters, numbered from 01; the last grows 60 px a frame.
      {"img/title/CPLG/CampanyLogo_%02d.png", 1, 12, 0, 56, 100, Kind::Title},
      {"img/title/CPLG/CampanyLogo_%02d.png", 13, 1, 0, 420, 100, Kind::Title},
      // Area-name banner: emblem, growing bar (5 px a frame for 300 frames), strip.
      {"img/aname/%02d.png", 0, 1, 0, 76, 76, Kind::Ui},
      {"img/aname/%02d.png", 1, 1, 0, 1500, 39, Kind::Ui},
      {"img/aname/%02d.png", 2, 1, 0, 17, 300, Kind::Ui},
      {"img/aname/%02d.png", 3, 1, 0, 76, 76, Kind::Ui},
      {"img/aname/name/%02d.png", 0, 8, 0, 420, 56, Kind::Ui},
      // Shop, talk and home pictures.
      {"img/event/%02d.png", 0, 1, 0, 1280, 720, Kind::Event},
      {"img/event/%02d.png", 1, 1, 0, 520, 580, Kind::Event},
      {"img/event/%02d.png", 2, 1, 0, 1030, 170, Kind::Event},
      {"img/event/%02d.png", 3, 1, 0, 400, 40, Kind::Event},
      {"img/event/%02d.png", 4, 1, 0, 300, 90, Kind::Event},
      {"img/event/%02d.png", 5, 1, 0, 180, 30, Kind::Event},
      {"img/event/%02d.png", 6, 1, 0, 1280, 720, Kind::Event},
      {"img/event/chara/00_%02d.png", 0, 4, 0, 600, 720, Kind::Event},
      {"img/talkchara/%02d_%02d.png", 0, 10, 2, 600, 720, Kind::Event},
      // HUD.
      {"img/status_ui/%02d.png", 0, 1, 0, 14, 14, Kind::Ui},     // react unit
      {"img/status_ui/%02d.png", 1, 2, 0, 340, 46, Kind::Ui},    // life frame, cover
      {"img/status_ui/%02d.png", 3, 2, 0, 320, 16, Kind::Ui},    // gauge frame, cover
      {"img/status_ui/%02d.png", 5, 1, 0, 240, 50, Kind::Ui},    // Syega plate
      {"img/status_ui/%02d.png", 6, 1, 0, 14, 14, Kind::Ui},     // react socket
      {"img/status_ui/%02d.png", 7, 1, 0, 200, 30, Kind::Ui},    // Syega glow
      {"img/status_ui/%02d.png", 8, 2, 0, 315, 11, Kind::Ui},    // trace fill, full
      {"img/status_ui/%02d.png", 10, 2, 0, 630, 46, Kind::Ui},   // boss frame, cover
      {"img/status_ui/%02d.png", 12, 2, 0, 315, 11, Kind::Ui},   // rage fill, full
      {"img/status_ui/face/%02d.png", 0, 8, 0, 64, 56, Kind::Ui},
      {"img/status_ui/life/%02d.png", 0, 3, 0, 333, 21, Kind::Ui},
      {"img/status_ui/life/%02d.png", 3, 3, 0, 624, 21, Kind::Ui},
      {"img/status_ui/life_Num/%02d.png", 0, 11, 0, 22, 28, Kind::Ui},
      // Digit sets.
      {"img/num/PDamage/%02d.png", 0, 10, 0, 18, 24, Kind::Ui},
      {"img/num/EDamage/%02d.png", 0, 10, 0, 18, 24, Kind::Ui},
      {"img/num/Syega/%02d.png", 0, 10, 0, 20, 26, Kind::Ui},
      {"img/num/DataSelect/%02d.png", 0, 10, 0, 40, 32, Kind::Ui},
      {"img/num/ItemLevel/%02d.png", 0, 10, 0, 20, 26, Kind::Ui},
      // Interface pictures, entries 0..40 of the pause menu, banners, game over.
      {"img/ui/%02d.png", 0, 1, 0, 240, 96, Kind::Ui},
      {"img/ui/%02d.png", 1, 1, 0, 1040, 64, Kind::Ui},
      {"img/ui/%02d.png", 2, 1, 0, 40, 40, Kind::Ui},
      {"img/ui/%02d.png", 3, 1, 0, 1000, 600, Kind::Ui},
      {"img/ui/%02d.png", 4, 2, 0, 40, 40, Kind::Ui},
      {"img/ui/%02d.png", 6, 1, 0, 480, 240, Kind::Ui},
      {"img/ui/%02d.png", 7, 3, 0, 72, 72, Kind::Ui},
      {"img/ui/%02d.png", 10, 1, 0, 64, 64, Kind::Ui},
      {"img/ui/%02d.png", 11, 1, 0, 128, 124, Kind::Ui},
      {"img/ui/%02d.png", 12, 1, 0, 1160, 124, Kind::Ui},
      {"img/ui/%02d.png", 13, 1, 0, 240, 110, Kind::Ui},
      {"img/ui/%02d.png", 14, 2, 0, 940, 200, Kind::Ui},
      {"img/ui/%02d.png", 16, 1, 0, 40, 40, Kind::Ui},
      {"img/ui/%02d.png", 17, 1, 0, 90, 70, Kind::Ui},
      {"img/ui/%02d.png", 18, 1, 0, 230, 60, Kind::Ui},
      {"img/ui/%02d.png", 19, 4, 0, 900, 110, Kind::Ui},
      {"img/ui/%02d.png", 23, 1, 0, 340, 280, Kind::Ui},
      {"img/ui/%02d.png", 24, 1, 0, 900, 560, Kind::Ui},
      {"img/ui/%02d.png", 25, 1, 0, 60, 60, Kind::Ui},
      {"img/ui/%02d.png", 26, 1, 0, 620, 320, Kind::Ui},
      {"img/ui/%02d.png", 27, 1, 0, 90, 70, Kind::Ui},
      {"img/ui/%02d.png", 28, 1, 0, 620, 320, Kind::Ui},
      {"img/ui/%02d.png", 29, 1, 0, 900, 220, Kind::Ui},
      {"img/ui/%02d.png", 30, 3, 0, 64, 64, Kind::Ui},
      {"img/ui/%02d.png", 33, 1, 0, 100, 100, Kind::Ui},
      {"img/ui/%02d.png", 34, 1, 0, 500, 80, Kind::Ui},
      {"img/ui/%02d.png", 35, 6, 0, 100, 100, Kind::Ui},
      {"img/ui/PauseText/%02d.png", 0, 10, 0, 140, 40, Kind::Ui},
      {"img/ui/PauseText2/%02d.png", 0, 11, 0, 400, 80, Kind::Ui},
      {"img/ui/syega/%02d.png", 0, 9, 0, 64, 64, Kind::Ui},
      {"img/ui/slash/s%02d.png", 0, 9, 0, 64, 64, Kind::Ui},
      {"img/ui/slash/t%02d.png", 0, 9, 0, 64, 64, Kind::Ui},
      // Tips pages and their overlays.
      {"img/tips/%02d.png", 0, 4, 0, 680, 400, Kind::Ui},
      {"img/tips/%02da.png", 0, 4, 0, 900, 560, Kind::Ui},
      // Boss cut-ins: faces, name plates, backs, emblem and wipe stripes.
      {"img/battle_cutin/face/%02d_%02d.png", 0, 9, 2, 1280, 360, Kind::Event},
      {"img/battle_cutin/name/%02d_%02d.png", 0, 9, 4, 400, 60, Kind::Event},
      {"img/battle_cutin/back/%02d.png", 0, 2, 0, 1280, 360, Kind::Event},
      {"img/battle_cutin/%02d.png", 0, 2, 0, 400, 100, Kind::Event},
      {"img/battle_cutin/%02d.png", 2, 2, 0, 120, 360, Kind::Event},
      {"img/spell/%02d.png", 0, 8, 0, 1280, 120, Kind::Event},
      {"img/spell/back/%02d.png", 0, 8, 0, 1280, 720, Kind::Event},
      {"img/spell/chara/%02d.png", 0, 8, 0, 600, 720, Kind::Event},
      {"img/spell/spell/%02d_%02d.png", 0, 8, 4, 600, 80, Kind::Event},
      {"img/spell/text/%02d_%02d.png", 0, 8, 4, 1280, 60, Kind::Event},
      // Items, 8 of them, two pictures each.
      {"img/item/%02d_%02d.png", 0, 8, 2, 100, 100, Kind::Ui},
      // Title: heading, logo, empty slot, slot panel, four difficulty labels.
      {"img/title/%02d.png", 0, 1, 0, 420, 56, Kind::Title},
      {"img/title/%02d.png", 1, 1, 0, 560, 180, Kind::Title},
      {"img/title/%02d.png", 2, 1, 0, 320, 100, Kind::Title},
      {"img/title/%02d.png", 3, 1, 0, 1000, 380, Kind::Title},
      {"img/title/%02d.png", 4, 4, 0, 150, 60, Kind::Title},
      // Menu rows 0..31: plain and highlighted.
      {"img/title/text/%02d_0.png", 0, 32, 0, 420, 44, Kind::Title},
      {"img/title/text/%02d_1.png", 0, 32, 0, 420, 44, Kind::Title},
      {"img/enemyface/%02d.png", 0, 72, 0, 80, 80, Kind::Enemy},
      {"img/ExtraAnime/%02d.png", 0, 8, 0, 1400, 720, Kind::Event},
      {"img/ExtraAnime/common%02d.png", 0, 2, 0, 1280, 720, Kind::Event},
      {"img/trophy/%02d.png", 0, 11, 0, 64, 64, Kind::Ui},
      {"img/omake/%02d.png", 0, 11, 0, 1140, 680, Kind::Title},
      // Later loads: world map, ending, manual, minigame (arena backdrops: backdrops.h).
      {"img/map/%02d.png", 0, 1, 0, 1280, 720, Kind::Background},
      {"img/map/%02d.png", 1, 1, 0, 276, 94, Kind::Ui},
      {"img/map/%02d.png", 2, 2, 0, 64, 64, Kind::Ui},
      {"img/ed/%02d.png", 0, 1, 0, 1280, 720, Kind::Title},
      {"img/ed/%02d.png", 1, 1, 0, 880, 720, Kind::Title},
      {"img/ed/%02d.png", 2, 4, 0, 300, 100, Kind::Title},
      {"img/ed/%02d.png", 6, 1, 0, 600, 100, Kind::Title},
      {"img/ed/img/%02d.png", 0, 4, 0, 800, 460, Kind::Title},
      {"img/manual/%02d.png", 0, 4, 0, 1280, 720, Kind::Title},
      {"img/rpg/%02d.png", 0, 1, 0, 1280, 720, Kind::Background},
      {"img/rpg/%02d.png", 1, 1, 0, 200, 200, Kind::Enemy},
      {"img/rpg/%02d.png", 2, 2, 0, 420, 200, Kind::Ui},
  };
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  return list;
}

// Side in pixels of an effect picture. The tests run in order, so graphics 0 gives 4 even though 0
// % 10 is 0, graphics 5 gives 160, graphics 30 gives 96 and graphics 31 gives 64.
int EffectImageSize(int graphics) {
  if (graphics == 0) return 4;
  if (graphics >= 3 && graphics <= 6) return 160;  // slash sprites
  if (graphics % 10 == 0) return 96;
  return 64;
}

// Hit points at spawn by enemy type. Types up to 5 and types 34 and 43 get 10, the listed types
// get 1, and every other type gets 60 + 10 * type, so type 7 gets 130 and type 40 gets 460.
int EnemyBaseHp(int type) {
  if (type <= 5) return 10;    // townsfolk: never hurt, alive while placed
  if (type == 34 || type == 43) return 10;
  // Projectiles and thrown objects live while their hp is above 0.
  switch (type) {
    case 10: case 11: case 12: case 17: case 18: case 19: case 20: case 21: case 22:
    case 23: case 29: case 30: case 31: case 32: case 33: case 41: case 42:
      return 1;
    default:
      return 60 + 10 * type;
  }
}

// Returns false for the listed types only. This list is close to EnemyBaseHp's 1-hp list but not
// the same: types 11, 12 and 22 have 1 hp and still collide, while type 43 has 10 hp and does not
// collide.
bool EnemyCollides(int type) {
  switch (type) {
    case 10: case 17: case 18: case 19: case 20: case 21: case 23: case 29: case 30:
    case 31: case 32: case 33: case 41: case 42: case 43:
      return false;
    default:
      return true;
  }
}

// Forty entries of frames, duration, layer, width and height, built once by an immediately run
// lambda. Every entry starts as a one-frame 128 x 128 picture on layer 0. The named animations
// then override it, and the numbers no line names (19 and 22..39) keep that default.
const std::vector<BlockAnimeDef>& BlockAnimeList() {
  static const std::vector<BlockAnimeDef> list = [] {
    std::vector<BlockAnimeDef> l(40, BlockAnimeDef{1, 0, 0, 128, 128});
    l[BA_GROUND] = {1, 0, 1, 128, 128};
    l[BA_FILL] = {1, 0, 0, 128, 128};
    l[BA_STEP] = {1, 0, 1, 32, 64};
    l[BA_PLATFORM] = {1, 0, 1, 128, 32};
    l[BA_WALL] = {1, 0, 1, 64, 64};
    l[BA_PILLAR] = {1, 0, 1, 32, 256};
    l[BA_TREE] = {1, 0, 0, 160, 320};
    l[BA_ROCK] = {1, 0, 0, 96, 64};
    l[BA_LAMP] = {2, 0, 0, 32, 96};  // duration 0: changes every drawn frame
    l[BA_DOOR] = {1, 0, 0, 96, 160};
    // Animations 10 through 18 all become 128 x 128 tiles on layer 1, so the dark-ground set spans
    // nine numbers.
    for (int a = BA_DARK_GROUND; a <= 18; ++a) l[a] = {1, 0, 1, 128, 128};
    l[BA_FRONT_GRASS] = {1, 0, 2, 128, 32};
    l[BA_SIGN] = {1, 0, 0, 64, 96};
    return l;
  }();
  return list;
}

// Loop point in milliseconds. Every track other than 2, 4, 5 and 7 gets 0.
int BgmLoopPointMs(int track) {
  switch (track) {
    case 2: return 3192;
    case 4: return 2580;
    case 5: return 13230;
    case 7: return 17551;
    default: return 0;
  }
}

// Each track runs 3000 ms past its loop point: track 5 lasts 16230 ms, and a track with no loop
// point lasts 3000 ms.
int BgmLengthMs(int track) { return BgmLoopPointMs(track) + 3000; }

// The pattern must take exactly the ints passed. snprintf cuts a result longer than 255 characters
// so that it fits the 256-byte buffer.
std::string Format(const char* pattern, int a) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, a);
  return buffer;
}
// Two-number form, used for patterns such as %02d_%02d.
std::string Format(const char* pattern, int a, int b) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}
// Three-number form, used for frame names that carry a type, an animation and a frame.
std::string Format(const char* pattern, int a, int b, int c) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

}  // namespace content

namespace content {

namespace {
// Width and height of one region background picture.
struct BgSize { int w, h; };
// One row per region 0..7 and one size per background picture of that region, in file order.
// Region 0 has six pictures and region 4 has only one.
const std::vector<std::vector<BgSize>>& RegionBackgrounds() {
  static const std::vector<std::vector<BgSize>> list = {
      {{1280, 720}, {820, 200}, {601, 278}, {405, 300}, {349, 270}, {382, 270}},
      {{1280, 720}, {200, 200}, {429, 400}, {572, 500}},
      {{1280, 720}, {136, 720}, {160, 720}},
      {{1280, 720}, {1280, 200}, {1280, 720}, {100, 100}, {900, 500}},
      {{1280, 720}},
      {{1280, 720}, {1280, 300}, {64, 64}, {800, 300}, {1399, 200}},
      {{1280, 720}, {1280, 400}},
      {{1280, 720}, {1280, 200}, {1280, 720}},
  };
  return list;
}
}  // namespace

// Region must be 0..7. The count is the length of that region's row.
int RegionBackgroundCount(int region) { return static_cast<int>(RegionBackgrounds()[region].size()); }

// Writes the listed size through the two out-pointers. Region must be 0..7 and index must be below
// RegionBackgroundCount(region).
void RegionBackgroundSize(int region, int index, int* width, int* height) {
  const BgSize& s = RegionBackgrounds()[region][index];
  *width = s.w;
  *height = s.h;
}

}  // namespace content
