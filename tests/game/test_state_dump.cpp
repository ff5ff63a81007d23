// The runner's state dump: valid JSON with unique keys, and the menus,
// conversations, foes, story flags and camera that testers read from it.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "frontend/boss_talk.h"
#include "frontend/ending.h"
#include "frontend/pause.h"
#include "frontend/town.h"
#include "json_check.h"

using engine_test::Engine;
using engine_test::SetAnim;
using engine_test::SpawnPlayer;

namespace {

// An empty Check result means valid. The cases cover a nested valid document, duplicate keys at
// the top level and inside an object, nan, a trailing comma, an unclosed array and a second value
// after the first.
TEST(JsonCheck, RejectsWhatAJsonReaderRejects) {
  const struct {
    const char* text;
    bool valid;
  } kCases[] = {
      {R"({"a":{"a":1,"b":[1,-2.5e3,{}]},"b":"x"})", true},
      {R"({"a":1,"b":2,"a":3})", false},
      {R"({"a":{"b":1,"b":1}})", false},
      {R"({"a":nan})", false},
      {R"({"a":1,})", false},
      {R"([1,2)", false},
      {R"({"a":1}{})", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(json_check::Check(c.text).empty(), c.valid) << c.text;
}

// Dump fails the test with the whole text whenever Check reports a problem. ExpectParts matches
// each fragment verbatim, so key order and number formatting must match exactly.
class StateDump : public Engine {
 protected:
  std::string Dump() {
    std::string json;
    DumpGameState(json);
    EXPECT_EQ(json_check::Check(json), "") << json;
    return json;
  }
  void ExpectParts(const std::string& json, std::initializer_list<const char*> parts) {
    for (const char* part : parts) EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
  }
};

TEST_F(StateDump, IsValidJsonWithUniqueKeysWhileEffectsLive) {
  SpawnPlayer(100, 100);
  SpawnEffect(1, 0, 0, 0, FX_AMBIENT_MOTE, 8, 0, -1, 0, 0);
  CountLiveObjects();
  std::string json = Dump();
  // The first and last occurrences of the key coincide, so it is not written twice.
  EXPECT_EQ(json.find("\"liveByEffectKind\""), json.rfind("\"liveByEffectKind\"")) << json;
}

TEST_F(StateDump, ListsEveryLiveEnemyAndBossWithItsSlotAndState) {
  SpawnPlayer(100, 100);
  // The last SetAnim argument is the starting hp: 7 for the enemy, as the dump shows.
  SetAnim(CAT_ENEMY, 3, 0, 20, 40, 7);
  SetAnim(CAT_BOSS, 2, 0, 40, 80, 3000);
  SpawnObject(1, 500, 300, CAT_ENEMY, 3, 0, 0, -1, 1);
  SpawnObject(1, 900, 250, CAT_BOSS, 2, 0, 0, -1, 1);
  SpawnObject(1, 700, 300, CAT_ENEMY, 3, 0, 0, -1, 1);
  // Slot 3's enemy has hp 0 and must be left out, so the foes list ends after slot 2.
  gObjects[3].hp = 0;  // defeated: not live
  gObjects[2].hp = 2500;  // a boss spawns with 1 hp until its fill
  gObjects[2].state = 4;
  gBossSlot = 2;
  CountLiveObjects();
  std::string json = Dump();
  ExpectParts(json, {"\"foes\":[{\"slot\":1,\"category\":2,\"type\":3,\"x\":500,\"y\":300,\"hp\":7,\"state\":0},"
                     "{\"slot\":2,\"category\":3,\"type\":2,\"x\":900,\"y\":250,\"hp\":2500,\"state\":4}]",
                     "\"boss\":{\"phase\":0,\"slot\":2,\"hp\":2500,"});
}

TEST_F(StateDump, ShowsThePauseMenuConversationsFlagsAndCamera) {
  gPauseOpen = PAUSE_OPEN_TABS;
  gPauseTab = PAUSE_SYSTEM;
  gPauseSubMode = PAUSE_SYS_MONSTERS + 1;
  gPauseCursor = 1;
  gDialoguePage = 2;
  gDialogueScript.pageCount = 6;
  gHomePage = 3;
  gTipsPage = 5;
  gTipsFrame = 12;
  gSaveSlots[0].eventFlags[0] = 1;
  gSaveSlots[0].eventFlags[255] = 9;
  gSaveSlots[0].defeatCount[1] = 4;
  gCameraMinX = 0, gCameraMaxX = 2560, gCameraMinY = -40, gCameraMaxY = 720;
  gDarkness = 1;
  std::string json = Dump();
  // ",0,9]," shows flag 255 as the eventFlags array's last element; the pause tab is dumped as 4
  // and the page as 2.
  ExpectParts(json, {"\"pause\":{\"open\":1,", "\"tab\":4,\"page\":2,\"cursor\":1,", "\"bossPage\":2,\"bossPageCount\":6,",
                     "\"monologue\":{\"homePage\":3,", "\"tips\":{\"frame\":12,", "\"page\":5}",
                     "\"eventFlags\":[1,0,", ",0,9],", "\"defeatCounts\":[0,4,0,",
                     "\"cameraLimits\":{\"minX\":0,\"maxX\":2560,\"minY\":-40,\"maxY\":720}", "\"darkness\":1,"});
}

TEST_F(StateDump, ShowsTheEndingsPageAndResultsFrame) {
  gEndingState = 1;
  gEndingFrame = 70;
  gEndingPage = 2;
  gResultsFrame = 361;
  std::string json = Dump();
  // The ending globals are zeroed after the dump so later tests start with no ending running.
  gEndingState = gEndingFrame = gEndingPage = gResultsFrame = 0;
  ExpectParts(json, {"\"ending\":{\"state\":1,\"frame\":70,\"page\":2,\"resultsFrame\":361}"});
}

}  // namespace
