// The item catalogue: names, development levels, prices, effect texts and
// the monsters that must be defeated to develop each level.
#include "combat/items.h"

#include <cstring>

// Filled by BuildItemCatalog; as a global it starts zeroed, so any table entry that call never
// writes reads as 0 or an empty string.
ItemCatalog gItemCatalog;

namespace {

// One development condition: defeat `count` enemies of enemy type `type`. Needs left out of a
// row's braces are value-initialised to {0, 0}, and a count of 0 ends the list.
struct Requirement {
  int32_t type;
  int32_t count;
};

// One development level L: the price and text of the item at L, and what
// developing it from L to L + 1 needs.
struct ItemLevel {
  int32_t price;
  const char* text;
  // At most three needs per level, although the catalogue has room for CATALOG_REQUIREMENTS of
  // them.
  Requirement needs[3];
};

struct ItemEntry {
  const char* name;
  // Highest level; rows 0..maxLevel of `levels` are filled and read, so maxLevel must stay below
  // 8.
  int32_t maxLevel;
  ItemLevel levels[8];
};

// Copies `text` into a fixed buffer, cutting it to N - 1 bytes and always ending it with a
// terminator; strncpy alone leaves no terminator when the text fills the buffer.
template <size_t N>
void CopyText(char (&out)[N], const char* text) {
  std::strncpy(out, text, N - 1);
  out[N - 1] = '\0';
}

}  // namespace

// Rows of kItems go to the catalogue index of the same number, so their order must follow the
// ITEM_* ids. Rebuilding writes the same values, so repeated calls are harmless.
void BuildItemCatalog() {
  // The enemy types the requirements name.
  enum : int32_t {
    ENEMY_SPIKE_KID = 6,
    ENEMY_MUSHROOM = 7,
    ENEMY_HANIWA = 8,
    ENEMY_FURABA = 9,
    ENEMY_SNOWMAN_CHILD = 13,
    ENEMY_SNOWMAN_PARENT = 14,
    ENEMY_JET_PENGUIN = 15,
    ENEMY_NEIGE_COLT = 16,
    ENEMY_SPIKE_ELDER = 24,
    ENEMY_LITTLE_OLD_MAN = 25,
    ENEMY_SANTA = 26,
    ENEMY_SINGER_GOD = 27,
    ENEMY_SHIZUKA = 28,
    ENEMY_PARALYSIS_MUSHROOM = 35,
    ENEMY_HANIWA_TOMORROW = 36,
    ENEMY_POISON_MUSHROOM = 38,
    ENEMY_FURABU = 39,
    ENEMY_LITTLE_OLD_PERSON = 40,
  };
  // Shared by several levels; each level still gets its own copy of the text in the catalogue.
  static const char* const kMultiHit = "攻撃が多段ヒットします";
  static const char* const kTraceBoost = "一定時間、獲得トレースが増幅します";
  static const char* const kGaugeBoost = "魔剣ゲージが急速に溜まります";
  // Level 0 rows carry price 0 and an empty text, and only list what developing to level 1 needs.
  // The top level's empty needs make its requirement list end at once.
  static const ItemEntry kItems[ITEM_COUNT] = {
      {"治療効果", 7,
       {{0, "", {{ENEMY_SPIKE_KID, 10}, {ENEMY_MUSHROOM, 10}}},
        {50, "体力を100回復します", {{ENEMY_SPIKE_KID, 20}, {ENEMY_MUSHROOM, 20}, {ENEMY_HANIWA, 10}}},
        {300, "体力を200回復します", {{ENEMY_FURABA, 15}, {ENEMY_SNOWMAN_CHILD, 15}}},
        {600, "体力を300回復します", {{ENEMY_FURABA, 30}, {ENEMY_SNOWMAN_CHILD, 30}, {ENEMY_NEIGE_COLT, 15}}},
        {900, "体力を400回復します", {{ENEMY_LITTLE_OLD_MAN, 15}, {ENEMY_SANTA, 15}}},
        {1200, "体力を500回復します", {{ENEMY_LITTLE_OLD_MAN, 30}, {ENEMY_SANTA, 30}, {ENEMY_SHIZUKA, 30}}},
        {1500, "体力を600回復します", {{ENEMY_FURABA, 100}, {ENEMY_FURABU, 50}}},
        {2000, "体力を700回復します", {}}}},
      {"転移効果", 1,
       {{0, "", {{ENEMY_SPIKE_KID, 25}, {ENEMY_HANIWA, 15}}},
        {10, "トラフォードに瞬時に帰還します", {}}}},
      {"魔力効果", 7,
       {{0, "", {{ENEMY_HANIWA, 40}, {ENEMY_SNOWMAN_PARENT, 20}}},
        {150, kMultiHit, {{ENEMY_HANIWA, 60}, {ENEMY_SNOWMAN_PARENT, 30}, {ENEMY_JET_PENGUIN, 40}}},
        {350, kMultiHit, {{ENEMY_SPIKE_ELDER, 50}, {ENEMY_SHIZUKA, 30}}},
        {700, kMultiHit, {{ENEMY_SPIKE_ELDER, 100}, {ENEMY_SHIZUKA, 60}}},
        {1000, kMultiHit, {{ENEMY_SPIKE_KID, 100}, {ENEMY_SPIKE_ELDER, 100}}},
        {1500, kMultiHit, {{ENEMY_LITTLE_OLD_MAN, 100}, {ENEMY_LITTLE_OLD_PERSON, 100}}},
        {2000, kMultiHit, {{ENEMY_LITTLE_OLD_MAN, 200}, {ENEMY_LITTLE_OLD_PERSON, 200}}},
        {2500, kMultiHit, {}}}},
      {"異常回復", 4,
       {{0, "", {{ENEMY_PARALYSIS_MUSHROOM, 15}}},
        {50, "麻痺を治療します", {{ENEMY_POISON_MUSHROOM, 15}}},
        {150, "毒・麻痺を治療します", {{ENEMY_HANIWA_TOMORROW, 30}}},
        {300, "封印・毒・麻痺を治療します", {{ENEMY_FURABU, 30}}},
        {1000, "低下・封印・毒・麻痺を治療します", {}}}},
      {"経験増幅", 4,
       {{0, "", {{ENEMY_FURABA, 30}, {ENEMY_SPIKE_ELDER, 30}, {ENEMY_SINGER_GOD, 30}}},
        {400, kTraceBoost, {{ENEMY_FURABA, 60}, {ENEMY_SPIKE_ELDER, 60}, {ENEMY_SINGER_GOD, 60}}},
        {700, kTraceBoost, {{ENEMY_SNOWMAN_PARENT, 30}, {ENEMY_FURABU, 30}, {ENEMY_LITTLE_OLD_PERSON, 30}}},
        {1000, kTraceBoost, {{ENEMY_SNOWMAN_PARENT, 60}, {ENEMY_FURABU, 60}, {ENEMY_LITTLE_OLD_PERSON, 60}}},
        {1300, kTraceBoost, {}}}},
      {"魔剣特化", 7,
       {{0, "", {{ENEMY_SINGER_GOD, 20}, {ENEMY_SHIZUKA, 20}}},
        {100, kGaugeBoost, {{ENEMY_SINGER_GOD, 40}, {ENEMY_SHIZUKA, 40}}},
        {300, kGaugeBoost, {{ENEMY_SINGER_GOD, 80}, {ENEMY_SHIZUKA, 80}}},
        {600, kGaugeBoost, {{ENEMY_SINGER_GOD, 100}, {ENEMY_SHIZUKA, 100}}},
        {1000, kGaugeBoost, {{ENEMY_SINGER_GOD, 150}, {ENEMY_SHIZUKA, 150}}},
        {2000, kGaugeBoost, {{ENEMY_SINGER_GOD, 200}, {ENEMY_SHIZUKA, 200}}},
        {3000, kGaugeBoost, {{ENEMY_SINGER_GOD, 300}, {ENEMY_SHIZUKA, 300}}},
        {4000, kGaugeBoost, {}}}},
      {"回避効果", 4,
       {{0, "", {{ENEMY_SINGER_GOD, 20}, {ENEMY_SHIZUKA, 20}}},
        {100, "麻痺の回避状態になります", {{ENEMY_SINGER_GOD, 40}, {ENEMY_SHIZUKA, 40}}},
        {300, "毒・麻痺の回避状態になります", {{ENEMY_SINGER_GOD, 80}, {ENEMY_SHIZUKA, 80}}},
        {600, "封印・毒・麻痺の回避状態になります", {{ENEMY_SINGER_GOD, 100}, {ENEMY_SHIZUKA, 100}}},
        {2000, "低下・封印・毒・麻痺の回避状態になります", {}}}},
      {"超治療効果", 4,
       {{0, "", {{ENEMY_NEIGE_COLT, 200}, {ENEMY_SHIZUKA, 200}}},
        {1000, "倒れた時に自動的にライフ１で復活します", {{ENEMY_NEIGE_COLT, 400}, {ENEMY_SHIZUKA, 400}}},
        {3000, "倒れた時に自動的にライフ100で復活します", {{ENEMY_NEIGE_COLT, 600}, {ENEMY_SHIZUKA, 600}}},
        {6000, "倒れた時に自動的にライフ300で復活します", {{ENEMY_NEIGE_COLT, 800}, {ENEMY_SHIZUKA, 800}}},
        {10000, "倒れた時に自動的に全回復で復活します", {}}}},
  };

  for (int32_t i = 0; i < ITEM_COUNT; ++i) {
    const ItemEntry& item = kItems[i];
    CopyText(gItemCatalog.name[i], item.name);
    gItemCatalog.maxLevel[i] = item.maxLevel;
    // Stops at maxLevel, so the unfilled rows past it, whose text pointers are null, never reach
    // CopyText. For the warp item (maxLevel 1) only levels 0 and 1 are written.
    for (int32_t level = 0; level <= item.maxLevel; ++level) {
      const ItemLevel& row = item.levels[level];
      gItemCatalog.price[i][level] = row.price;
      CopyText(gItemCatalog.effectText[i][level], row.text);
      // Example: the heal item at level 1 yields requirementType[0][1] = {6, 7, 8} and
      // requirementCount[0][1] = {20, 20, 10}. Entries 3 and above keep their zero.
      for (int32_t k = 0; k < 3; ++k) {
        gItemCatalog.requirementType[i][level][k] = row.needs[k].type;
        gItemCatalog.requirementCount[i][level][k] = row.needs[k].count;
      }
    }
  }
}
