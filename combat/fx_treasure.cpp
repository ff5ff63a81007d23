// The Syega treasures: kind k hands over Syega k - 108 when the heroine
// touches it.
#include "combat/fx_skills.h"

void UpdateFxTreasure(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t kind = o.type;
  if (kind < FX_TREASURE_FIRST || kind > FX_TREASURE_LAST) return;
  int32_t age = o.stateTimer;
  int32_t colour = kind - FX_TREASURE_FIRST;  // the sparkle's colour, 0..7
  if (age == 0) {
    PlaySe(15);
    o.left = o.posX - 10;
    o.right = o.posX + 10;
    o.top = o.posY - 30;
    o.bottom = o.posY + 30;
    SetEffectGraphics(slot, kind + 6);
    SpawnFxPartAtCentre(slot, FX_SPARKLE, 0, -1, colour);
  }
  o.velY = gSinTable[age % 360] * -0.2f;
  // Taken on touch whatever state the heroine is in.
  if (ObjectsOverlap(slot, 0)) {
    PlaySe(9);
    CurrentSlot().syegaLevel[kind - 108] = 0;  // owned, level 0
    SpawnFxPartAtCentre(slot, FX_SPARKLE, 0, -1, colour);
    ClearObject(slot);
  }
}
