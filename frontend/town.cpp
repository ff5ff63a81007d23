// The town scene: one frame handed to the sub-scene that gTownScene names.
#include "frontend/town.h"

#include "core/game.h"
#include "frontend/boss_talk.h"


// Runs one frame of the current sub-scene. The house code picks its room from gHouseRoom, and an
// unknown code draws nothing.
void UpdateTownScene() {
  switch (gTownScene) {
    case TOWN_SHOP:
      UpdateShopBuilding();
      break;
    case TOWN_BOSS_TALK:
      UpdateBossEncounter();
      break;
    case TOWN_HOUSE_ROOMS:
      if (gHouseRoom == HOUSE_EMPTY_ROOM) {
        UpdateEmptyRoom();
      } else if (gHouseRoom == HOUSE_RIVAL_ROOM) {
        UpdateRivalRoom();
      } else if (gHouseRoom == HOUSE_TALK_MENU) {
        UpdateHouseTalkMenu();
      }
      break;
    case TOWN_HOME_EVENT:
      UpdateHomeEvent();
      break;
    case TOWN_TIPS_1:
    case TOWN_TIPS_2:
    case TOWN_RETREAT_TALK:
      UpdateTipsOverlay();
      break;
    default:
      break;
  }
  // gTownFrame advances every frame, whatever the sub-scene.
  gTownFrame += 1;
}
