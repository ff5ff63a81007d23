// Stand-ins for systems the core calls before they exist. Each one is
// deleted when its own system is built.
#include "core/game.h"

#include <cstring>

// Title scene: hands nothing on yet.
void UpdateTitleScene() {}
void StageScene() {}
void UpdateWorldMapScene() {}
void UpdateTownScene() {}
void UpdateEndingScene() {}
// Trophy banner.
void UpdateTrophyPopup() {}

// Object pool: the reset the loader runs on every slot.
void ClearObject(int32_t slot) {
  if (slot < 0 || slot >= OBJECT_CAPACITY) return;
  GameObject& o = gObjects[slot];
  float x = o.posX, y = o.posY;
  int32_t blendMode = o.blendMode, onIce = o.onIce, placement = o.placement,
          guardTimer = o.guardTimer, noUpdate = o.noUpdate;
  int32_t status[8];
  std::memcpy(status, o.statusTimer, sizeof status);
  std::memset(&o, 0, sizeof o);
  o.brightR = o.brightG = o.brightB = 255;
  if (slot == 0) {
    o.posX = x;
    o.posY = y;
  }
  o.blendMode = blendMode;
  o.onIce = onIce;
  o.placement = placement;
  o.guardTimer = guardTimer;
  o.noUpdate = noUpdate;
  std::memcpy(o.statusTimer, status, sizeof status);
}

// Item catalogue.
void BuildItemCatalog() {}
