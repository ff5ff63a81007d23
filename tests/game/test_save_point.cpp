// The save point: when a touch saves and heals, what a save stores and
// writes, the saved label, and a write that fails.
#include <cstring>
#include <filesystem>

#include "core_fixture.h"
#include "fx_skills_fixture.h"
#include "stage/stage.h"

using namespace fx_test;
namespace fs = std::filesystem;

namespace {

constexpr float kPointX = kPlayerX + 100;  // beyond the heroine's reach

class SavePoint : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCombatWorld();
    std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data_.path().c_str());
    InitSavePaths();
    fs::create_directories(SaveDir());
    GfxDebugClear();
    gSaveNotice = 0;
    gHealActive = 0;
    gHealRemaining = 0;
    gFramesSinceSave = 0;
    gBlock = 13;
    CurrentSlot().life = 300;
    CurrentSlot().maxLife = 1000;
    point_ = SpawnFx(FX_SAVE_POINT, 0, kPointX, kPlayerY);
  }
  fs::path SaveDir() const { return data_.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }
  fs::path SlotFile() const { return SaveDir() / "SaveData00.dat"; }

  // One tick of the base and of the heroine's age.
  void Tick() {
    Age(point_);
    gObjects[0].stateTimer += 1;
  }
  void StepOnto() {
    GameObject& p = gObjects[0];
    p.left = kPointX - 20;
    p.right = kPointX + 20;
  }
  void StepOff() {
    GameObject& p = gObjects[0];
    p.left = kPlayerX - 20;
    p.right = kPlayerX + 20;
  }
  bool Saved() {
    bool saved = gSaveNotice == 1;
    gSaveNotice = 0;
    return saved;
  }

  core_test::TempDir data_;
  int32_t point_ = -1;
};

TEST_F(SavePoint, FirstTouchSavesTheBlockAndSideAndHeals) {
  StepOnto();
  gFramesSinceSave = 3;  // another save point saved a moment ago
  Tick();                // age 0: no touch line yet
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(fs::exists(SlotFile()));
  Tick();  // age 1: set up, then the touch saves at once
  EXPECT_EQ(gObjects[point_].anim, 109);
  EXPECT_FLOAT_EQ(gObjects[point_].top, kPlayerY - 40);
  EXPECT_FLOAT_EQ(gObjects[point_].bottom, kPlayerY + 40);
  EXPECT_EQ(CountKind(FX_SAVE_POINT, 1), 1);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(gFramesSinceSave, 0);
  EXPECT_EQ(CurrentSlot().saveBlock, 13);
  EXPECT_EQ(CurrentSlot().saveEntrySide, 1);
  ASSERT_TRUE(fs::exists(SlotFile()));
  SaveSlot file;
  std::string bytes = core_test::ReadBytes(SlotFile());
  ASSERT_EQ(bytes.size(), sizeof file);
  std::memcpy(&file, bytes.data(), sizeof file);
  EXPECT_EQ(file.saveBlock, 13);
  EXPECT_EQ(file.saveEntrySide, 1);
  EXPECT_EQ(CountKind(FX_RISING_ON_PLAYER), 1);
  int32_t flash = FindKind(FX_BOSS_ATK_103);
  ASSERT_GE(flash, 0);
  EXPECT_EQ(gObjects[flash].param2, 1);
  EXPECT_FLOAT_EQ(gObjects[flash].posY, kPlayerY - 20);
  EXPECT_EQ(gHealActive, 1);
  EXPECT_EQ(gHealRemaining, 700);
}

TEST_F(SavePoint, TheTownStreetRestartsFromTheLeft) {
  gBlock = 0;
  StepOnto();
  Tick();
  Tick();
  EXPECT_TRUE(Saved());
  EXPECT_EQ(CurrentSlot().saveBlock, 0);
  EXPECT_EQ(CurrentSlot().saveEntrySide, 0);
}

TEST_F(SavePoint, StandingStillSavesOnceWalkingSavesEveryInterval) {
  StepOnto();
  gObjects[0].stateTimer = 0;
  Tick();
  Tick();
  EXPECT_TRUE(Saved());
  // Standing: her state grows old and nothing more is saved.
  for (int i = 0; i < 400; ++i) {
    Tick();
    ASSERT_FALSE(Saved()) << i;
  }
  // Walking: saved again once 180 frames have passed since the last save.
  gObjects[0].anim = 4;
  Tick();
  EXPECT_TRUE(Saved());
  for (int i = 1; i < SAVE_POINT_INTERVAL; ++i) {
    Tick();
    ASSERT_FALSE(Saved()) << i;
  }
  Tick();
  EXPECT_TRUE(Saved());
  // A fresh state (a jump, a slash) saves too once the interval has passed.
  gObjects[0].anim = 0;
  for (int i = 0; i < SAVE_POINT_INTERVAL; ++i) Tick();
  EXPECT_FALSE(Saved());
  gObjects[0].stateTimer = 10;
  Tick();
  EXPECT_TRUE(Saved());
}

TEST_F(SavePoint, TwoSavePointsCountTwoFramesATick) {
  int32_t second = SpawnFx(FX_SAVE_POINT, 0, kPointX + 400, kPlayerY);
  for (int i = 0; i < 2; ++i) {
    Age(point_);
    Age(second);
  }
  EXPECT_EQ(gFramesSinceSave, SAVE_POINT_INTERVAL);  // the second one set up last
  for (int i = 0; i < 10; ++i) {
    Age(point_);
    Age(second);
  }
  EXPECT_EQ(gFramesSinceSave, SAVE_POINT_INTERVAL + 20);
}

TEST_F(SavePoint, HealsByDifficultyAndBlock) {
  struct Row {
    int32_t difficulty, block;
    bool heals;
  };
  const Row table[] = {
      {DIFF_EASY, 13, true}, {DIFF_HARD, 13, true}, {DIFF_LUNATIC, 13, false}, {DIFF_LUNATIC, 0, true},
  };
  for (const Row& row : table) {
    SetUp();
    CurrentSlot().difficulty = row.difficulty;
    gBlock = row.block;
    StepOnto();
    Tick();
    Tick();
    EXPECT_TRUE(Saved()) << row.difficulty << " " << row.block;
    EXPECT_EQ(gHealActive, row.heals ? 1 : 0) << row.difficulty << " " << row.block;
    EXPECT_EQ(gHealRemaining, row.heals ? 700 : 0);
  }
}

TEST_F(SavePoint, ARunningHealIsNeitherRestartedNorToppedUp) {
  gHealActive = 1;
  gHealRemaining = 120;  // the release heal
  StepOnto();
  Tick();
  Tick();
  EXPECT_TRUE(Saved());
  EXPECT_EQ(gHealRemaining, 120);
  // At full life a touch starts a heal with nothing to give; the stage ends
  // it on its next frame and a later touch after damage heals again.
  gHealActive = 0;
  gHealRemaining = 0;
  CurrentSlot().life = 1000;
  Tick();
  EXPECT_EQ(gHealActive, 1);
  EXPECT_EQ(gHealRemaining, 0);
  gObjects[0].hp = 1000;
  UpdateHealOverTime();
  EXPECT_EQ(gHealActive, 0);
  CurrentSlot().life = 900;
  Tick();
  EXPECT_EQ(gHealActive, 1);
  EXPECT_EQ(gHealRemaining, 100);
}

TEST_F(SavePoint, TheTouchLineIsZeroWideAndNeedsALivingHeroine) {
  struct Row {
    float left, right;
    int32_t hp;
    bool touches;
  };
  const Row table[] = {
      {kPointX - 40, kPointX - 0.5f, 1000, false},
      {kPointX - 40, kPointX, 1000, true},
      {kPointX, kPointX + 40, 1000, true},
      {kPointX + 0.5f, kPointX + 40, 1000, false},
      {kPointX - 20, kPointX + 20, 0, false},
  };
  for (const Row& row : table) {
    SetUp();
    gObjects[0].left = row.left;
    gObjects[0].right = row.right;
    gObjects[0].hp = row.hp;
    Tick();
    Tick();
    EXPECT_EQ(Saved(), row.touches) << row.left << " " << row.right << " " << row.hp;
    EXPECT_EQ(gHealActive == 1, row.touches);
  }
}

TEST_F(SavePoint, AFailedWriteShowsNoSuccessAndTriesAgainLater) {
  fs::remove_all(SaveDir());
  gObjects[0].anim = 4;  // walking about on it
  StepOnto();
  Tick();
  Tick();
  EXPECT_FALSE(Saved());
  EXPECT_EQ(CountKind(FX_RISING_ON_PLAYER), 0);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_103), 0);  // no burst either
  EXPECT_EQ(std::string(GfxDebugText()), "セーブに失敗しています。詳しくはReadMeをご覧下さい\n");
  // The restart point is kept in memory for the next write.
  EXPECT_EQ(CurrentSlot().saveBlock, 13);
  EXPECT_EQ(gFramesSinceSave, 0);
  EXPECT_EQ(gHealActive, 1);
  // It does not retry every frame; once the folder is back, the next due
  // touch saves.
  fs::create_directories(SaveDir());
  for (int i = 1; i < SAVE_POINT_INTERVAL; ++i) Tick();
  EXPECT_FALSE(fs::exists(SlotFile()));
  Tick();
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(fs::exists(SlotFile()));
  EXPECT_EQ(CountKind(FX_BOSS_ATK_103), 1);
}

TEST_F(SavePoint, GlowRidesOnTheBobbingBaseAndSparklesRise) {
  Tick();
  Tick();
  int32_t glow = SlotsOf(FX_SAVE_POINT, 1)[0];
  EXPECT_EQ(gObjects[glow].owner, point_);
  gObjects[point_].posY = kPlayerY + 7;
  Age(glow);
  EXPECT_FLOAT_EQ(gObjects[glow].posY, kPlayerY + 7);
  EXPECT_EQ(gObjects[glow].anim, 109);
  EXPECT_EQ(gObjects[glow].layer, -1);
  EXPECT_EQ(gObjects[glow].blendMode, BLEND_ADD);
  EXPECT_EQ(gObjects[glow].alpha, 64);  // age 0: sin 0
  // The base bobs with the sine of its age.
  EXPECT_EQ(gObjects[point_].layer, -1);
  EXPECT_FLOAT_EQ(gObjects[point_].velY, -0.2f * gSinTable[1]);
  // Sparkles: mode 2 on ages 0 and 30, mode 3 on age 15.
  EXPECT_EQ(CountKind(FX_SAVE_POINT, 2), 1);
  while (gObjects[point_].stateTimer <= 30) Tick();
  EXPECT_EQ(CountKind(FX_SAVE_POINT, 2), 2);
  EXPECT_EQ(CountKind(FX_SAVE_POINT, 3), 1);
  int32_t sparkle = SlotsOf(FX_SAVE_POINT, 2)[0];
  EXPECT_GE(gObjects[sparkle].posX, kPointX - 30);
  EXPECT_LE(gObjects[sparkle].posX, kPointX + 30);
  gObjects[sparkle].stateTimer = 0;
  EXPECT_EQ(AgeOfRemoval(sparkle), 299);
}

TEST_F(SavePoint, SavedLabelPopsUpOverHerRisesAndFades) {
  int32_t s = SpawnFx(FX_RISING_ON_PLAYER, 0, kPlayerX, kPlayerY - 100);
  GameObject& o = gObjects[s];
  for (int age = 0; age < 5; ++age) Age(s);
  EXPECT_EQ(o.alpha, 5 * 32);
  EXPECT_NEAR(o.scale, 1.0, 1e-9);
  EXPECT_FLOAT_EQ(o.posY, gObjects[0].top - 50);
  gObjects[0].posX += 30;  // it follows her sideways
  gObjects[0].top -= 10;
  for (int age = 5; age < 65; ++age) Age(s);
  EXPECT_EQ(o.alpha, 255);
  EXPECT_FLOAT_EQ(o.posX, kPlayerX + 30);
  EXPECT_FLOAT_EQ(o.posY, gObjects[0].top - 50);
  Age(s);
  EXPECT_EQ(o.alpha, 247);
  EXPECT_FLOAT_EQ(o.velY, -1.0f);
  o.stateTimer = 65;
  EXPECT_EQ(AgeOfRemoval(s), 121);
}

}  // namespace
