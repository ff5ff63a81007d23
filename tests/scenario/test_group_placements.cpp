// A group of placements in play: block 22 lists three rows sharing a group
// (the first with respawn 1) and an ungrouped flyer after them, all in the
// first view of a slot continued at the block's left end.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

struct Row {
  int x, y, type, group, respawn;
};

std::vector<Row> ReadPlacements(int block) {
  char name[64];
  std::snprintf(name, sizeof name, "/img/script_block/Block%02dEne.csv", block);
  std::ifstream in(kContent + name);
  std::vector<Row> rows;
  std::string line;
  for (int n = 0; std::getline(in, line); ++n) {
    int f[9];
    if (n >= 3 && std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                              &f[7], &f[8]) == 9)
      rows.push_back({f[0], f[1], f[2], f[5], f[6]});
  }
  return rows;
}

struct Foe {
  int slot, type;
  double x, y;
};

std::vector<Foe> Foes(const std::string& json) {
  static const std::regex entry(
      "\\{\"slot\":([0-9]+),\"category\":2,\"type\":([0-9]+),\"x\":([-0-9.e+]+),\"y\":([-0-9.e+]+),");
  std::vector<Foe> foes;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it)
    foes.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return foes;
}

// The demo's monsters have 64 px boxes; a placement is the box's top-left
// corner and the dump gives the centre.
constexpr int kHalfBox = 32;

// The slot of the foe standing where the row spawns it, or -1.
int SlotAtRow(const std::vector<Foe>& foes, const Row& r) {
  for (const Foe& f : foes)
    if (f.type == r.type && std::abs(f.x - (r.x + kHalfBox)) < 0.5 && std::abs(f.y - (r.y + kHalfBox)) <= 8) return f.slot;
  return -1;
}

// Foes of a type about the group: monsters of the same types stand further
// on in the block (from x 2956), and spawn from the ring as the walk nears.
int CountType(const std::vector<Foe>& foes, int type) {
  int n = 0;
  for (const Foe& f : foes) n += f.type == type && f.x < 2500;
  return n;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> frames;
  for (int f = from; f <= to; ++f) frames.push_back(f);
  return frames;
}

TEST(GroupScenario, MembersSpawnTogetherAndComeBackWhenTheRespawningMemberReentersTheRing) {
  const int block = 22;
  std::vector<Row> rows = ReadPlacements(block);
  std::vector<size_t> group;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].group != 0) group.push_back(i);
  ASSERT_EQ(group.size(), 3u);
  ASSERT_EQ(group.back() + 2, rows.size()) << "an ungrouped row follows the group";
  const Row& first = rows[group[0]];
  const Row& flyer = rows.back();
  ASSERT_EQ(first.respawn, 1);
  ASSERT_EQ(flyer.group, 0);
  for (size_t k = 1; k < 3; ++k) ASSERT_EQ(rows[group[k]].respawn, 0);

  TitleRun run;
  std::vector<int32_t> words = SavedSlotWords(block, 0);
  AddFightingStats(words);
  words[2] = words[3] = 999;  // life
  words[11] = 500;            // attack: one slash fells a monster
  words[12] = 300;            // defence
  WriteSlotFile(run.SaveFolder(), words);
  // Walk up to the group, slash once, then walk right on until the first
  // member's placement lies 200 px left of the view (the monster met on the
  // way holds her up for a while).
  std::string input = ContinueFirstSlotInput();
  const int play = kContinuePlay;
  input += std::to_string(play + 8) + "-" + std::to_string(play + 110) + " key RIGHT\n";
  input += std::to_string(play + 114) + " key Z\n";
  input += std::to_string(play + 128) + "-" + std::to_string(play + 340) + " key RIGHT\n";
  std::vector<int> arrival = Range(play - 1, play + 3), slash = Range(play + 110, play + 140), back = Range(play + 200, play + 340);
  std::vector<int> dumps = arrival;
  dumps.insert(dumps.end(), slash.begin(), slash.end());
  dumps.insert(dumps.end(), back.begin(), back.end());
  run.Start(back.back(), input, dumps);

  // The first stage frame spawns what is in view; the group's members come
  // in one frame, in table order, and the group ends the scan: the flyer in
  // view listed after it waits for the ring.
  int spawned = -1;
  for (int f : arrival)
    if (spawned < 0 && !Foes(run.Json(f)).empty()) spawned = f;
  ASSERT_GE(spawned, 0);
  std::vector<Foe> foes = Foes(run.Json(spawned));
  int previous = -1;
  for (size_t i : group) {
    int slot = SlotAtRow(foes, rows[i]);
    EXPECT_GT(slot, previous) << "row " << i << " spawned after the rows before it" << run.Json(spawned);
    previous = slot;
  }
  EXPECT_EQ(CountType(foes, flyer.type), 0) << run.Json(spawned);
  EXPECT_EQ(CountType(Foes(run.Json(slash.front())), flyer.type), 0) << "still in view, never in the ring";

  // One slash fells the respawning member.
  int felled = -1;
  for (int f : slash)
    if (felled < 0 && CountType(Foes(run.Json(f)), first.type) == 0) felled = f;
  ASSERT_GE(felled, 0) << run.Json(slash.back());

  // It stays away while its placement is in view; the frame its placement
  // enters the ring behind the heroine, the whole group spawns again (the
  // members still alive once more), and the flyer only in the next frame.
  int again = -1;
  for (int f : back)
    if (again < 0 && CountType(Foes(run.Json(f)), first.type) > 0) again = f;
  ASSERT_GT(again, back.front() + 1) << run.Json(back.front());
  std::string before = run.Json(again - 1), now = run.Json(again);
  // A frame's scan sees the camera the frame before left.
  EXPECT_GT(first.x - Field(run.Json(again - 2), "cameraX"), -200) << run.Json(again - 2);
  EXPECT_LE(first.x - Field(before, "cameraX"), -200) << before;
  std::vector<Foe> was = Foes(before), is = Foes(now);
  int alive = 0;
  previous = -1;
  for (size_t i : group) {
    alive += CountType(was, rows[i].type);
    EXPECT_EQ(CountType(is, rows[i].type), CountType(was, rows[i].type) + 1) << now;
    int slot = SlotAtRow(is, rows[i]);
    EXPECT_GT(slot, previous) << "row " << i << now;
    previous = slot;
  }
  EXPECT_GE(alive, 1) << "a member still alive comes once more" << before;
  EXPECT_EQ(CountType(is, flyer.type), 0) << now;
  EXPECT_GE(SlotAtRow(Foes(run.Json(again + 1)), flyer), 0) << run.Json(again + 1);
}

}  // namespace
