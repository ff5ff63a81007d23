// A decide pressed in the same frame as down on the data select acts on the
// slot under the cursor, and play then saves into that slot's file alone.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

constexpr int kSlots = 10;

std::string SlotFileName(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "SaveData%02d.dat", slot);
  return name;
}

std::string Bytes(const std::vector<int32_t>& words) {
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

TEST(DataSelectScenario, ADecideWithDownActsOnTheDecidedSlot) {
  // Slot 0 and its neighbour: empty for a new game, used (saved in block 3,
  // at its left end) for the overwrite question and for continue.
  struct Row {
    const char* what;
    bool used;
    std::string presses;  // after the movie and the press-button screen
    int decide;           // frame of the data select's decide with down
    int walk;             // first frame of the walk to the save point
  };
  const int s = kSkipMovie;
  auto key = [](int frame, const char* name) { return std::to_string(frame) + " key " + name + "\n"; };
  // A new game: start menu, data select, Normal, five pages of the wake-up
  // monologue at home, then the street's save point lies to the right.
  auto newGame = [&](int difficulty) {
    std::string p;
    for (int f = difficulty + 62; f <= difficulty + 70; f += 2) p += key(f, "Z");
    return key(difficulty, "Z") + p;
  };
  const Row rows[] = {
      {"new game on an empty slot", false, key(s + 10, "Z") + key(s + 15, "Z") + newGame(s + 25), s + 20, s + 107},
      {"yes on a used slot", true,
       key(s + 10, "Z") + key(s + 12, "UP") + key(s + 15, "Z") + key(s + 20, "Z") + key(s + 22, "LEFT") +
           newGame(s + 30),
       s + 25, s + 112},
      {"continue", true, key(s + 10, "Z") + key(s + 15, "Z"), s + 20, s + 30},
  };
  for (const Row& row : rows) {
    TitleRun run;
    std::vector<std::string> before;
    for (int slot = 0; slot < kSlots; ++slot) {
      std::vector<int32_t> words = SavedSlotWords(3, 0);
      AddFightingStats(words);
      words[0] = row.used && slot < 2 ? 1 : 0;
      words[9] = 1000 + slot;  // Syega held tells the slots apart
      before.push_back(Bytes(words));
      std::ofstream(run.SaveFolder() / SlotFileName(slot), std::ios::binary) << before.back();
    }
    std::string input = key(s, "Z") + key(s + 5, "Z") + row.presses + key(row.decide, "Z") +
                        key(row.decide, "DOWN") + std::to_string(row.walk) + "-" + std::to_string(row.walk + 90) +
                        " key RIGHT\n";
    run.Start(row.walk + 100, input, {row.decide + 2, row.walk + 100});

    std::string next = run.Json(row.decide + 2);
    EXPECT_EQ(Field(next, "currentSlot"), 0) << row.what << "\n" << next;
    std::string end = run.Json(row.walk + 100);
    EXPECT_EQ(Field(end, "scene"), 1) << row.what << "\n" << end;
    EXPECT_EQ(Field(end, "currentSlot"), 0) << row.what;
    for (int slot = 0; slot < kSlots; ++slot) {
      std::string after = core_test::ReadBytes(run.SaveFolder() / SlotFileName(slot));
      if (slot == 0) {
        EXPECT_TRUE(after != before[0]) << row.what << ": the save point wrote the decided slot";
      } else {
        EXPECT_TRUE(after == before[slot]) << row.what << ": slot " << slot;
      }
    }
  }
}

}  // namespace
