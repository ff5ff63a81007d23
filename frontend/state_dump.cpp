// The title, stage, trophy, pause menu and conversation parts of the
// runner's state dump.
#include <cstdio>
#include <string>

#include "combat/player.h"
#include "frontend/boss_talk.h"
#include "frontend/ending.h"
#include "frontend/pause.h"
#include "frontend/title.h"
#include "frontend/town.h"
#include "frontend/trophies.h"
#include "stage/stage.h"

namespace {

void Add(std::string& json, const char* name, long long value, bool comma = true) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%s\":%lld%s", name, value, comma ? "," : "");
  json += text;
}

void AddScreen(std::string& json, const char* name, const MenuScreenState& s, bool comma = true) {
  json += "\"";
  json += name;
  json += "\":{";
  Add(json, "entered", s.entered);
  Add(json, "cursor", s.cursor);
  Add(json, "framesSinceMove", s.framesSinceMove, false);
  json += comma ? "}," : "}";
}

}  // namespace

// Appends `"title":{...},"stage":{...},"trophies":[...],"pause":{...},
// "talk":{...},"monologue":{...},"tips":{...},"ending":{...},` to the dump.
void DumpFrontendState(std::string& json) {
  json += "\"title\":{";
  Add(json, "state", gTitleState);
  Add(json, "movieFrame", gMovieFrame);
  Add(json, "pressButtonFrame", gPressButtonFrame);
  Add(json, "startMode", gStartMode);
  AddScreen(json, "titleMenu", gTitleMenuScreen);
  AddScreen(json, "startMenu", gStartMenuScreen);
  AddScreen(json, "options", gOptionsScreen);
  AddScreen(json, "manual", gManualScreen);
  AddScreen(json, "trophyList", gTrophyListScreen);
  AddScreen(json, "dataSelect", gDataSelectScreen);
  Add(json, "confirming", gDataSelectScreen.confirming);
  Add(json, "confirmChoice", gDataSelectScreen.confirmChoice);
  AddScreen(json, "difficulty", gDifficultyScreen, false);
  json += "},\"stage\":{";
  Add(json, "block", gBlock);
  Add(json, "region", gRegion);
  Add(json, "stageFrame", gStageFrame);
  Add(json, "blockLoaded", gBlockLoaded);
  Add(json, "showAreaBanner", gShowAreaBanner);
  Add(json, "gameOver", gGameOver);
  Add(json, "gameOverFrame", gGameOverFrame);
  Add(json, "gameOverCursor", gGameOverCursor);
  Add(json, "townScene", gTownScene, false);
  json += "},\"trophies\":[";
  for (int32_t t = 0; t < TROPHY_COUNT; ++t) {
    json += std::to_string(gTrophyWon[t]);
    if (t + 1 < TROPHY_COUNT) json += ",";
  }
  json += "],\"pause\":{";
  Add(json, "open", gPauseOpen);
  Add(json, "openFrames", gPauseOpenFrames);
  Add(json, "tab", gPauseTab);
  Add(json, "page", gPauseSubMode);
  Add(json, "cursor", gPauseCursor);
  Add(json, "subCursor", gPauseSubCursor);
  Add(json, "monsterPage", gMonsterPage, false);
  // The stage's talk with a townsperson, the boss conversation, and the
  // shop keeper's and the house's talk.
  json += "},\"talk\":{";
  Add(json, "active", gTalkActive);
  Add(json, "partner", gTalkPartner);
  Add(json, "bossPage", gDialoguePage);
  Add(json, "bossPageCount", gDialogueScript.pageCount);
  Add(json, "bossTurnFrames", gDialogueTurnFrames);
  Add(json, "bossEnded", gDialogueEnded);
  Add(json, "topic", gDialogueTopic);
  Add(json, "keeperPage", gKeeperPage);
  Add(json, "housePage", gHousePage, false);
  json += "},\"monologue\":{";
  Add(json, "homePage", gHomePage);
  Add(json, "homeFrames", gHomeFrames);
  Add(json, "homeEventSeen", gHomeEventSeen, false);
  // The retreat monologue runs on the tips overlay's frame counter.
  json += "},\"tips\":{";
  Add(json, "frame", gTipsFrame);
  Add(json, "flag", gTipsFlag);
  Add(json, "page", gTipsPage, false);
  json += "},\"ending\":{";
  Add(json, "state", gEndingState);
  Add(json, "frame", gEndingFrame);
  Add(json, "page", gEndingPage);
  Add(json, "resultsFrame", gResultsFrame, false);
  json += "},";
}
