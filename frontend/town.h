// The town scene: the sub-scene dispatcher, the shop building (keeper talk,
// item development, the shop screen), the home events, the tips overlays
// and the house rooms. The stage and the title hand frames over with
// gScene = SCENE_TOWN and one of the TOWN_* codes in gTownScene.
#pragma once

#include <cstdint>

#include "core/game.h"

// The town scene: one frame of the sub-scene in gTownScene (its codes,
// TOWN_*, are the world state's: core/world.h).
void UpdateTownScene();

// ---------------------------------------------------------------------------
// Shop building

enum { SHOP_TALK = 0, SHOP_BROWSE = 1, SHOP_DEVELOP = 2 };
enum { SHOP_SCREEN_BROWSE = 1, SHOP_SCREEN_CONFIRM = 2 };
enum { SHOP_ITEM_COUNT = 5 };

// [topic][page][line]: a page ends at its first empty line, a topic at its
// first page whose first line is empty.
extern char KeeperTalkTable[16][16][4][256];

extern int32_t gShopState;
extern int32_t gDialogueTopic;  // shared with the home and house dialogues
extern int32_t gKeeperPage;
extern int32_t gKeeperPageFrames;
extern int32_t gDevelopFrames;
extern int32_t gDevelopItem;
extern int32_t gShopCursor;
extern int32_t gShopScreenState;
extern int32_t gShopConfirmCursor;
extern int32_t gShowcaseFrame;

void UpdateShopBuilding();
void LoadShopKeeperLines();
int32_t MeasureKeeperPageWidth(int32_t topic, int32_t page);
void DrawKeeperBalloon();
void UpdateKeeperTalk();
void UpdateItemDevelopment();
void UpdateShopScreen();
int32_t CanDevelopItem(int32_t item, int32_t level);
void DrawShopShowcase();

// ---------------------------------------------------------------------------
// Home events, tips overlays and house rooms

enum {
  HOME_EVENT_WAKE_UP = 0,
  HOME_EVENT_IDLE = 1,
  HOME_EVENT_BRACELET = 2,
  HOME_EVENT_BUTTON = 3,
};
enum { HOUSE_EMPTY_ROOM = 0, HOUSE_RIVAL_ROOM = 1, HOUSE_TALK_MENU = 2 };
enum { HOUSE_TALK_PARTNERS = 7 };
// The kind argument of the house-talk helpers.
enum { TALK_KIND_HOUSE = 3, TALK_KIND_HOME = 4 };

// [selector][topic][page][line], same ending rules as the keeper's table.
extern char HouseTalkTable[3][32][32][4][256];
extern char HomeTalkTable[3][32][32][4][256];
// Speaker of each page of the rival conversation: 0 the heroine, 1 the other.
extern int32_t gHouseTalkSpeaker[32][32];

extern int32_t gTipsFrame;
extern int32_t gTipsFlag;
extern int32_t gTipsPage;
extern int32_t gHomePage;
extern int32_t gHomeFrames;
extern int32_t gHouseRoom;
extern int32_t gHousePage;
extern int32_t gHouseFrames;
extern int32_t gHousePartner;
extern int32_t gHouseTopicCursor;
extern int32_t gHouseMenuState;

void UpdateTipsOverlay();
void UpdateHomeEvent();
void LoadHomeEventLines();
void LoadHouseRoomLines();
// A line of a house (kind 3) or home (kind 4) table; "" outside the tables.
const char* HouseTalkLine(int32_t topic, int32_t page, int32_t line, int32_t kind, int32_t selector);
int32_t CountHouseTalkLines(int32_t topic, int32_t page, int32_t kind, int32_t selector);
int32_t MeasureHouseTalkWidth(int32_t topic, int32_t page, int32_t kind, int32_t selector);
void DrawHouseBalloonLeft(int32_t page, int32_t kind, int32_t selector);
void DrawHouseBalloonRight(int32_t page, int32_t kind, int32_t selector);
void UpdateEmptyRoom();
void UpdateRivalRoom();
void UpdateHouseTalkMenu();
