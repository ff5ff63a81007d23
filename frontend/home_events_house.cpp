// The house rooms: an empty room, the meeting with the rival and a talk menu
// with the townsfolk. Nothing in the game sets TOWN_HOUSE_ROOMS, so they are
// complete but never shown.
#include "frontend/town.h"
#include "frontend/town_draw.h"

int32_t gHouseRoom;
int32_t gHousePage;
int32_t gHouseFrames;
int32_t gHousePartner;
int32_t gHouseTopicCursor;
int32_t gHouseMenuState;

using namespace town;

namespace {

// States of the talk menu: picking a partner, picking a topic, then reading the talk.
enum { MENU_PARTNER = 0, MENU_TOPICS = 1, MENU_TALKING = 2 };

const char* const kTopics[3] = {"世間話", "この世界について", "「運命」について"};

// The heroine's portrait slides in from the left for 59 frames.
void DrawHeroine(int32_t f) { GfxDrawImage(f < 59 ? 21 * f - 1259 : -20, 0, gTalkPortraits[0][0], 1); }

// Decide after 60 frames turns a page; true once the topic has run out.
bool TurnPages(int32_t selector) {
  if (Pressed(ACT_DECIDE) && gHouseFrames > 60) {
    gHousePage += 1;
    PlaySe(4);
  }
  return HouseTalkLine(gDialogueTopic, gHousePage, 0, TALK_KIND_HOUSE, selector)[0] == '\0';
}

// Resetting both counters makes the next talk start at page 0, with the 60-frame wait before pages
// turn.
void LeaveTalk() {
  gHousePage = 0;
  gHouseFrames = 0;
}

}  // namespace

void UpdateEmptyRoom() {
  gDialogueTopic = 0;
  LoadHouseRoomLines();
  GfxDrawImage(0, 0, gEventImages[6], 0);
  // Uses selector 0, topic 0. When the topic runs out, the room moves on to the rival room.
  bool over = TurnPages(0);
  DrawHeroine(gHouseFrames);
  if (gHouseFrames >= 60 && !over) DrawHouseBalloonLeft(gHousePage, TALK_KIND_HOUSE, 0);
  gHouseFrames += 1;
  if (over) {
    LeaveTalk();
    gHouseRoom = HOUSE_RIVAL_ROOM;
  }
}

void UpdateRivalRoom() {
  gDialogueTopic = 0;
  LoadHouseRoomLines();
  GfxDrawImage(0, 0, gEventImages[6], 0);
  bool over = TurnPages(1);
  int32_t f = gHouseFrames;
  DrawHeroine(f);
  // The rival slides in from the right, 21 pixels per frame (x 721 at frame 59), and rests at 700.
  GfxDrawImage(f < 60 ? 1960 - 21 * f : 700, 0, gTalkPortraits[1][0], 1);
  if (f >= 60 && !over) {
    int32_t page = gHousePage >= 0 && gHousePage < 32 ? gHousePage : 0;
    // Speaker 1 pages go in the right balloon. The speakers come from the rival talk written by
    // LoadHouseRoomLines.
    if (gHouseTalkSpeaker[0][page] == 1) {
      DrawHouseBalloonRight(gHousePage, TALK_KIND_HOUSE, 1);
    } else {
      DrawHouseBalloonLeft(gHousePage, TALK_KIND_HOUSE, 1);
    }
  }
  gHouseFrames += 1;
  if (over) {
    LeaveTalk();
    gHouseRoom = HOUSE_TALK_MENU;
    gHousePartner = 1;
    gHouseMenuState = MENU_PARTNER;
  }
}

void UpdateHouseTalkMenu() {
  LoadHouseRoomLines();
  // Cancel starts a fade-out. When it completes, the scene returns to the stage, and the room and
  // menu reset for the next visit.
  if (FadeOutComplete()) {
    gScene = SCENE_STAGE;
    StartFadeIn(30);
    gHouseRoom = HOUSE_EMPTY_ROOM;
    gHouseMenuState = MENU_PARTNER;
    return;
  }
  GfxDrawImage(0, 0, gEventImages[6], 0);
  DrawHeroine(60);
  if (gHousePartner >= 0 && gHousePartner < HOUSE_TALK_PARTNERS) {
    GfxDrawImage(700, 0, gTalkPortraits[gHousePartner][0], 1);
  }
  // No input is read while any fade runs.
  if (gFadeState != FADE_NONE) return;

  if (gHouseMenuState == MENU_PARTNER) {
    if (Pressed(ACT_LEFT)) {
      // Left wraps from the first partner to the last.
      gHousePartner = gHousePartner <= 0 ? HOUSE_TALK_PARTNERS - 1 : gHousePartner - 1;
      PlaySe(2);
    }
    if (Pressed(ACT_RIGHT)) {
      gHousePartner = gHousePartner + 1 > 5 ? 0 : gHousePartner + 1;
      PlaySe(2);
    }
    if (Pressed(ACT_DECIDE)) {
      gHouseMenuState = MENU_TOPICS;
      PlaySe(4);
    } else if (Pressed(ACT_CANCEL)) {
      PlaySe(18);
      StartFadeOut();
    }
    DrawFooter("←→：キャラ選択　○:キャラ決定　×:家をでる");
  } else if (gHouseMenuState == MENU_TOPICS) {
    if (Pressed(ACT_UP) && gHouseTopicCursor > 0) {
      gHouseTopicCursor -= 1;
      PlaySe(2);
    }
    if (Pressed(ACT_DOWN) && gHouseTopicCursor < 2) {
      gHouseTopicCursor += 1;
      PlaySe(2);
    }
    if (Pressed(ACT_DECIDE)) {
      gHouseMenuState = MENU_TALKING;
      gDialogueTopic = gHouseTopicCursor;
      LeaveTalk();
      PlaySe(4);
    } else if (Pressed(ACT_CANCEL)) {
      gHouseMenuState = MENU_PARTNER;
      PlaySe(3);
    }
    DrawHalfBlack(265, 300, 1015, 520);
    GfxDrawText(285, 315, "何について話しますか？", gColorWhite, gEdgeFonts[3], gColorBlack);
    for (int32_t i = 0; i < 3; ++i) {
      if (i != gHouseTopicCursor) GfxSetBlend(BLEND_ALPHA, 128);
      GfxDrawText(325, 375 + 45 * i, kTopics[i], gColorWhite, gEdgeFonts[2], gColorBlack);
      GfxSetBlend(BLEND_NONE, 0);
    }
    DrawFooter("↑↓：選択　○:話す　×:キャラ選択に戻る");
  } else {
    // Talking uses selector 1, with the topic set from the topic cursor. Cancel leaves at once,
    // even mid-talk.
    bool over = TurnPages(1);
    if (!over) DrawHouseBalloonRight(gHousePage, TALK_KIND_HOUSE, 1);
    gHouseFrames += 1;
    if (over || Pressed(ACT_CANCEL)) {
      LeaveTalk();
      gHouseMenuState = MENU_TOPICS;
    }
  }
}
