// Block viewer: the repeat of held steps, the fast step below zero, the
// mode and mark keys by row, the camera pan that leaves the cursor alone,
// the spawn at the middle of the view, and the reload of a block's tables.
#include "test_pause_fixture.h"

#include "frontend/block_viewer.h"

namespace {

// Clears the viewer's block, row, effect kind, mode and mark, and opens the block viewer, so each
// test starts at block 0 on row 0.
class BlockViewerTest : public PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    gViewerBlock = gViewerRow = gViewerEffectKind = gViewerMode = gViewerMark = 0;
    gTitleState = TITLE_BLOCK_VIEWER;
  }
  // Each pair sets how long an action has been held; every action not listed reads as released for
  // this one update.
  void Step(std::initializer_list<std::pair<int32_t, int32_t>> counters) {
    ReleaseAll();
    for (const auto& c : counters) gActionHeld[c.first] = c.second;
    UpdateBlockViewer();
  }
};

TEST_F(BlockViewerTest, HeldRightStepsAtCounts1And21ThenEveryThird) {
  // Stepping to a block reloads its table files, so the test runs inside the data directory.
  core_test::ScopedChdir in(data_.path());
  std::vector<int> stepped;
  for (int held = 1; held <= 30; ++held) {
    int before = gViewerBlock;
    Step({{ACT_RIGHT, held}});
    if (gViewerBlock != before) stepped.push_back(held);
  }
  // A press steps at once; a held key waits until count 21 and then steps every third count.
  EXPECT_EQ(stepped, (std::vector<int>{1, 21, 24, 27, 30}));
}

TEST_F(BlockViewerTest, FastStepsAndTheirLimits) {
  core_test::ScopedChdir in(data_.path());
  Step({{ACT_LEFT, 1}});
  EXPECT_EQ(gViewerBlock, 0);
  gViewerBlock = 5;
  // Holding ACT_EXTRA15 while stepping left subtracts 100, which takes block 5 to -95. A plain
  // left step at -95 or at 0 does nothing.
  Step({{ACT_LEFT, 1}, {ACT_EXTRA15, 3}});
  EXPECT_EQ(gViewerBlock, -95);
  Step({{ACT_LEFT, 1}});
  EXPECT_EQ(gViewerBlock, -95);
  Step({{ACT_RIGHT, 1}, {ACT_EXTRA15, 3}});  // no fast step upwards
  EXPECT_EQ(gViewerBlock, -94);

  Step({{ACT_DOWN, 1}});
  ASSERT_EQ(gViewerRow, 1);
  Step({{ACT_LEFT, 1}});
  EXPECT_EQ(gViewerEffectKind, 0);
  // On the effect row the fast step moves by 100 in both directions, and a plain left step at 0
  // does nothing.
  Step({{ACT_RIGHT, 1}, {ACT_EXTRA15, 2}});
  EXPECT_EQ(gViewerEffectKind, 100);
  Step({{ACT_LEFT, 1}, {ACT_EXTRA15, 2}});
  EXPECT_EQ(gViewerEffectKind, 0);
}

TEST_F(BlockViewerTest, ModeOnTheBlockRowMarkOnTheEffectRowNothingBelow) {
  const int modes[] = {1, 2, 0};
  for (int m : modes) {
    Step({{ACT_EXTRA16, 1}});
    EXPECT_EQ(gViewerMode, m);
  }
  // A count of 2 is a held key, not a new press, so the mode does not change.
  Step({{ACT_EXTRA16, 2}});
  EXPECT_EQ(gViewerMode, 0);
  Step({{ACT_DOWN, 1}});
  Step({{ACT_EXTRA16, 1}});
  EXPECT_EQ(gViewerMark, 1);
  EXPECT_EQ(gViewerMode, 0);
  Step({{ACT_DOWN, 1}});
  Step({{ACT_EXTRA16, 1}});
  EXPECT_EQ(gViewerMark, 1);
  EXPECT_EQ(gViewerMode, 0);
}

TEST_F(BlockViewerTest, PanMovesTheCameraAndDecideSpawnsInTheMovedView) {
  // Panning moves the camera while both the cursor row and the block stay unchanged, even with
  // DOWN and RIGHT held.
  Step({{ACT_EXTRA17, 5}, {ACT_RIGHT, 7}, {ACT_DOWN, 1}});
  Step({{ACT_EXTRA17, 6}, {ACT_RIGHT, 8}, {ACT_DOWN, 2}, {ACT_DECIDE, 1}});
  EXPECT_EQ(gCameraX, 20.0f);
  EXPECT_EQ(gCameraY, 20.0f);
  EXPECT_EQ(gViewerRow, 0);
  EXPECT_EQ(gViewerBlock, 0);
  gViewerEffectKind = 43;
  Step({{ACT_DECIDE, 1}});
  int found = 0;
  for (int s = 1; s < 8; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT) {
      ++found;
      // Effects spawn at the view's middle: camera (20, 20) plus (640, 360).
      EXPECT_EQ(o.posX, 660.0f);
      EXPECT_EQ(o.posY, 380.0f);
      EXPECT_EQ(o.anim, -1);
    }
  }
  EXPECT_EQ(found, 2);
  EXPECT_EQ(gObjects[2].type, 43);
}

TEST_F(BlockViewerTest, StepReloadsPiecesAndCollidersOfTheNewBlock) {
  const std::string header = "h\nh\nh\n";
  // Each file begins with three header lines; each position row is x, y and the anime value.
  data_.Write("img/script_block/Block01Pos.csv", header + "10,20,3\n30,40,4\n");
  data_.Write("img/script_block/Block01Col.csv", header + "100,200,2\n");
  gColliderSizes[2][0] = 64;
  gColliderSizes[2][1] = 16;
  core_test::ScopedChdir in(data_.path());
  Step({{ACT_RIGHT, 1}});
  ASSERT_EQ(gViewerBlock, 1);
  EXPECT_EQ(gBlockPieceCount, 2);
  EXPECT_EQ(gBlockPieces[1].anime, 4);
  ASSERT_EQ(gBlockColliderCount, 1);
  // Collider 2 is 64 by 16, so the box placed at (100, 200) ends at 164 on the right and 216 at
  // the bottom.
  EXPECT_EQ(gBlockColliders[0].right, 164.0f);
  EXPECT_EQ(gBlockColliders[0].bottom, 216.0f);
  // Mode 2 outlines the collider in green where the camera shows it.
  gViewerMode = 2;
  Clear(0x000000);
  Step({});
  // The pixel at (100, 205) lies on the collider's left edge, inside its vertical span.
  EXPECT_EQ(At(100, 205) & 0x00FF00, 0x00FF00u);
  Step({{ACT_RIGHT, 1}});  // block 2 has no files
  // A block without files clears the previous block's pieces and colliders.
  EXPECT_EQ(gBlockPieceCount, 0);
  EXPECT_EQ(gBlockColliderCount, 0);
}

}  // namespace
