// Each of the seven arenas won by play: a slot saved at the right end of the
// save block beside the arena walks in, skips the talk, sweeps the arena with
// slashes until the boss falls (both bosses in the last arena), collects the
// payout, and saves through the end of a sword-release heal; the slot file
// then holds the arena's story flag.
#include <algorithm>
#include <ostream>

#include "scenario/arena_scenario.h"

namespace {

using namespace arena_scenario;

struct ArenaRow {
  int saveBlock, arena, flag;
  int syega;                 // the Syega its treasure hands back, 0 = none
  int bosses;                // fights in the arena
  int first, walk, slashes;  // the sweep
  int sweepEnd;              // the last frame of the sweep, some way past the win
};

// The sweeps suit each boss's first moves under the runner's default seed.
const ArenaRow kArenas[] = {
    {3, 5, 0, 0, 1, 90, 60, 4, 1100},
    {22, 11, 1, 2, 1, 60, 60, 3, 1100},
    {13, 6, 2, 0, 1, 60, 60, 3, 1100},
    {17, 8, 3, 3, 1, 60, 60, 3, 1260},
    {24, 9, 4, 0, 1, 90, 60, 4, 1100},
    {27, 10, 5, 4, 1, 60, 60, 3, 1100},
    // Past the last win the way right leads out to the ending: the sweep
    // stops soon after it.
    {31, 21, 9, 0, 2, 60, 60, 3, 1340},
};

void PrintTo(const ArenaRow& row, std::ostream* out) { *out << "arena " << row.arena; }

class ArenaVictory : public testing::TestWithParam<ArenaRow> {};

TEST_P(ArenaVictory, WalkingInSkippingTheTalkAndSlashingWinsThePayoutAndTheFlag) {
  const ArenaRow& row = GetParam();
  TitleRun run;
  WriteSlotFile(run.SaveFolder(), VictorSlotWords(row.saveBlock));
  const int release = row.sweepEnd + 100, end = release + 80, shot = kFightFrom + 30;
  std::string input = WalkIntoArenaInput() + SweepInput(kFightFrom, row.sweepEnd, row.first, row.walk, row.slashes);
  input += std::to_string(release) + " key C\n";
  std::vector<int> dumps = FramesEvery(kFightFrom, end, 20);
  dumps.push_back(kTalkFrame);
  dumps.push_back(shot);
  std::sort(dumps.begin(), dumps.end());
  run.Start(end, input, dumps, {shot});

  std::string talk = run.Json(kTalkFrame);
  EXPECT_EQ(Field(talk, "scene"), 3) << talk;
  EXPECT_EQ(Field(talk, "stage.block"), row.arena) << talk;
  EXPECT_EQ(Field(talk, "boss.phase"), 1) << talk;

  // The fights (a run of the fight phase each) and the frame from which no
  // boss is left.
  int fights = 0, won = -1;
  long lastPhase = -1;
  for (int f = kFightFrom; f <= end; f += 20) {
    std::string json = run.Json(f);
    long phase = Field(json, "boss.phase");
    if (phase == 3 && lastPhase != 3) ++fights;
    lastPhase = phase;
    bool bossLeft = phase != 0 || Field(json, "liveByCategory.boss") != 0;
    if (bossLeft) won = -1;
    if (!bossLeft && won < 0) won = f;
  }
  EXPECT_EQ(fights, row.bosses);
  ASSERT_GT(won, 0) << "no victory by frame " << end;
  ASSERT_LT(won, release) << "won after the sweep";
  std::string after = run.Json(release - 20);
  EXPECT_EQ(Field(after, "scene"), 1) << after;
  EXPECT_EQ(Field(after, "stage.block"), row.arena) << after;
  std::vector<long> header = SlotHeader(after);
  ASSERT_EQ(header.size(), 32u) << after;
  EXPECT_GT(header[kSyega], 0) << "the Syega drops were collected" << after;
  EXPECT_EQ(header[kSyegaGained], header[kSyega]) << after;
  std::vector<long> flags = Words(after, "eventFlags");
  ASSERT_EQ(flags.size(), 256u) << after;
  EXPECT_EQ(flags[row.flag], 1) << "the story flag" << after;
  EXPECT_EQ(Words(run.Json(kFightFrom), "eventFlags")[row.flag], 0);

  // The release heal's end wrote the slot: the flag, no other arena's, and
  // the Syega of the treasure.
  std::vector<int32_t> file = ReadSlotFile(run.SaveFolder());
  ASSERT_EQ(file.size(), 8224u);
  for (const ArenaRow& other : kArenas) {
    EXPECT_EQ(file[kEventFlag0 + other.flag], other.flag == row.flag ? 1 : 0) << "flag " << other.flag;
  }
  EXPECT_GT(file[kSyega], 0);
  if (row.syega != 0) {
    EXPECT_GE(file[SlotWord(0, row.syega)], 0) << "Syega " << row.syega << " owned";
  }

  // In the middle of the fight both fighters show in their own colours at
  // their dumped places: the arena's backdrop leaves them visible.
  std::string mid = run.Json(shot);
  ASSERT_EQ(Field(mid, "boss.phase"), 3) << mid;
  Picture picture = ReadPicture(run.Shot(shot));
  ASSERT_EQ(picture.width, 1280);
  int camX = static_cast<int>(Field(mid, "cameraX")), camY = static_cast<int>(Field(mid, "cameraY"));
  int heroX = static_cast<int>(Field(mid, "player.posX")) - camX;
  int heroY = static_cast<int>(Field(mid, "player.posY")) - camY;
  int bossX = static_cast<int>(Field(mid, "boss.posX")) - camX;
  int bossY = static_cast<int>(BossY(mid)) - camY;
  EXPECT_GT(picture.Count(heroX - 30, heroY - 30, heroX + 30, heroY + 30, HeroinePixel), 300)
      << "the heroine at (" << heroX << ", " << heroY << ")";
  EXPECT_GT(picture.Count(bossX - 30, bossY - 30, bossX + 30, bossY + 30, BossPixel), 300)
      << "the boss at (" << bossX << ", " << bossY << ")";
}

INSTANTIATE_TEST_SUITE_P(SevenArenas, ArenaVictory, testing::ValuesIn(kArenas),
                         [](const testing::TestParamInfo<ArenaRow>& info) {
                           return "Block" + std::to_string(info.param.arena);
                         });

}  // namespace
