// A slot saved in block 3 continues there, walks out of the left exit into
// block 4 (entered at its right side) and slashes a three-step combo whose
// attack boxes show in the dumps.
#include <vector>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

void WriteBlockThreeSlot(const fs::path& folder) {
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;    // in use
  words[1] = 1;    // Normal
  words[2] = 80;   // life
  words[3] = 120;  // maximum life
  words[6] = 3;    // react units
  words[8] = 1;    // trace bars
  words[11] = 14;  // attack
  words[12] = 16;  // defence
  words[13] = 15;  // speed
  words[21] = 3;   // save block
  words[22] = 0;   // entered from its left end
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;  // no Syega level
  const int chain[4] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    words[32 + 256 * 9 + i] = chain[i];  // combo chain
    words[32 + 256 * 11 + i] = 1;        // combo levels
  }
  std::ofstream(folder / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

TEST(ComboScenario, APreparedSlotCrossesIntoBlockFourAndSlashesAThreeStepCombo) {
  TitleRun run;
  WriteBlockThreeSlot(run.SaveFolder());
  // movie, press-button screen, title menu, start menu (continue), slot 0.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  const int play = kSkipMovie + 22;
  input += std::to_string(play + 8) + "-" + std::to_string(play + 58) + " key LEFT\n";
  const int presses[3] = {play + 78, play + 93, play + 108};
  std::vector<int> dumps = {play + 5, play + 70};
  for (int p : presses) {
    input += std::to_string(p) + " key Z\n";
    dumps.push_back(p + 3);
  }
  run.Start(presses[2] + 10, input, dumps);

  std::string start = run.Json(play + 5);
  EXPECT_EQ(Field(start, "stage.block"), 3) << start;

  std::string entered = run.Json(play + 70);
  EXPECT_EQ(Field(entered, "scene"), 1) << entered;
  EXPECT_EQ(Field(entered, "block"), 4) << entered;
  EXPECT_EQ(Field(entered, "entrySide"), 1) << entered;

  // Slash 1, slash 2, slash 1; each sprite carries its box, one unit each.
  const int states[3] = {4, 5, 4};
  for (int i = 0; i < 3; ++i) {
    std::string json = run.Json(presses[i] + 3);
    SCOPED_TRACE(i);
    EXPECT_EQ(Field(json, "player.state"), states[i]) << json;
    EXPECT_EQ(Field(json, "combat.comboStep"), i + 1) << json;
    EXPECT_EQ(Field(json, "combat.react"), 2 - i) << json;
    EXPECT_EQ(Field(json, "liveByEffectKind.7"), 1) << json;  // the player's attack box
    EXPECT_EQ(Field(json, std::string("liveByEffectKind.") + (i == 1 ? "4" : "3")), 1) << json;
  }
}

}  // namespace
