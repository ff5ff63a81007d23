// The attack-id tables: the heroine's boxes and their damage levels, the
// enemies' boxes, and what a landed blow does by id.
#include "combat/attacks.h"

namespace {

// Rows are found by id through FindRow, which returns the first match, so each id must appear
// once. levelWord picks the save-slot word (LEVEL_*) that gives a box its level, and levelIndex
// picks the entry within it. ATK_SLASH_1 and ATK_DIVING_SLASH both read index 1 of the combo word.
const PlayerAttackBox kPlayerBoxes[] = {
    // id, w, h, offset x (x sign), offset y, lifetime, level word, index, F
    {ATK_SLASH_1, 180, 90, 0, 0, 5, LEVEL_COMBO, 1, 4},
    {ATK_SLASH_2, 180, 90, 0, 0, 5, LEVEL_COMBO, 2, 4},
    {ATK_RISING_SLASH, 120, 190, 50, -20, 7, LEVEL_COMBO, 3, 4},
    {ATK_DIVING_SLASH, 120, 120, 20, 30, 6, LEVEL_COMBO, 1, 4},
    {ATK_THRUST, 190, 140, 30, 10, 7, LEVEL_TECHNIQUE, 1, 6},
    {ATK_DASH_SLASH, 180, 90, 0, 0, 5, LEVEL_TECHNIQUE, 2, 10},
    {ATK_SPIN_JUMP, 100, 100, 0, 0, 5, LEVEL_TECHNIQUE, 3, 6},
    {ATK_RELEASE_FINISHER, 20, 20, 0, 0, 99999999, LEVEL_SWORD, 0, 8},
};

// Lifetimes of 98999 and 999999 outlast any owner.
const EnemyAttackBox kEnemyBoxes[] = {
    // id, w, h, offset x, offset y, lifetime, remove owner, placement
    {6, 70, 50, 0, 0, 80, 0, EBOX_FIXED},
    {7, 70, 50, 0, 0, 80, 0, EBOX_FIXED},
    {24, 70, 50, 0, 0, 80, 0, EBOX_FIXED},
    {35, 70, 50, 0, 0, 80, 0, EBOX_FIXED},
    {38, 70, 50, 0, 0, 80, 0, EBOX_FIXED},
    {8, 40, 70, 0, 0, 40, 0, EBOX_FIXED},
    {36, 40, 70, 0, 0, 40, 0, EBOX_FIXED},
    {9, 40, 40, 0, 0, 40, 0, EBOX_FIXED},
    {39, 40, 40, 0, 0, 40, 0, EBOX_FIXED},
    {10, 5, 5, 0, 0, 98999, 1, EBOX_FIXED},
    {23, 5, 5, 0, 0, 98999, 1, EBOX_FIXED},
    {29, 5, 5, 0, 0, 98999, 1, EBOX_FIXED},
    {33, 5, 5, 0, 0, 98999, 1, EBOX_FIXED},
    {17, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {19, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {21, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {30, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {31, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {41, 10, 10, 0, 0, 98999, 1, EBOX_FIXED},
    {18, 10, 10, 0, 0, 98999, 0, EBOX_FIXED},
    {15, 70, 10, 0, 0, 98999, 0, EBOX_FIXED},
    {20, 100, 10, 0, 0, 98999, 0, EBOX_FIXED},
    {32, 100, 10, 0, 0, 98999, 0, EBOX_FIXED},
    {42, 100, 10, 0, 0, 98999, 0, EBOX_FIXED},
    {1030, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1032, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1041, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1044, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1056, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1058, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1071, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1133, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1134, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1135, 30, 30, 0, 0, 98999, 0, EBOX_FIXED},
    {1031, 30, 30, 0, 0, 98999, 1, EBOX_FIXED},
    {1039, 30, 30, 0, 0, 98999, 1, EBOX_FIXED},
    {1049, 30, 100, 5, -80, 18, 0, EBOX_FIXED},
    {1060, 10, 90, 0, 0, 98999, 0, EBOX_FIXED},
    {1061, 5, 5, 0, 0, 98999, 0, EBOX_FIXED},
    {1064, 60, 60, 90, 90, 999999, 0, EBOX_SWING},
    {1067, 40, 100, 100, 30, 3, 0, EBOX_FACING},
    {1068, 40, 100, 100, 15, 3, 0, EBOX_FACING},
    {1072, 30, 200, 0, 0, 98999, 0, EBOX_FIXED},
    {1075, 60, 20, 0, 0, 98999, 0, EBOX_FIXED},
    {1077, 200, 80, 0, 0, 98999, 0, EBOX_FIXED},
    {1079, 170, 110, 0, 10, 10, 0, EBOX_FIXED},
    {1081, 140, 140, 0, 0, 320, 0, EBOX_FIXED},
    {1103, 80, 80, 0, 0, 2, 0, EBOX_AT_SPAWN},
    {1104, 80, 80, 0, 0, 2, 0, EBOX_AT_SPAWN},
    {1105, 30, 10, 0, 0, 999999, 0, EBOX_FIXED},
    {1131, 10, 240, 0, 0, 999999, 0, EBOX_SCALED_HEIGHT},
};

// Matches the header's "-1: none" for PlayerHitRule::status, so status rows and plain rows can
// share one column.
enum { NO_STATUS = -1 };

// Rules for blows that land on the heroine. A fixedDamage of 0 leaves the damage to the formula.
// For example, id 20 gives 60 invulnerable frames and a fixed 20 damage, while the status rows
// give 0 frames. Ids 1067 and 1068 pair with the EBOX_FACING boxes and push with PUSH_BOSS_X7. An
// id with no row yields nullptr from FindPlayerHitRule.
const PlayerHitRule kHitRules[] = {
    // id, invulnerable frames, fixed damage, status, push
    {10, 20, 0, NO_STATUS, PUSH_NONE},
    {11, 20, 0, NO_STATUS, PUSH_NONE},
    {12, 20, 0, NO_STATUS, PUSH_NONE},
    {18, 20, 0, NO_STATUS, PUSH_NONE},
    {21, 20, 0, NO_STATUS, PUSH_NONE},
    {23, 20, 0, NO_STATUS, PUSH_NONE},
    {19, 60, 0, NO_STATUS, PUSH_NONE},
    {20, 60, 20, NO_STATUS, PUSH_NONE},
    {30, 60, 30, NO_STATUS, PUSH_NONE},
    {31, 60, 30, NO_STATUS, PUSH_NONE},
    {35, 0, 0, STATUS_PARALYSIS, PUSH_NONE},
    {36, 0, 0, STATUS_SEAL, PUSH_NONE},
    {38, 0, 0, STATUS_POISON, PUSH_NONE},
    {42, 0, 0, STATUS_POISON, PUSH_NONE},
    {39, 0, 0, STATUS_LOWERED, PUSH_NONE},
    {1039, 120, 0, NO_STATUS, PUSH_NONE},
    {1041, 120, 0, NO_STATUS, PUSH_NONE},
    {1056, 20, 0, NO_STATUS, PUSH_NONE},
    {1059, 20, 0, NO_STATUS, PUSH_NONE},
    {1075, 20, 0, NO_STATUS, PUSH_NONE},
    {1077, 20, 0, NO_STATUS, PUSH_NONE},
    {1060, 0, 0, STATUS_SEAL, PUSH_NONE},
    {1067, 0, 0, NO_STATUS, PUSH_BOSS_X7},
    {1068, 0, 0, NO_STATUS, PUSH_BOSS_X7},
    {1072, 0, 0, NO_STATUS, PUSH_UP3},
    {1131, 0, 0, NO_STATUS, PUSH_UP3},
    {1079, 4, 0, NO_STATUS, PUSH_NONE},
    {1081, 60, 0, NO_STATUS, PUSH_NONE},
    {1105, 60, 0, NO_STATUS, PUSH_NONE},
    {1104, 0, 0, NO_STATUS, PUSH_BOSS_X20},
};

// Every id here also has an enemy-box row: 20, 23, 1075 and 1077 live 98999 frames, while 1079
// lives 10 and 1081 lives 320. The box therefore ends by its lifetime, not by its first hit.
const int32_t kLingeringBoxes[] = {20, 23, 1075, 1077, 1079, 1081};

// A linear scan over a fixed array whose length N is deduced from the argument. It works for any
// row type with an `id` member, so all three tables share one lookup. Each call is O(N), with no
// index or sorting needed.
template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], int32_t id) {
  for (const Row& r : rows) {
    // The pointer aims into a static table, so it stays valid for the whole run.
    if (r.id == id) return &r;
  }
  // The id has no row; callers must check for nullptr before reading fields.
  return nullptr;
}

}  // namespace

// Each finder only fixes the table; the row type is deduced from it.
const PlayerAttackBox* FindPlayerAttackBox(int32_t id) { return FindRow(kPlayerBoxes, id); }
const EnemyAttackBox* FindEnemyAttackBox(int32_t id) { return FindRow(kEnemyBoxes, id); }
const PlayerHitRule* FindPlayerHitRule(int32_t id) { return FindRow(kHitRules, id); }

// Returns 1 or 0 as int32_t, matching the header, by a plain scan of the six ids.
int32_t IsLingeringBox(int32_t id) {
  for (int32_t l : kLingeringBoxes) {
    if (l == id) return 1;
  }
  return 0;
}
