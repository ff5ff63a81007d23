// Consumable items: their identifiers, the catalogue that the shop and the
// pause menu read, the frame-by-frame use sequence that the stage runs and
// the buffs through which timed items act on the rest of the game.
#pragma once

#include <cstdint>

enum {
  ITEM_HEAL = 0,
  ITEM_WARP = 1,
  ITEM_MULTI_HIT = 2,
  ITEM_CURE = 3,
  ITEM_TRACE_BOOST = 4,
  ITEM_GAUGE_BOOST = 5,
  ITEM_IMMUNITY = 6,
  ITEM_REVIVE = 7,
  ITEM_COUNT = 8,
};

// Room of the catalogue's parallel tables.
enum { CATALOG_ITEMS = 16, CATALOG_LEVELS = 16, CATALOG_REQUIREMENTS = 8 };

// Requirements are indexed by the level an item is developed from; prices and
// texts by the level reached. A requirement pair with count 0 ends its list.
struct ItemCatalog {
  char name[CATALOG_ITEMS][256];
  char effectText[CATALOG_ITEMS][CATALOG_LEVELS][256];
  int32_t requirementType[CATALOG_ITEMS][CATALOG_LEVELS][CATALOG_REQUIREMENTS];
  int32_t requirementCount[CATALOG_ITEMS][CATALOG_LEVELS][CATALOG_REQUIREMENTS];
  int32_t price[CATALOG_ITEMS][CATALOG_LEVELS];
  int32_t maxLevel[CATALOG_ITEMS];
};

extern ItemCatalog gItemCatalog;

// Item use: the pause menu sets gItemUseFrame (core/world.h) to 1 with the
// item in gItemUseId; 0 means no sequence runs.
extern int32_t gItemUseId;

// Buffs by ITEM_*: the flag while an effect lasts and its frames left.
extern int32_t gBuffActive[16];
extern int32_t gBuffTimers[16];

// Fills the catalogue; the result is the same on every call.
void BuildItemCatalog();
// One stage frame of the item-use sequence; nothing while gItemUseFrame is 0.
void UpdateItemUse();
