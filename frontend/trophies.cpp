// Trophies: their texts, the development check, and the banner queue drawn
// after every scene.
#include "frontend/trophies.h"

#include "combat/items.h"

const char* const gTrophyTexts[TROPHY_COUNT] = {
    "エンディングを見る",
    "難易度ハード以上でエンディングを見る",
    "難易度ルナティックでエンディングを見る",
    "開始から２時間以内にエンディングを見る",
    "１度もライフが０にならずにエンディングを見る",
    "アイテムを１度も使わずにエンディングを見る",
    "2000匹、敵を撃破する",
    "いずれの純色系のシェガーのレベルをMAXにする",
    "アイテムの開発を全てMAXにする",
    "累計のシェガー獲得数を20000以上にする",
    "全ての論を達成する",
};

int32_t gTrophyQueue[TROPHY_COUNT];
int32_t gTrophyBannerFrame;

void CheckDevelopmentTrophy() {
  const SaveSlot& slot = CurrentSlot();
  for (int32_t i = 0; i < 4; ++i) {
    // An item without development levels (a catalogue not built) can never
    // count as fully developed.
    int32_t max = gItemCatalog.maxLevel[i];
    if (max <= 0 || slot.itemLevel[i] < max) return;
  }
  AwardTrophy(TROPHY_DEVELOP_MAX);
}

void UpdateTrophyPopup() {
  // Only the lowest just-won trophies enter the queue; one more each time a
  // banner ends.
  bool lowerQueued = false;
  for (int32_t t = 0; t < TROPHY_COUNT; ++t) {
    if (gTrophyJustWon[t] != 1) continue;
    if (lowerQueued) break;
    gTrophyQueue[t] = 1;
    lowerQueued = true;
  }
  int32_t t = 0;
  while (t < TROPHY_COUNT && gTrophyQueue[t] != 1) ++t;
  if (t == TROPHY_COUNT) return;

  int32_t& f = gTrophyBannerFrame;
  if (f == 1) PlaySe(9);
  if (f > 130) GfxSetBlend(BLEND_ALPHA, 3505 - 25 * f);
  if (f < 10) {
    GfxDrawImagePart(0, 0, 0, 0, 34 * f, 172, gUiImages[40], 1, 0);
  } else {
    GfxDrawImage(0, 0, gUiImages[40], 1);
  }
  if (f > 70) GfxDrawImageRotated(170, 85, 1.0, 0.0, gTrophyImages[t], 1, 0);
  f += 1;
  GfxSetBlend(BLEND_NONE, 0);
  if (f >= 140) {
    f = 0;
    gTrophyJustWon[t] = 0;
    gTrophyQueue[t] = 0;
  }
}
