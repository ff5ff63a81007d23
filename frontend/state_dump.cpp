// The title, stage, trophy, pause menu and conversation parts of the
// runner's state dump.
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

// Writes `"name":{"entered":..,"cursor":..,"framesSinceMove":..}` and then a comma, unless comma
// is false. The last member of each object here is passed false, just before its closing brace.
void AddScreen(std::string& json, const char* name, const MenuScreenState& s, bool comma = true) {
  json += "\"";
  json += name;
  json += "\":{";
  AppendJsonInt(json, "entered", s.entered);
  AppendJsonInt(json, "cursor", s.cursor);
  AppendJsonInt(json, "framesSinceMove", s.framesSinceMove, false);
  json += comma ? "}," : "}";
}

}  // namespace

// Appends `"title":{...},"stage":{...},"trophies":[...],"pause":{...},
// "talk":{...},"monologue":{...},"tips":{...},"ending":{...},` to the dump.
void DumpFrontendState(std::string& json) {
  // The title object holds the title substate, the movie and press-button frame counters, the
  // start mode, and then each menu screen's saved state.
  json += "\"title\":{";
  AppendJsonInt(json, "state", gTitleState);
  AppendJsonInt(json, "movieFrame", gMovieFrame);
  AppendJsonInt(json, "pressButtonFrame", gPressButtonFrame);
  AppendJsonInt(json, "startMode", gStartMode);
  AddScreen(json, "titleMenu", gTitleMenuScreen);
  AddScreen(json, "startMenu", gStartMenuScreen);
  AddScreen(json, "options", gOptionsScreen);
  AddScreen(json, "manual", gManualScreen);
  AddScreen(json, "trophyList", gTrophyListScreen);
  AddScreen(json, "dataSelect", gDataSelectScreen);
  // The data-select confirm fields go into the title object next to "dataSelect", not inside it,
  // because AddScreen has already closed that object.
  AppendJsonInt(json, "confirming", gDataSelectScreen.confirming);
  AppendJsonInt(json, "confirmChoice", gDataSelectScreen.confirmChoice);
  // Difficulty is the title object's last member, so it takes no comma, and the next line closes
  // the object.
  AddScreen(json, "difficulty", gDifficultyScreen, false);
  json += "},\"stage\":{";
  AppendJsonInt(json, "block", gBlock);
  AppendJsonInt(json, "region", gRegion);
  AppendJsonInt(json, "stageFrame", gStageFrame);
  AppendJsonInt(json, "blockLoaded", gBlockLoaded);
  AppendJsonInt(json, "showAreaBanner", gShowAreaBanner);
  AppendJsonInt(json, "gameOver", gGameOver);
  AppendJsonInt(json, "gameOverFrame", gGameOverFrame);
  AppendJsonInt(json, "gameOverCursor", gGameOverCursor);
  AppendJsonInt(json, "townScene", gTownScene, false);
  json += "},";
  // The first TROPHY_COUNT entries of gTrophyWon go out as the "trophies" array. No separator is
  // written here before the "pause" key.
  AppendJsonWords(json, "trophies", gTrophyWon, TROPHY_COUNT);
  json += "\"pause\":{";
  AppendJsonInt(json, "open", gPauseOpen);
  AppendJsonInt(json, "openFrames", gPauseOpenFrames);
  AppendJsonInt(json, "tab", gPauseTab);
  // The pause object's "page" key carries gPauseSubMode.
  AppendJsonInt(json, "page", gPauseSubMode);
  AppendJsonInt(json, "cursor", gPauseCursor);
  AppendJsonInt(json, "subCursor", gPauseSubCursor);
  AppendJsonInt(json, "monsterPage", gMonsterPage, false);
  // The stage's talk with a townsperson, the boss conversation, and the
  // shop keeper's and the house's talk.
  json += "},\"talk\":{";
  AppendJsonInt(json, "active", gTalkActive);
  AppendJsonInt(json, "partner", gTalkPartner);
  // The boss fields are the boss conversation's page index, its script's page count, its turn
  // frames and its end flag. "topic" is gDialogueTopic, which the home and house dialogues also
  // use.
  AppendJsonInt(json, "bossPage", gDialoguePage);
  AppendJsonInt(json, "bossPageCount", gDialogueScript.pageCount);
  AppendJsonInt(json, "bossTurnFrames", gDialogueTurnFrames);
  AppendJsonInt(json, "bossEnded", gDialogueEnded);
  AppendJsonInt(json, "topic", gDialogueTopic);
  AppendJsonInt(json, "keeperPage", gKeeperPage);
  AppendJsonInt(json, "housePage", gHousePage, false);
  json += "},\"monologue\":{";
  AppendJsonInt(json, "homePage", gHomePage);
  AppendJsonInt(json, "homeFrames", gHomeFrames);
  AppendJsonInt(json, "homeEventSeen", gHomeEventSeen, false);
  // The retreat monologue runs on the tips overlay's frame counter.
  json += "},\"tips\":{";
  AppendJsonInt(json, "frame", gTipsFrame);
  // The flag is the event index that UpdateTipsOverlay derives as gTownScene minus 1000.
  AppendJsonInt(json, "flag", gTipsFlag);
  AppendJsonInt(json, "page", gTipsPage, false);
  json += "},\"ending\":{";
  AppendJsonInt(json, "state", gEndingState);
  AppendJsonInt(json, "frame", gEndingFrame);
  AppendJsonInt(json, "page", gEndingPage);
  AppendJsonInt(json, "resultsFrame", gResultsFrame, false);
  // The dump ends on "},", so the caller must write another member after it.
  json += "},";
}
