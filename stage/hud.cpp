// The heroine's HUD: face, sword gauge, react units, life bar and numbers,
// Syega count and panel, and the icon of the next skill.
#include <cstdio>

#include "combat/rewards.h"
#include "stage/stage.h"

// The trailing life bar, as a fraction of max life. DrawLifeBar draws it under the live bar, so
// the gap between the two shows recent loss.
float gLifeShown;

namespace {

// Sine of a whole-degree index, any integer.
float Sin(int32_t degrees) { return gSinTable[((degrees % 360) + 360) % 360]; }

// A digit image of a table of at least ten entries; digits outside 0..9
// (a negative number) never index it.
int32_t DigitImage(const int32_t* table, int32_t digit) { return digit >= 0 && digit <= 9 ? table[digit] : 0; }

// The equipped Syega as an index of the Syega tables (0 when out of range).
int32_t EquippedSyega() {
  // Index 0 gets no icon, and its NEXT and LEVEL texts show dashes unless the level is at max.
  int32_t e = CurrentSlot().equippedSyega;
  return e >= 0 && e < SYEGA_TYPES ? e : 0;
}

float LifeRatio() {
  const SaveSlot& slot = CurrentSlot();
  // A zero or negative max life gives 0, an empty bar, instead of a division by it.
  if (slot.maxLife <= 0) return 0.0f;
  return static_cast<float>(gObjects[0].hp) / static_cast<float>(slot.maxLife);
}

void DrawSwordGauge() {
  const SaveSlot& slot = CurrentSlot();
  bool any = false;
  // The gauge stays hidden until at least one of the sixteen release abilities has a positive
  // value.
  for (int i = 0; i < 16; ++i) any = any || slot.releaseAbility[i] > 0;
  if (!any) return;
  // g is the points over one bar of 500. For example, 250 points gives g = 0.5, so the part starts
  // 157 px into the 315 px fill image and is 157 px wide.
  float g = static_cast<float>(slot.tracePoints) / 500.0f;
  GfxDrawImage(10, 640, gStatusUiImages[3], 1);
  // When the points exactly fill every owned bar, the whole full-gauge image replaces the partial
  // fill.
  if (slot.tracePoints == slot.traceBars * 500) {
    GfxDrawImage(12, 642, gStatusUiImages[9], 1);
  } else {
    GfxDrawImagePart(12, 642, static_cast<int>(315 * (1.0f - g)), 0, static_cast<int>(315 * g), 11,
                     gStatusUiImages[8], 1, 0);
  }
  GfxDrawImage(10, 640, gStatusUiImages[4], 1);
}

void DrawReactUnits() {
  int32_t units = CurrentSlot().reactUnits;
  // The frames of all owned units are drawn first, then the lit units for the current react count
  // over them, each 15 px apart and capped at 64.
  for (int32_t i = 0; i < units && i < 64; ++i) GfxDrawImage(10 + 15 * i, 610, gStatusUiImages[6], 1);
  for (int32_t i = 0; i < gReact && i < 64; ++i) GfxDrawImage(10 + 15 * i, 610, gStatusUiImages[0], 1);
}

void DrawLifeBar(float l) {
  // While poisoned, red and blue pulse between 0 and 256 while green stays full, so the bar
  // flashes green once every 36 frames (10 degrees a frame).
  if (gObjects[0].statusTimer[STATUS_POISON] > 0) {
    int v = static_cast<int>((Sin(10 * gStageFrame) + 1.0f) * 128.0f);
    GfxSetBrightness(v, 255, v);
  }
  GfxDrawImage(10, 570, gStatusUiImages[1], 1);
  // The trailing bar is drawn first and the live bar over it, both cut from the left. At l = 0.6
  // the live part starts 133 px into the 333 px image and is 199 px wide.
  GfxDrawImagePart(13, 591, static_cast<int>(333 * (1.0f - gLifeShown)), 0, static_cast<int>(333 * gLifeShown), 21,
                   gStatusUiLife[2], 1, 0);
  GfxDrawImagePart(13, 591, static_cast<int>(333 * (1.0f - l)), 0, static_cast<int>(333 * l), 21,
                   gStatusUiLife[l == 1.0f ? 1 : 0], 1, 0);
  // Brightness is reset here so the frame overlay and the numbers are not tinted.
  GfxSetBrightness(255, 255, 255);
  GfxDrawImage(10, 570, gStatusUiImages[2], 1);
  // Position 0 puts the numbers just above this bar, at y 550.
  DrawLifeNumbers(0);
}

void DrawSyegaPanel() {
  const SaveSlot& slot = CurrentSlot();
  // The whole panel is hidden while Syega 1's level is negative.
  if (slot.syegaLevel[1] < 0) return;
  GfxDrawImage(519, 627, gUiImages[0], 1);
  int32_t e = EquippedSyega();
  if (e > 0) {
    GfxDrawImageRotated(640, 674, 0.6, 0.0, gSyegaIcons[e], 1, 0);
    GfxSetBlend(BLEND_ADD, static_cast<int>((Sin(2 * gStageFrame) + 1.0f) * 100.0f));
    GfxDrawImageRotated(640, 674, 0.6, 0.0, gSyegaIcons[e], 1, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
  int32_t level = slot.syegaLevel[e];
  char text[64];
  // The cost is the sum of ring entries 0..level minus the exp held. For example, at level 1 with
  // entries 10 and 20 and 25 exp, it shows NEXT:5.
  if (level + 1 > gMaxSyegaLevel || e == 0) {
    std::snprintf(text, sizeof text, "NEXT:---");
  } else {
    int64_t sum = 0;
    for (int32_t i = 0; i <= level && i < RING_LEVELS; ++i) sum += gRingTable[e][i];
    std::snprintf(text, sizeof text, "NEXT:%d", static_cast<int>(sum - slot.syegaExp[e]));
  }
  GfxDrawText(690, 692, text, gColorBlack, gEdgeFonts[2], gColorWhite);
  // The max test comes before the index test, so even index 0 shows LEVEL:MAX once it is at max.
  if (level + 1 > gMaxSyegaLevel) {
    std::snprintf(text, sizeof text, "LEVEL:MAX");
  } else if (e > 0) {
    std::snprintf(text, sizeof text, "LEVEL:%d", level + 1);
  } else {
    std::snprintf(text, sizeof text, "LEVEL:--");
  }
  GfxDrawText(461, 692, text, gColorBlack, gEdgeFonts[2], gColorWhite);
}

// Icons are looked up only inside their 16-entry tables.
int32_t Icon(const int32_t* table, int32_t index) { return index >= 0 && index < 16 ? table[index] : 0; }

void DrawNextSkillIcon() {
  const SaveSlot& slot = CurrentSlot();
  int32_t icon;
  // Without the trigger held, the icon is the next combo link's. With it held, it is the technique
  // slot chosen by direction: horizontal 2, up 1, down 3, none 0. Horizontal wins over vertical.
  if (gActionHeld[ACT_TRIGGER] == 0) {
    int32_t step = gComboStep >= 0 && gComboStep < 256 ? gComboStep : 0;
    icon = Icon(gComboIcons, slot.comboChain[step]);
  } else {
    int32_t k = 0;
    if (gActionHeld[ACT_LEFT] > 0 || gActionHeld[ACT_RIGHT] > 0) {
      k = 2;
    } else if (gActionHeld[ACT_UP] > 0) {
      k = 1;
    } else if (gActionHeld[ACT_DOWN] > 0) {
      k = 3;
    }
    icon = Icon(gTechniqueIcons, slot.techniqueSlot[k]);
  }
  GfxDrawImageRotated(370, 695, 1.0, 0.0, icon, 1, 0);
}

}  // namespace

void DrawHud() {
  GfxDrawImage(0, 664, gStatusUiFaces[0], 1);
  DrawSwordGauge();
  DrawReactUnits();
  float l = LifeRatio();
  DrawLifeBar(l);
  // The Syega count block is skipped while gBossPhase is nonzero.
  if (gBossPhase == 0) {
    GfxDrawImage(1020, 663, gStatusUiImages[5], 1);
    GfxDrawImage(1040, 673, gStatusUiImages[7], 1);
    // The added copy pulses from 0 to 256 over 120 frames (3 degrees a frame).
    GfxSetBlend(BLEND_ADD, static_cast<int>((Sin(3 * gStageFrame) + 1.0f) * 128.0f));
    GfxDrawImage(1040, 673, gStatusUiImages[7], 1);
    GfxSetBlend(BLEND_NONE, 0);
    DrawSyegaCount();
  }
  // The trailing bar follows a loss slowly and stands still while she
  // flinches; it never rises except on a block's first frame.
  if (gStageFrame == 0) {
    gLifeShown = l;
  } else if (gObjects[0].anim != 5 && gLifeShown > l) {
    // At 0.01 a frame, a drop from full to empty takes 100 frames to trail. The last step can
    // overshoot l by less than 0.01.
    gLifeShown -= 0.01f;
  }
  DrawSyegaPanel();
  DrawNextSkillIcon();
}

void DrawLifeNumbers(int32_t position) {
  // Each step of position moves the numbers 350 px up and 160 px right.
  int32_t y = 550 - 350 * position;
  int32_t b = 160 * position;
  const SaveSlot& slot = CurrentSlot();
  // A lethal hit can leave hp below zero; it shows as 0.
  int32_t m = slot.maxLife > 0 ? slot.maxLife : 0;
  int32_t h = gObjects[0].hp > 0 ? gObjects[0].hp : 0;
  int32_t top = GetTopDigitIndex(m);
  for (int32_t i = 0; i <= top; ++i) {
    GfxDrawImage(b + 310 - 22 * i, y, DigitImage(gStatusUiLifeNum, GetDigit(m, i)), 1);
  }
  // The separator image (entry 10) sits further left the more digits max life has. For example,
  // with three digits (top 2) it is at 305 - 66 = 239.
  GfxDrawImage(b + 305 - 33 * top, y, gStatusUiLifeNum[10], 1);
  // The hp digits are tinted red while the heroine's anim is 5, the same state that holds the
  // trailing bar still.
  if (gObjects[0].anim == 5) GfxSetBrightness(255, 128, 128);
  int32_t hTop = GetTopDigitIndex(h);
  for (int32_t i = 0; i <= hTop; ++i) {
    // The hp digits start left of the separator, and each next digit index steps 22 px further
    // left.
    GfxDrawImage(b + 277 - 33 * top - 22 * i, y, DigitImage(gStatusUiLifeNum, GetDigit(h, i)), 1);
  }
  GfxSetBrightness(255, 255, 255);
}

void DrawSyegaCount() {
  // A negative count is shown as 0.
  int32_t n = CurrentSlot().syega > 0 ? CurrentSlot().syega : 0;
  int32_t top = GetTopDigitIndex(n);
  for (int32_t i = 0; i <= top; ++i) {
    // The digits come from entries 32 onward of the number images. With top index t they span 1135
    // - 10t to 1135 + 10t, so the count stays centred on 1135 as it grows.
    GfxDrawImage(1135 + 10 * top - 20 * i, 675, DigitImage(gNumberImages + 32, GetDigit(n, i)), 1);
  }
}
