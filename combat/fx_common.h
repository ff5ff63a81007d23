// Steps shared by the effect behaviours.
#pragma once

#include <cstdint>

#include "combat/effects.h"

// Shows effect graphics g with the layer of its first frame.
inline void SetEffectGraphics(int32_t slot, int32_t g) {
  GameObject& o = gObjects[slot];
  o.anim = g;
  int32_t row = g >= 0 && g < ANIM_TYPES ? g : 0;
  o.layer = gAnimFrames[CAT_EFFECT][row][0][0].layer;
}

// Puts the centre on (x, y) and collapses the box onto it.
inline void MoveEffectTo(int32_t slot, float x, float y) {
  GameObject& o = gObjects[slot];
  o.posX = o.left = o.right = x;
  o.posY = o.top = o.bottom = y;
}

inline void ScaleEffectVelocity(int32_t slot, float f) {
  gObjects[slot].velX *= f;
  gObjects[slot].velY *= f;
}

// An owner slot that can be read: inside the pool.
inline bool IsPoolSlot(int32_t slot) { return slot >= 0 && slot < OBJECT_CAPACITY; }
