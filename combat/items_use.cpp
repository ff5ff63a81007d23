// The item-use sequence: a two-second pose in the stage with the world
// frozen, at whose end the item takes effect.
#include "combat/items.h"

#include "core/game.h"

int32_t gItemUseId;
int32_t gBuffActive[16];
int32_t gBuffTimers[16];

namespace {

// The effect frame: the raised frame count on which an item acts.
constexpr int32_t kEffectFrame = 120;
constexpr int32_t kMultiHitFrames = 600;
constexpr int32_t kTraceBoostFramesPerLevel = 1200;

void EndItemUse() {
  gItemUseFrame = 0;
  SetFreeze(0);
  GameObject& player = gObjects[0];
  // A player in the air keeps its air state.
  if (player.airborne == 0.0f) {
    player.state = PS_STAND;
    player.stateTimer = -1;
  }
}

void ApplyHeal(int32_t f) {
  if (f < 90 || f > 109) return;
  SaveSlot& slot = CurrentSlot();
  int32_t h = 5 * slot.itemLevel[ITEM_HEAL];
  GameObject& player = gObjects[0];
  player.hp += h;
  slot.life += h;
  if (slot.life > slot.maxLife) {
    player.hp = slot.maxLife;
    slot.life = slot.maxLife;
  }
}

void ApplyWarp() {
  SetFreeze(0);
  StartFadeOut();
  StartBgm(1);
  // The sequence runs on in its pose until the block load ends it.
  gBuffActive[ITEM_WARP] = 1;
  RequestTransition(TRANSITION_BLOCK, 0, ENTRY_LEFT);
}

void ApplyCure() {
  int32_t level = CurrentSlot().itemLevel[ITEM_CURE];
  static const int32_t kCured[4] = {STATUS_PARALYSIS, STATUS_POISON, STATUS_SEAL, STATUS_LOWERED};
  for (int32_t k = 0; k < 4 && k < level; ++k) gObjects[0].statusTimer[kCured[k]] = 0;
}

}  // namespace

void UpdateItemUse() {
  if (gItemUseFrame < 1) return;
  // An id outside the catalogue has no end of its own; it ends at once rather
  // than leave the world frozen.
  if (gItemUseId < 0 || gItemUseId >= ITEM_COUNT) {
    gItemUseFrame = 0;
    return;
  }
  enum : int32_t { FX_ITEM_USE = 91 };  // the effect kind of the pose's picture
  GameObject& player = gObjects[0];
  if (gItemUseFrame == 1) {
    player.facing = 0;
    SpawnEffect(1, 0, player.posX, player.posY + 30.0f, FX_ITEM_USE, 0, 0, -1, 1, 0);
    SetFreeze(1);
    SndPlay(gSeHandles[22], PLAY_BACKGROUND, 1);
  }
  if (player.anim != 15) SetAnimation(0, 15);
  gItemUseFrame += 1;
  int32_t f = gItemUseFrame;

  switch (gItemUseId) {
    case ITEM_HEAL:
      ApplyHeal(f);
      if (f == kEffectFrame) EndItemUse();
      break;
    case ITEM_WARP:
      if (f == kEffectFrame) ApplyWarp();
      break;
    case ITEM_MULTI_HIT:
      if (f == kEffectFrame) {
        gBuffActive[ITEM_MULTI_HIT] = 1;
        gBuffTimers[ITEM_MULTI_HIT] = kMultiHitFrames;
        EndItemUse();
      }
      break;
    case ITEM_CURE:
      if (f == kEffectFrame) {
        EndItemUse();
        ApplyCure();
      }
      break;
    case ITEM_TRACE_BOOST:
      if (f == kEffectFrame) {
        gBuffTimers[ITEM_TRACE_BOOST] = kTraceBoostFramesPerLevel * CurrentSlot().itemLevel[ITEM_TRACE_BOOST];
        gBuffActive[ITEM_TRACE_BOOST] = 1;
        EndItemUse();
      }
      break;
    default:  // catalogue-only items: no effect of their own
      if (f == kEffectFrame) EndItemUse();
      break;
  }
}
