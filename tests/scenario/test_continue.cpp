// Continuing a prepared slot whose save point is in block 3.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(ContinueScenario, APreparedSlotRestartsInItsSaveBlock) {
  TitleRun run;
  // A used slot on Normal saved in block 3, entered from its left end.
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;
  words[1] = 1;
  words[2] = 80;
  words[3] = 120;
  words[6] = 3;
  words[8] = 1;
  words[11] = 14;
  words[21] = 3;
  words[22] = 0;
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;
  std::ofstream(run.SaveFolder() / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);

  // movie, press-button screen, title menu row 0, start menu (opens on
  // continue), data select slot 0.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  const int play = kSkipMovie + 22;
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
