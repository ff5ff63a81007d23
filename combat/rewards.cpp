// Syega rewards: the four 80-level reward tracks built by rule, with their
// captions and the name tables, and the application of one level-up.
#include <cstdio>
#include <cstring>

#include "combat/rewards.h"
#include "core/game.h"

// Rows 1 to 4 are filled for levels 0 to 78. Every other entry stays zeroed, which reads as kind 0
// with amount 0.
SyegaReward gSyegaRewards[SYEGA_TYPES][SYEGA_LEVEL_ROWS];
char gSyegaRewardCaptions[SYEGA_TYPES][SYEGA_LEVEL_ROWS][256];
// Entry 0 is black, and entries 1 to 4 are set in BuildSyegaRewardTables.
uint32_t gSyegaCaptionColours[SYEGA_CAPTION_COLOURS];
char gSyegaNames[SYEGA_TYPES][256];
char gSkillNames[7][256];
char gReleaseAbilityNames[8][256];
int32_t gSyegaLevelUpRequest;

namespace {

constexpr int32_t kTrackLevels = 79;  // levels 0..78 carry a reward
// BuildSyegaRewardTables writes this into gRingTable.
constexpr int32_t kRingEnd = 999999999;

const char* const kSyegaNames[SYEGA_TYPES] = {
    "シェガー未装備",   "純朱色のシェガー", "純金色のシェガー", "純蒼色のシェガー", "純碧色のシェガー",
    "純紫色のシェガー", "純栗色のシェガー", "純白色のシェガー", "純黒色のシェガー",
};
// The last two names are empty.
const char* const kSkillNames[7] = {"ジャンプ", "ガード", "ブロッキング", "受け身", "コンボボーナス", "", ""};
const char* const kReleaseAbilityNames[8] = {
    "攻撃力上昇", "防御力上昇", "素早さ上昇", "魅力上昇", "リアクト減少", "異常回復", "体力回復", "ﾄﾚｰｽｱｯﾌﾟ",
};
// Indexed by release ability id, in the order of the RELEASE_ enum.
const char* const kReleaseCaptions[8] = {
    "魔剣「攻撃上昇」獲得", "魔剣「防御上昇」獲得",   "魔剣「素早さ上昇」獲得", "魔剣「魅力上昇」獲得",
    "魔剣「ﾘｱｸﾄｷｰﾌﾟ」獲得", "魔剣「異常回復」獲得", "魔剣「体力回復」獲得",   "魔剣「ﾄﾚｰｽｱｯﾌﾟ」獲得",
};

// What each last digit of a level gives, by Syega 1..4. kSpecial takes the
// reward from the special table; kRelease the release ability rule.
enum { kSpecial = -1, kRelease = -2 };
// The row is the Syega minus 1, the column the level's last digit. Columns 4 and 9 are special in
// every row. Each row has one release column: 8, 6, 8 and 7.
const int32_t kDigitKinds[4][10] = {
    {REWARD_LIFE, REWARD_ATTACK, REWARD_REACT_UNITS, REWARD_DEFENCE, kSpecial, REWARD_LIFE, REWARD_ATTACK,
     REWARD_DEFENCE, kRelease, kSpecial},
    {REWARD_DEFENCE, REWARD_LIFE, REWARD_SPEED, REWARD_DEFENCE, kSpecial, REWARD_LIFE, kRelease, REWARD_ATTACK,
     REWARD_REACT_UNITS, kSpecial},
    {REWARD_LIFE, REWARD_CHARM, REWARD_REACT_UNITS, REWARD_SPEED, kSpecial, REWARD_CHARM, REWARD_DEFENCE,
     REWARD_ATTACK, kRelease, kSpecial},
    {REWARD_SPEED, REWARD_SPEED, REWARD_LIFE, REWARD_REACT_UNITS, kSpecial, REWARD_DEFENCE, REWARD_ATTACK,
     kRelease, REWARD_ATTACK, kSpecial},
};
// Each Syega's own release ability, given on the even tens.
const int32_t kOwnRelease[4] = {0, 1, 3, 2};
// The release ability of the odd tens, by L div 20.
const int32_t kOddTensRelease[4] = {5, 6, 4, 7};

// amount is the index of the entry RaiseEntry raises, not a stat amount.
struct Special {
  int32_t kind;
  int32_t amount;
  const char* caption;
};
#define SKILL(n, text) {REWARD_SKILL, n, text}
#define TECH(n, text) {REWARD_TECHNIQUE, n, text}
#define COMBO(n, text) {REWARD_COMBO, n, text}
// SWORD always raises sword level entry 0.
#define SWORD(text) {REWARD_SWORD_LEVEL, 0, text}
// Levels 5f + 4, f = 0..14, for Syega 1..4.
const Special kSpecials[15][4] = {
    {SKILL(0, "ジャンプスキル獲得"), SKILL(1, "ガード獲得"), SKILL(3, "受け身獲得"), SKILL(2, "ブロッキング獲得")},
    {TECH(1, "全力斬り獲得"), TECH(3, "空巻き込み獲得"), COMBO(3, "昇龍斬獲得"), SKILL(1, "ガード獲得")},
    {SWORD("ルクシンベル獲得"), TECH(2, "一文字斬り獲得"), SWORD("ルクシンベル獲得"), SWORD("ルクシンベル獲得")},
    {TECH(3, "空巻き込み獲得"), COMBO(4, "神降ろし獲得"), TECH(2, "一文字斬り獲得"), COMBO(3, "昇龍斬獲得")},
    {TECH(1, "全力斬り獲得"), SKILL(2, "ブロッキング獲得"), SKILL(0, "ジャンプ獲得"), TECH(1, "全力斬り獲得")},
    {SKILL(1, "ガード獲得"), SKILL(3, "受け身獲得"), TECH(3, "空巻き込み獲得"), TECH(2, "一文字斬り獲得")},
    {SKILL(2, "ブロッキング獲得"), COMBO(3, "昇龍斬獲得"), SKILL(1, "ガード獲得"), SKILL(3, "受け身獲得")},
    {COMBO(4, "神降ろし獲得"), SWORD("ルクシンベル獲得"), TECH(2, "一文字斬り獲得"), TECH(3, "空巻き込み獲得")},
    {SKILL(0, "ジャンプ獲得"), SKILL(2, "ブロッキング獲得"), COMBO(3, "昇龍斬獲得"), SKILL(3, "受け身獲得")},
    {COMBO(3, "昇龍斬獲得"), TECH(1, "全力斬り獲得"), SKILL(0, "ジャンプ獲得"), SWORD("ルクシンベル獲得")},
    {SKILL(0, "ジャンプ獲得"), SKILL(1, "ガード獲得"), SKILL(3, "受け身獲得"), SKILL(2, "ブロッキング獲得")},
    {TECH(1, "全力斬り獲得"), TECH(3, "空巻き込み獲得"), COMBO(4, "神降ろし獲得"), TECH(2, "一文字斬り獲得")},
    {COMBO(3, "昇龍斬獲得"), COMBO(4, "神降ろし獲得"), TECH(3, "空巻き込み獲得"), TECH(1, "全力斬り獲得")},
    {SKILL(0, "ジャンプ獲得"), SKILL(1, "ガード獲得"), SKILL(3, "受け身獲得"), SKILL(2, "ブロッキング獲得")},
    {TECH(1, "全力斬り獲得"), TECH(3, "空巻き込み獲得"), COMBO(4, "神降ろし獲得"), TECH(2, "一文字斬り獲得")},
};
#undef SKILL
#undef TECH
#undef COMBO
#undef SWORD

// Captions of the stat rows, by reward kind 0..5.
const char* const kStatCaptions[6] = {
    "ライフ +%d", "攻撃力 +%d", "防御力 +%d", "素早さ +%d", "魅力 +%d", "リアクトゲージ +%d",
};

// snprintf cuts to N-1 characters and always ends the text. The %s keeps the text from being read
// as a format.
template <size_t N>
void CopyText(char (&out)[N], const char* text) {
  std::snprintf(out, N, "%s", text);
}

// d is the level's tens digit and f is the level div 5. Example on Syega 1: life at level 20 gives
// 100, attack at 21 gives 12, defence at 23 gives 6. Syega 2 gains half the speed of the others.
int32_t StatAmount(int32_t syega, int32_t kind, int32_t d, int32_t f) {
  switch (kind) {
    case REWARD_LIFE: return 20 * (f + 1);
    case REWARD_ATTACK: return 4 * d + 4;
    case REWARD_DEFENCE: return d + 4;
    case REWARD_SPEED: return syega == 2 ? d + 1 : 2 * d + 2;
    case REWARD_CHARM: return 2 * d + 2;
    default: return 1;  // react units
  }
}

void BuildTrack(int32_t syega) {
  for (int32_t level = 0; level < kTrackLevels; ++level) {
    // Specials land on levels 5f+4, so f runs from 0 to 14 within levels 0 to 78.
    int32_t r = level % 10, d = level / 10, f = level / 5;
    int32_t kind = kDigitKinds[syega - 1][r];
    SyegaReward& reward = gSyegaRewards[syega][level];
    char* caption = gSyegaRewardCaptions[syega][level];
    if (kind == kSpecial) {
      const Special& s = kSpecials[f][syega - 1];
      reward = {s.kind, s.amount};
      std::snprintf(caption, 256, "%s", s.caption);
    } else if (kind == kRelease) {
      // Even tens give the Syega's own ability, and odd tens a shared one chosen by level div 20.
      // Example: Syega 2 gets ability 1 at level 6 and ability 5 at level 16.
      int32_t ability = d % 2 == 0 ? kOwnRelease[syega - 1] : kOddTensRelease[level / 20];
      reward = {REWARD_RELEASE_ABILITY, ability};
      std::snprintf(caption, 256, "%s", kReleaseCaptions[ability]);
    } else {
      reward = {kind, StatAmount(syega, kind, d, f)};
      // The stat caption is the format string, filled with the amount.
      std::snprintf(caption, 256, kStatCaptions[kind], reward.amount);
    }
  }
}

// A counter of the slot picked by an amount, within its 256 entries.
void RaiseEntry(int32_t (&table)[256], int32_t index) {
  // Indexes outside 0 to 255 are ignored.
  if (index >= 0 && index < 256) table[index] += 1;
}

}  // namespace

void BuildSyegaRewardTables() {
  gSyegaCaptionColours[0] = gColorBlack;
  gSyegaCaptionColours[1] = GfxMakeColor(240, 0, 0);
  gSyegaCaptionColours[2] = GfxMakeColor(160, 160, 0);
  gSyegaCaptionColours[3] = GfxMakeColor(0, 0, 240);
  gSyegaCaptionColours[4] = GfxMakeColor(0, 192, 96);
  for (int i = 0; i < SYEGA_TYPES; ++i) CopyText(gSyegaNames[i], kSyegaNames[i]);
  for (int i = 0; i < 7; ++i) CopyText(gSkillNames[i], kSkillNames[i]);
  for (int i = 0; i < 8; ++i) CopyText(gReleaseAbilityNames[i], kReleaseAbilityNames[i]);

  // Every ring row but the first gets the end marker at the top level, when that level fits. Row 0
  // gets it at level 0.
  if (gMaxSyegaLevel >= 0 && gMaxSyegaLevel < RING_LEVELS) {
    for (int s = 1; s < RING_ROWS; ++s) gRingTable[s][gMaxSyegaLevel] = kRingEnd;
  }
  gRingTable[0][0] = kRingEnd;

  // The tables are cleared before rebuilding, so a second call gives the same result.
  std::memset(gSyegaRewards, 0, sizeof gSyegaRewards);
  std::memset(gSyegaRewardCaptions, 0, sizeof gSyegaRewardCaptions);
  // Row 0, with no Syega, shows dashes on its first five levels.
  for (int level = 0; level < 5; ++level) CopyText(gSyegaRewardCaptions[0][level], "-------------");
  for (int32_t syega = 1; syega <= 4; ++syega) BuildTrack(syega);
}

void ApplySyegaLevelUp() {
  SaveSlot& slot = CurrentSlot();
  int32_t e = slot.equippedSyega;
  // An equipped index out of range does nothing.
  if (e < 0 || e >= SYEGA_TYPES) return;
  int32_t level = slot.syegaLevel[e];
  // The top level is the last: experience past it (a crafted slot or ring
  // row can say so) never levels it again.
  if (level >= gMaxSyegaLevel) return;
  // A level outside the table still counts up but grants nothing.
  if (level >= 0 && level < SYEGA_LEVEL_ROWS) {
    const SyegaReward& reward = gSyegaRewards[e][level];
    int32_t amount = reward.amount;
    switch (reward.kind) {
      // Life raises the cap, the saved life and the live object's hp by the same amount.
      case REWARD_LIFE:
        slot.maxLife += amount;
        slot.life += amount;
        gObjects[0].hp += amount;
        break;
      case REWARD_ATTACK: slot.attack += amount; break;
      case REWARD_DEFENCE: slot.defence += amount; break;
      case REWARD_SPEED: slot.speed += amount; break;
      case REWARD_CHARM: slot.charm += amount; break;
      case REWARD_REACT_UNITS: slot.reactUnits += amount; break;
      case REWARD_SKILL: RaiseEntry(slot.skillLevel, amount); break;
      case REWARD_RELEASE_ABILITY: RaiseEntry(slot.releaseAbility, amount); break;
      case REWARD_COMBO: RaiseEntry(slot.comboLevel, amount); break;
      case REWARD_TECHNIQUE: RaiseEntry(slot.techniqueLevel, amount); break;
      case REWARD_SWORD_LEVEL: RaiseEntry(slot.swordLevel, amount); break;
      default: break;
    }
  }
  slot.syegaLevel[e] += 1;
  // While the trophy is unwon, any of Syega 1 to 4 at the top level awards it, not only the one
  // just raised.
  if (gTrophyWon[TROPHY_SYEGA_MAX] != 1) {
    for (int32_t s = 1; s <= 4; ++s) {
      if (slot.syegaLevel[s] == gMaxSyegaLevel) AwardTrophy(TROPHY_SYEGA_MAX);
    }
  }
  gSyegaLevelUpRequest = 1;
  PlaySe(9);
}
