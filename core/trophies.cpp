// Trophy awards: the checks called where an achievement happens and the
// completion trophy, each written to the trophy file at once.
#include "core/trophies.h"

#include "core/save.h"

// Raised together with gTrophyWon at the moment a trophy is first won.
int32_t gTrophyJustWon[TROPHY_COUNT];

// Out-of-range and already-won trophies return at once, so repeat calls write nothing; a new award
// writes the trophy file, then the completion check writes it again.
void AwardTrophy(int32_t t) {
  if (t < 0 || t >= TROPHY_COUNT || gTrophyWon[t] == 1) return;
  gTrophyWon[t] = 1;
  gTrophyJustWon[t] = 1;
  WriteTrophies();
  CheckCompletionTrophy();
}

void CheckEndingTrophies() {
  const SaveSlot& slot = CurrentSlot();
  // Indexed by trophy number, so t runs from TROPHY_ENDING through TROPHY_NO_ITEMS; the first
  // condition is always true, the rest read the current slot.
  const bool holds[6] = {
      true,
      slot.difficulty > 1,
      slot.difficulty > 2,
      slot.playFrames < 432000,
      slot.deaths == 0,
      slot.itemUses == 0,
  };
  for (int32_t t = TROPHY_ENDING; t <= TROPHY_NO_ITEMS; ++t) {
    if (holds[t]) AwardTrophy(t);
  }
}

void CheckKillTrophy() {
  if (CurrentSlot().enemiesDefeated >= 2000) AwardTrophy(TROPHY_KILLS);
}

void CheckSyegaTotalTrophy() {
  if (CurrentSlot().syegaGained >= 20000) AwardTrophy(TROPHY_SYEGA_TOTAL);
}

// Needs every trophy below TROPHY_ALL won; the file is written on each call, even when nothing
// changed.
void CheckCompletionTrophy() {
  bool all = true;
  for (int32_t t = 0; t < TROPHY_ALL; ++t) all = all && gTrophyWon[t] == 1;
  if (all && gTrophyWon[TROPHY_ALL] != 1) {
    gTrophyWon[TROPHY_ALL] = 1;
    gTrophyJustWon[TROPHY_ALL] = 1;
  }
  WriteTrophies();
}
