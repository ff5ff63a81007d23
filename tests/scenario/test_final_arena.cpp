// The last arena to the title: both final bosses won by play, the way right
// out of the arena into the ending, its three pages turned, the results
// revealed and left, the slot marked cleared and written, the ending trophy
// won, and the title's press-button screen after it.
#include "scenario/arena_scenario.h"

namespace {

using namespace arena_scenario;

TEST(FinalArenaScenario, BothFinalBossesWonLeadThroughTheEndingAndResultsToTheTitle) {
  TitleRun run;
  WriteSlotFile(run.SaveFolder(), VictorSlotWords(31));
  std::string input = WalkIntoArenaInput() + SweepInput(kFightFrom, 1340, 60, 60, 3);
  input += "1420-1520 key RIGHT\n";                        // out past the arena's right end
  input += "1600 key Z\n1630 key Z\n1660 key Z\n";          // the three pages (from ending frame 65)
  input += "2040 key Z\n";                                  // the results' prompt (from its frame 361)
  const int won = 1400, text = 1500, page1 = 1610, page2 = 1640, results = 1700, prompt = 2030, title = 2070;
  run.Start(title, input, {won, text, page1, page2, results, prompt, title});

  std::string json = run.Json(won);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "boss.phase"), 0) << json;
  EXPECT_EQ(Field(json, "liveByCategory.boss"), 0) << json;
  EXPECT_EQ(Words(json, "eventFlags")[9], 1) << "the second final boss is beaten" << json;

  struct Step {
    int frame;
    long state, page;
  };
  for (const Step& s : {Step{text, 0, 0}, Step{page1, 0, 1}, Step{page2, 0, 2}, Step{results, 1, 2}}) {
    json = run.Json(s.frame);
    EXPECT_EQ(Field(json, "scene"), 4) << json;
    EXPECT_EQ(Field(json, "ending.state"), s.state) << json;
    EXPECT_EQ(Field(json, "ending.page"), s.page) << json;
  }
  json = run.Json(prompt);
  EXPECT_GE(Field(json, "ending.resultsFrame"), 355) << json;
  EXPECT_EQ(SlotHeader(json)[kCleared], 0) << json;
  EXPECT_EQ(Words(json, "trophies")[0], 0) << json;

  json = run.Json(title);
  EXPECT_EQ(Field(json, "scene"), 0) << json;
  EXPECT_EQ(Field(json, "title.state"), 2) << "the press-button screen" << json;
  EXPECT_EQ(SlotHeader(json)[kCleared], 1) << json;
  EXPECT_EQ(Words(json, "trophies")[0], 1) << "the ending trophy" << json;
  EXPECT_EQ(Field(json, "ending.state"), 0) << json;

  std::vector<int32_t> file = ReadSlotFile(run.SaveFolder());
  ASSERT_EQ(file.size(), 8224u);
  EXPECT_EQ(file[kCleared], 1);
  EXPECT_EQ(file[kEventFlag0 + 9], 1);
  std::string trophies = core_test::ReadBytes(run.SaveFolder() / "Trophy.dat");
  ASSERT_EQ(trophies.size(), 128u);
  EXPECT_EQ(trophies[0], 1);
}

}  // namespace
