// A slot saved in block 3 continues there, walks out of the left exit into
// block 4 (entered at its right side) and slashes a three-step combo whose
// attack boxes show in the dumps.
#include <vector>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

void WriteBlockThreeSlot(const fs::path& folder) {
  std::vector<int32_t> words = SavedSlotWords(3, 0);
  AddFightingStats(words);
  WriteSlotFile(folder, words);
}

TEST(ComboScenario, APreparedSlotCrossesIntoBlockFourAndSlashesAThreeStepCombo) {
  TitleRun run;
  WriteBlockThreeSlot(run.SaveFolder());
  // movie, press-button screen, title menu, start menu (continue), slot 0.
  std::string input = ContinueFirstSlotInput();
  const int play = kContinuePlay;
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
