// Syega level-up rewards: the four reward tracks, their captions and the
// name tables of the Syega, skills and release abilities.
#pragma once

#include "core/game.h"

enum {
  REWARD_LIFE = 0,
  REWARD_ATTACK = 1,
  REWARD_DEFENCE = 2,
  REWARD_SPEED = 3,
  REWARD_CHARM = 4,
  REWARD_REACT_UNITS = 5,
  REWARD_SKILL = 6,
  REWARD_RELEASE_ABILITY = 7,
  REWARD_COMBO = 8,
  REWARD_TECHNIQUE = 9,
  REWARD_SWORD_LEVEL = 10,
};

struct SyegaReward {
  int32_t kind;
  int32_t amount;
};

enum { SYEGA_TYPES = 9, SYEGA_LEVEL_ROWS = 128, SYEGA_CAPTION_COLOURS = 5 };

extern SyegaReward gSyegaRewards[SYEGA_TYPES][SYEGA_LEVEL_ROWS];
extern char gSyegaRewardCaptions[SYEGA_TYPES][SYEGA_LEVEL_ROWS][256];
extern uint32_t gSyegaCaptionColours[SYEGA_CAPTION_COLOURS];
extern char gSyegaNames[SYEGA_TYPES][256];
extern char gSkillNames[7][256];
extern char gReleaseAbilityNames[8][256];

// Raised by a level-up for the stage's banner, which lowers it.
extern int32_t gSyegaLevelUpRequest;

void BuildSyegaRewardTables();
void ApplySyegaLevelUp();
