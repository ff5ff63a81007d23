// The scripted stage sequences: the grab's 25 blows under the zoom, the
// barrage's shots about the heroine, the finisher's blades, zoom and cut-in
// band, and the arena backdrop's counter, pauses and spawns.
#include "frontend_fixture.h"
#include "test_boss_fixture.h"

using namespace boss_test;

namespace {

// Each test starts from a reset boss world with the heroine's slot life and object 0's hp both at
// 1000, so damage taken can be read as 1000 minus hp.
class Sequences : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ResetBossWorld();
    CurrentSlot().life = CurrentSlot().maxLife = 1000;
    gObjects[0].hp = 1000;
  }
};

}  // namespace

TEST_F(Sequences, GrabStrikesTwentyFiveTimesUnderTheZoom) {
  PlaceBoss(BOSS_MOUNTAIN_DWELLER);
  gGrabSequence = 1;
  int32_t frames = 0;
  float zoomAt35 = 0;
  // The loop runs until gGrabSequence drops below 1; the 400-frame cap turns a sequence that never
  // ends into a failed frame count instead of a hang.
  while (gGrabSequence >= 1 && frames < 400) {
    RunBossGrabSequence();
    ++frames;
    if (frames == 35) zoomAt35 = gZoom;
    // Frame 100 lies inside the grab: the world is frozen, the boss is hidden at alpha 0 and the
    // pause command is locked at 2.
    if (frames == 100) {
      EXPECT_EQ(gFreeze, 1);
      EXPECT_EQ(gObjects[kBossSlot].alpha, 0);
      EXPECT_EQ(gCommandLock[LOCK_PAUSE], 2);
    }
  }
  // The grab lasts 245 frames; by then zoom, freeze and the boss's alpha must all be back to
  // normal.
  EXPECT_EQ(frames, 245);
  EXPECT_FLOAT_EQ(zoomAt35, 2.0f);
  EXPECT_EQ(gZoom, 1.0f);
  EXPECT_EQ(gFreeze, 0);
  EXPECT_EQ(gObjects[kBossSlot].alpha, 255);
  EXPECT_EQ(CountKind(FX_IMPACT_FLASH, 100), 25);
  // Each blow takes 1 to 16 life.
  int32_t lost = 1000 - gObjects[0].hp;
  // Twenty-five blows of 1 to 16 each put the loss between 25 and 400.
  EXPECT_GE(lost, 25);
  EXPECT_LE(lost, 25 * 16);
}

TEST_F(Sequences, BarrageShotsCloseInOnTheHeroineAndKeepMovingWhileFrozen) {
  GameObject& b = PlaceBoss(BOSS_FINAL_PHASE2);
  // Gravity starts at 0 here so that the 1.0 checked at the end shows the sequence itself restored
  // it.
  b.gravity = 0;
  GameObject& p = gObjects[0];
  gBarrageSequence = 1;
  int32_t frames = 0;
  while (gBarrageSequence >= 1 && frames < 400) {
    // Moving her 100 px just before frame 10 means a shot at her x proves it aims at where she is
    // then, not where she started.
    if (frames == 9) p.posX += 100;  // she has moved by the first shot
    RunBossBarrageSequence();
    ++frames;
    if (frames == 10) {
      int32_t s = FindKind(FX_BOSS_SHOT_UP);
      ASSERT_GE(s, 0);
      EXPECT_FLOAT_EQ(gObjects[s].posX, p.posX);
      EXPECT_FLOAT_EQ(gObjects[s].posY, p.posY + 150);
      // freezeExempt 1 lets the shot keep moving while gFreeze holds everything else.
      EXPECT_EQ(gObjects[s].freezeExempt, 1);
      EXPECT_EQ(gCommandLock[LOCK_WALK_LEFT], 2);
    }
  }
  EXPECT_EQ(frames, 212);
  EXPECT_EQ(CountKind(FX_BOSS_SHOT_UP) + CountKind(FX_BOSS_SHOT_SIDE) + CountKind(FX_BOSS_SHOT_DOWN), 10);
  EXPECT_EQ(CountKind(FX_BOSS_SHOT_SIDE, 1), 1);
  EXPECT_EQ(b.gravity, 1.0f);
  EXPECT_EQ(gZoom, 1.0f);
  EXPECT_EQ(gFreeze, 0);
}

TEST_F(Sequences, FinisherSendsBladesZoomsAndPlaysTheCutIn) {
  GameObject& p = gObjects[0];
  // Facing starts at 1 so both the flip to 0 on frame 1 and the return to 1 at the end can be
  // seen.
  p.facing = 1;
  gFinisherSequence = 1;
  // The cut-in is a solid red image; all other cut-in images are -1.
  gExtraAnimeCommon[0] = Solid(32, 32, 0xFF0000);
  gExtraAnimeCommon[1] = -1;
  for (int32_t& image : gExtraAnimeImages) image = -1;
  int32_t frames = 0;
  while (gFinisherSequence > 0 && frames < 400) {
    // Clearing to green at frame 30 means that at frame 31 only the cut-in band at y 180..400
    // turns red; y 100 and y 500 stay green.
    if (frames == 30) Clear(0x00FF00);
    RunReleaseFinisher();
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(p.facing, 0);
      EXPECT_EQ(gCommandLock[LOCK_ATTACK], 9999);
      EXPECT_EQ(gFreeze, 1);
    }
    if (frames == 31) {
      // Step 20: the band 180..400 shows the cut-in, the rest the stage.
      EXPECT_EQ(At(640, 300), 0xFF0000u);
      EXPECT_EQ(At(640, 100), 0x00FF00u);
      EXPECT_EQ(At(640, 500), 0x00FF00u);
    }
    if (frames == 60) { EXPECT_FLOAT_EQ(gZoom, 1.1f); }
    if (frames == 61) { EXPECT_EQ(gZoom, 1.0f); }
  }
  EXPECT_EQ(frames, 180);
  EXPECT_EQ(CountKind(FX_RELEASE_FINISHER), 36);
  std::vector<int32_t> directions;
  // Blades are gathered in slot order, so their directions 0, 10, ..., 350 must also have been
  // spawned in that order.
  for (const GameObject& o : gObjects) {
    if (o.hp > 0 && o.type == FX_RELEASE_FINISHER && o.category == CAT_EFFECT) {
      EXPECT_EQ(o.param2, 10);
      directions.push_back(o.param);
    }
  }
  ASSERT_EQ(directions.size(), 36u);
  for (int32_t i = 0; i < 36; ++i) EXPECT_EQ(directions[i], 10 * i);
  EXPECT_EQ(gCutInPicture, 7);
  EXPECT_EQ(p.facing, 1);
  EXPECT_EQ(gFreeze, 0);
  EXPECT_EQ(gCommandLock[LOCK_ATTACK], 0);
  EXPECT_EQ(gFinisherFrame, 0);
}

// The counter is set to 77 first so that stage frame 1 visibly resets it to 1. The pause menu and
// then the freeze each keep it at 30 and spawn no B columns; only with both cleared does it step
// to 31.
TEST_F(Sequences, BackdropCounterHoldsWhilePausedOrFrozenAndSpawnsNothing) {
  gBlock = 8;
  gStageFrame = 1;
  gBackdropFrame = 77;
  DrawBossBackdrop();  // stage frame 1 starts it afresh
  EXPECT_EQ(gBackdropFrame, 1);
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMNS_A), 2);
  gStageFrame = 2;
  gBackdropFrame = 30;
  gPauseOpen = 1;
  DrawBossBackdrop();
  EXPECT_EQ(gBackdropFrame, 30);
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMNS_B), 0);
  gPauseOpen = 0;
  SetFreeze(1);
  DrawBossBackdrop();
  EXPECT_EQ(gBackdropFrame, 30);
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMNS_B), 0);
  SetFreeze(0);
  DrawBossBackdrop();
  EXPECT_EQ(gBackdropFrame, 31);
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMNS_B, 1), 1);
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMNS_B, 0), 1);

  // Outside the arenas nothing is drawn and the counter stays.
  gBlock = 3;
  DrawBossBackdrop();
  EXPECT_EQ(gBackdropFrame, 31);
}

TEST_F(Sequences, BackdropOrnamentShinesWhereTheyStand) {
  gBlock = 6;
  gStageFrame = 5;
  gBackdropFrame = 60;
  DrawBossBackdrop();
  std::vector<float> xs;
  for (const GameObject& o : gObjects) {
    // Positions are taken relative to the camera and in slot order, so the expected list is both
    // screen x and spawn order.
    if (o.hp > 0 && o.type == FX_SHINE && o.category == CAT_EFFECT) xs.push_back(o.posX - gCameraX);
  }
  // The last of the four stands 60 px right of its ornament.
  EXPECT_EQ(xs, (std::vector<float>{273, 548, 794, 1097}));
}
