// The heroine: her action states, the controller that chooses them, and the
// react gauge that her moves spend.
#pragma once

#include <cstdint>

#include "core/game.h"

// Combo skills (the chains in the save slot) and technical skills.
enum {
  SKILL_NONE = 0,
  SKILL_SLASH_1 = 1,
  SKILL_SLASH_2 = 2,
  SKILL_RISING_SLASH = 3,
  SKILL_DIVING_SLASH = 4,
};
enum {
  SKILL_TECH_THRUST = 1,
  SKILL_TECH_DASH_SLASH = 2,
  SKILL_TECH_SPIN_JUMP = 3,
  SKILL_TECH_4 = 4,
  SKILL_TECH_5 = 5,
};

// Sword-release abilities, in the order of their name table.
enum {
  RELEASE_ATTACK_UP = 0,
  RELEASE_DEFENCE_UP = 1,
  RELEASE_SPEED_UP = 2,
  RELEASE_CHARM_UP = 3,
  RELEASE_REACT_KEEP = 4,
  RELEASE_STATUS_CURE = 5,
  RELEASE_HEAL = 6,
  RELEASE_TRACE_UP = 7,
};

// Command lock slots that gate the controller.
enum {
  LOCK_WALK_LEFT = 3,
  LOCK_WALK_RIGHT = 4,
  LOCK_ATTACK = 7,
  LOCK_JUMP = 8,
  LOCK_TRIGGER = 10,
  LOCK_PAUSE = 12,
  LOCK_GUARD = 13,
};

enum { COMBO_TIMEOUT_FRAMES = 120, GUARD_BREAK_FRAMES = 300 };

extern int32_t gReact;
extern int32_t gReactRegenFrames;
extern int32_t gComboStep;
extern int32_t gComboSkill;
extern int32_t gComboFrames;
extern int32_t gGuardFrames;
extern int32_t gGuardReleased;
extern int32_t gBlockWindow;
extern int32_t gTalkActive;
extern int32_t gTalkPartner;
extern float gFinisherPower;
extern int32_t gDiveLandFrame;
// Input taken from the heroine while a scripted moment runs.
extern int32_t gInputLock;
// The heal over time a save point or a release starts: on, and what is left.
extern int32_t gHealActive;
extern int32_t gHealRemaining;
// The town door she stands at on the street: 1 the shop, 4 her home, -1
// none, 0 off the street or in the air.
extern int32_t gTownDoor;

// One frame of the heroine's action state (slot 0).
void UpdatePlayerState();

// The heroine's controller frame and its parts.
void UpdatePlayer();
void UpdatePlayerControl();
void EndNpcTalk();
void SpendReact(int32_t n);
void SignalReactShortage();
void TryComboSkill();
int32_t IsComboSkillAllowed();
void EnterComboState();
int32_t FindDoorUnderPlayer();

// The heroine's speed stat as the states and the walk read it: halved while
// lowered, plus the speed-up ability during sword release.
int32_t PlayerSpeedStat();
