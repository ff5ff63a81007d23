// Continuing a prepared slot whose save point is in block 3.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(ContinueScenario, APreparedSlotRestartsInItsSaveBlock) {
  TitleRun run;
  // A used slot on Normal saved in block 3, entered from its left end.
  WriteSlotFile(run.SaveFolder(), SavedSlotWords(3, 0));
  std::string input = ContinueFirstSlotInput();
  const int play = kContinuePlay;
  run.Start(play + 10, input, {kSkipMovie + 12, play + 10});

  std::string menu = run.Json(kSkipMovie + 12);
  EXPECT_EQ(Field(menu, "title.state"), 4) << menu;
  EXPECT_EQ(Field(menu, "startMenu.cursor"), 1) << menu;

  std::string json = run.Json(play + 10);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "stage.block"), 3) << json;
  EXPECT_EQ(Field(json, "stage.region"), 1) << json;
  EXPECT_EQ(Field(json, "stage.showAreaBanner"), 1) << json;
  std::vector<long> header = SlotHeader(json);
  ASSERT_EQ(header.size(), 32u) << json;
  EXPECT_EQ(header[0], 1);
  EXPECT_EQ(header[2], 80);
  EXPECT_EQ(header[21], 3);
}

}  // namespace
