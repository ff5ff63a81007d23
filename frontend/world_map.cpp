// The world map: markers at the unlocked destinations, the heroine's figure
// gliding to the selected one, its name plate, and the hand-over to the
// stage with the chosen block, region and music.
#include "frontend/world_map.h"

#include <cstring>

#include "frontend/town_draw.h"
#include "stage/blocks.h"

float gMapPoints[32][4];
char gMapNames[32][256];
int32_t gMapMoveFrames;
int32_t gMapEntered;

using namespace town;

namespace {

// The destinations: area id, name, marker, plate, the story flag that
// unlocks it (-1: always open), its region and its music.
struct MapPoint {
  int32_t area;
  const char* name;
  float markerX, markerY, plateX, plateY;
  int32_t flag;
  int32_t region;
  int32_t bgm;
};

const MapPoint kMapPoints[] = {
    {MAP_TOWN, "トラフォード", 282, 357, 282, 207, -1, 0, 1},
    {MAP_FOREST, "幻夢の森", 343, 525, 343, 545, -1, 1, 0},
    {MAP_ICE_MOUNTAIN, "静界の氷山", 561, 108, 561, 128, 1, 2, 2},
    {MAP_SHRINE, "風花の社", 964, 109, 964, 129, 3, 3, 5},
    {MAP_STORM_PLAIN, "荒天の野", 850, 50, 800, 70, 5, 5, 7},
};

// One move: the direction, the destination and the flag that unlocks the
// move (-1: always open).
struct MapLink {
  int32_t action;
  int32_t to;
  int32_t flag;
};

struct MapLinks {
  int32_t from;
  MapLink moves[4];
  int32_t count;
};

const MapLinks kMapLinks[] = {
    {MAP_TOWN, {{ACT_RIGHT, MAP_ICE_MOUNTAIN, 1}, {ACT_UP, MAP_ICE_MOUNTAIN, 1}, {ACT_DOWN, MAP_FOREST, -1}}, 3},
    {MAP_FOREST, {{ACT_LEFT, MAP_TOWN, -1}, {ACT_UP, MAP_ICE_MOUNTAIN, 1}, {ACT_RIGHT, MAP_SHRINE, 3}}, 3},
    {MAP_ICE_MOUNTAIN,
     {{ACT_LEFT, MAP_TOWN, -1}, {ACT_DOWN, MAP_FOREST, -1}, {ACT_UP, MAP_STORM_PLAIN, 5}, {ACT_RIGHT, MAP_SHRINE, 3}},
     4},
    {MAP_SHRINE, {{ACT_LEFT, MAP_ICE_MOUNTAIN, -1}, {ACT_DOWN, MAP_FOREST, -1}, {ACT_UP, MAP_STORM_PLAIN, 5}}, 3},
    {MAP_STORM_PLAIN, {{ACT_LEFT, MAP_ICE_MOUNTAIN, -1}, {ACT_RIGHT, MAP_SHRINE, -1}}, 2},
};

const MapPoint* FindPoint(int32_t area) {
  for (const MapPoint& p : kMapPoints) {
    if (p.area == area) return &p;
  }
  return nullptr;
}

// The cursor's area as an index of the point table.
int32_t CursorArea() { return gBlock >= 0 && gBlock < BLOCK_COUNT ? gBlock : 0; }

void RefillMapPoints() {
  for (const MapPoint& p : kMapPoints) {
    gMapPoints[p.area][0] = p.markerX;
    gMapPoints[p.area][1] = p.markerY;
    gMapPoints[p.area][2] = p.plateX;
    gMapPoints[p.area][3] = p.plateY;
    std::strncpy(gMapNames[p.area], p.name, 255);
  }
}

void SetUpMap() {
  ClearAllObjects();
  gCameraX = 0.0f;
  gCameraY = 0.0f;
  LoadMapImages();  // a missing map picture ends the game
  const float* cursor = gMapPoints[CursorArea()];
  enum : int32_t { FX_MAP_MARKER = 9, FX_SEEK_POINT = 10 };  // the effect kinds of the markers and the figure
  SpawnObject(0, cursor[0] - 10.0f, cursor[1] - 40.0f, CAT_EFFECT, FX_SEEK_POINT, 0, 0, -1, 0);
  const SaveSlot& slot = CurrentSlot();
  for (const MapPoint& p : kMapPoints) {
    if (p.flag >= 0 && slot.eventFlags[p.flag] != 1) continue;
    for (int32_t param = 0; param < 2; ++param) {
      SpawnEffect(1, 0, gMapPoints[p.area][0], gMapPoints[p.area][1], FX_MAP_MARKER, 0, param, -1, 1, 0);
    }
  }
  gMapEntered = 1;
}

void Leave() {
  StartFadeIn(30);
  gBlockLoaded = 0;
  gEntrySide = 0;
  gScene = SCENE_STAGE;
  gMapEntered = 0;
  const MapPoint* p = FindPoint(gBlock);
  if (p == nullptr) return;
  // The forest keeps the current music until its Syega is owned.
  if (p->area == MAP_FOREST && CurrentSlot().syegaLevel[1] == -1) return;
  PlayBgm(p->bgm);
}

void ReadMapInput() {
  const SaveSlot& slot = CurrentSlot();
  for (const MapLinks& links : kMapLinks) {
    if (links.from != gBlock) continue;
    for (int32_t k = 0; k < links.count; ++k) {
      const MapLink& link = links.moves[k];
      if (!Pressed(link.action)) continue;
      // A move to a locked point ends the direction tests of this frame.
      if (link.flag >= 0 && slot.eventFlags[link.flag] == 0) break;
      gBlock = link.to;
      PlaySe(8);
      gMapMoveFrames = 0;
    }
    break;
  }
  if (Pressed(ACT_DECIDE) && gMapMoveFrames > 10) {
    const MapPoint* p = FindPoint(gBlock);
    if (p != nullptr) gRegion = p->region;
    StartFadeOut();
  }
}

void DrawNamePlate() {
  int32_t area = CursorArea();
  int32_t n = gMapMoveFrames;
  int32_t px = static_cast<int32_t>(gMapPoints[area][2]);
  int32_t py = static_cast<int32_t>(gMapPoints[area][3]);
  if (n <= 10) {
    GfxDrawImagePart(px - 14 * n, py, 138 - 14 * n, 0, 28 * n, 94, gMapImages[1], 1, 0);
    return;
  }
  GfxDrawImage(px - 138, py, gMapImages[1], 1);
  const char* name = gMapNames[area];
  GfxDrawText(px - TextWidth(name, gEdgeFonts[3]) / 2, py + 30, name, gColorWhite, gEdgeFonts[3],
              GfxMakeColor(64, 0, 0));
}

}  // namespace

void UpdateWorldMapScene() {
  RefillMapPoints();
  if (gMapEntered == 0) SetUpMap();
  GameObject& figure = gObjects[0];
  const float* cursor = gMapPoints[CursorArea()];
  figure.param = static_cast<int32_t>(cursor[0]) - 2;
  figure.param2 = static_cast<int32_t>(cursor[1]) - 30;
  if (FadeOutComplete()) Leave();
  if (gFadeState == FADE_NONE) ReadMapInput();
  TickWorld();
  GfxDrawImage(0, 0, gMapImages[0], 0);
  DrawObjectLayer(-1);
  DrawObjectLayer(0);
  DrawNamePlate();
  DrawObjectLayer(1);
  if (gMapMoveFrames < 1000000) gMapMoveFrames += 1;
}
