// Block loading and the mechanics shared by the block hooks: the three table
// readers, the resets of a block load, transitions, treasures, pits, block
// 12's darkness, block 17's shaft view and the step follows.
#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine_fixture.h"

using core_test::ScopedChdir;
using core_test::TempDir;
using engine_test::Engine;
using engine_test::SpawnPlayer;

namespace {

// LoadBlock reads its tables from relative paths under img/script_block/. The tests write those
// tables into dir_ and change into that folder first.
class Blocks : public Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    gLoadedRegion = 1;  // no background loading in these tests
    gRegion = 1;
  }
  // Writes a table of block n after its three header lines.
  void Table(int block, const char* kind, const std::string& body) {
    char name[64];
    std::snprintf(name, sizeof name, "img/script_block/Block%02d%s.csv", block, kind);
    // Block 4 with kind "Col" becomes img/script_block/Block04Col.csv. The three dummy lines fill
    // the header that the readers skip.
    dir_.Write(name, "h1\nh2\nh3\n" + body);
  }
  TempDir dir_;
};

TEST_F(Blocks, ColliderTableCommentsEdgesTypesAndTheLastLine) {
  Table(4, "Col",
        "100,200,0\n"
        "/ a comment leaves record 1 as the table clear left it\n"
        "300,400,3\n"
        "500,600,7\n"      // no such type: left out
        "700,800,2.9\n"    // truncated to a step
        "900,1000,1");     // no line end: not counted
  // The count and record 1 are set beforehand to show that the load replaces both.
  gBlockColliderCount = 5;
  gBlockColliders[1] = BlockCollider{1, 2, 3, 4, COL_ICE};
  ScopedChdir in(dir_.path());
  gBlock = 4;
  LoadBlock(ENTRY_LEFT);
  // The kept lines are 100, the comment, 300 and 700, four in all. Type 7 is dropped, and so is
  // the last line, which has no line end.
  ASSERT_EQ(gBlockColliderCount, 4);
  const BlockCollider* c = gBlockColliders;
  // Type 0 is 129 x 128 in the fixture's size table, so 100 + 129 = 229 and 200 + 128 = 328.
  EXPECT_EQ(c[0].right, 229.0f);
  EXPECT_EQ(c[0].bottom, 328.0f);
  // The emptied record becomes a 129 x 128 block at (0, 0).
  EXPECT_EQ(c[1].left, 0.0f);
  EXPECT_EQ(c[1].type, COL_BLOCK);
  EXPECT_EQ(c[1].right, 129.0f);
  EXPECT_EQ(c[1].bottom, 128.0f);
  EXPECT_EQ(c[2].type, COL_PLATFORM);
  // Type 3 is 32 high, so 400 + 32 = 432.
  EXPECT_EQ(c[2].bottom, 432.0f);
  EXPECT_EQ(c[3].left, 700.0f);
  EXPECT_EQ(c[3].type, COL_STEP);
  // 2.9 becomes type 2, which is 33 wide, so 700 + 33 = 733.
  EXPECT_EQ(c[3].right, 733.0f);
}

TEST_F(Blocks, PieceAndPlacementTables) {
  Table(4, "Pos", "10.5,20,7\n30,40,300\n");
  Table(4, "Ene", "100,200,5,9,9,3,1,9,9\n/skip\n300,400,6,0,0,0,0,0,0\n");
  ScopedChdir in(dir_.path());
  gBlock = 4;
  LoadBlock(ENTRY_LEFT);
  ASSERT_EQ(gBlockPieceCount, 2);
  // Piece rows are x, y, anime. Opacity is not in the row and comes out as 255.
  EXPECT_EQ(gBlockPieces[0].posX, 10.5f);
  EXPECT_EQ(gBlockPieces[0].anime, 7);
  EXPECT_EQ(gBlockPieces[0].opacity, 255);
  EXPECT_EQ(gBlockPieces[1].anime, 300);  // kept; the drawing skips it
  // There are three records because the "/skip" line takes record 1 as well, left with posX 0,
  // just as the comment line does in the collider table.
  ASSERT_EQ(gEnemyPlacementCount, 3);
  const EnemyPlacement& e = gEnemyPlacements[0];
  EXPECT_EQ(e.posX, 100);
  EXPECT_EQ(e.posY, 200);
  EXPECT_EQ(e.enemyType, 5);
  // In the row 100,200,5,9,9,3,1,9,9 the group comes from the sixth column (3) and respawn from
  // the seventh (1).
  EXPECT_EQ(e.group, 3);
  EXPECT_EQ(e.respawn, 1);
  EXPECT_EQ(gEnemyPlacements[1].posX, 0);
  EXPECT_EQ(gEnemyPlacements[2].enemyType, 6);

  // Re-entering reads the placements afresh.
  for (int i = 0; i < 3; ++i) gEnemyPlacements[i].spawnState = 2;
  LoadBlock(ENTRY_RIGHT);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gEnemyPlacements[i].spawnState, 0);
  EXPECT_EQ(gEnemyPlacements[2].enemyType, 6);
}

TEST_F(Blocks, TablesPastTheirCapacityAreCutThere) {
  std::string body;
  // Five rows more than the capacity are written. The last kept posX equals its index, so the
  // first rows are the ones kept, in order.
  for (int i = 0; i < ENEMY_PLACEMENT_CAPACITY + 5; ++i) body += std::to_string(i) + ",0,1,0,0,0,0,0,0\n";
  Table(4, "Ene", body);
  body.clear();
  for (int i = 0; i < BLOCK_COLLIDER_CAPACITY + 5; ++i) body += std::to_string(i) + ",0,0\n";
  Table(4, "Col", body);
  ScopedChdir in(dir_.path());
  gBlock = 4;
  LoadBlock(ENTRY_LEFT);
  EXPECT_EQ(gEnemyPlacementCount, ENEMY_PLACEMENT_CAPACITY);
  EXPECT_EQ(gEnemyPlacements[ENEMY_PLACEMENT_CAPACITY - 1].posX, ENEMY_PLACEMENT_CAPACITY - 1);
  EXPECT_EQ(gBlockColliderCount, BLOCK_COLLIDER_CAPACITY);
}

TEST_F(Blocks, MissingFilesLeaveEmptyTables) {
  // Non-zero counts beforehand show that missing tables reset them to zero.
  gBlockPieceCount = 3;
  gBlockColliderCount = 3;
  ScopedChdir in(dir_.path());
  gBlock = 4;
  LoadBlock(ENTRY_LEFT);
  EXPECT_EQ(gBlockPieceCount, 0);
  EXPECT_EQ(gBlockColliderCount, 0);
  EXPECT_EQ(gEnemyPlacementCount, 0);
}

TEST_F(Blocks, ALoadResetsTheStageAndKeepsStatusAuras) {
  ScopedChdir in(dir_.path());
  gSaveSlots[0].reactUnits = 6;
  gObjects[0].statusTimer[STATUS_PARALYSIS] = 50;
  gObjects[0].statusTimer[STATUS_POISON] = 50;
  // An effect of kind 9 from the old block, which the load must remove.
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  gFreeze = 1, gDarkness = 7, gStageFrame = 80, gBossPhase = BOSS_PHASE_FIGHT, gSwordRelease = 1;
  gItemUseFrame = 3, gBuffActive[1] = 1, gInputLock = 1, gReact = 0;
  // Command lock 3 starts at 0 so the test can see the load set it to 1.
  gCommandLock[3] = 0;
  GfxDebugPrintf("old message\n");
  gBlock = 0;
  gRegion = 5;
  gLoadedRegion = 0;
  LoadBlock(ENTRY_LEFT);
  EXPECT_EQ(gRegion, 0);  // the town street is always region 0
  EXPECT_EQ(gFreeze, 0);
  EXPECT_EQ(gDarkness, 255);
  EXPECT_EQ(gStageFrame, 0);
  EXPECT_EQ(gBossPhase, BOSS_PHASE_NONE);
  EXPECT_EQ(gSwordRelease, 0);
  EXPECT_EQ(gItemUseFrame, 0);
  EXPECT_EQ(gBuffActive[1], 0);
  EXPECT_EQ(gInputLock, 0);
  // The react count is taken from the save slot's reactUnits.
  EXPECT_EQ(gReact, 6);
  EXPECT_EQ(gCommandLock[3], 1);
  EXPECT_STREQ(GfxDebugText(), "");
  int paralysis = 0, poison = 0, others = 0;
  for (const GameObject& o : gObjects) {
    if (o.hp <= 0 || o.category != CAT_EFFECT) continue;
    paralysis += o.type == FX_PARALYSIS_AURA;
    poison += o.type == FX_POISON_PUFF;
    others += o.type == 9;
  }
  // Of the two status timers, only paralysis brings its aura back after the load. Poison brings
  // back no puff.
  EXPECT_EQ(paralysis, 1);
  EXPECT_EQ(poison, 0);
  EXPECT_EQ(others, 0);  // every object of the old block is gone
  EXPECT_EQ(gObjects[0].category, CAT_PLAYER);
  // Entering block 0 from the left puts the heroine at x 7610.
  EXPECT_EQ(gObjects[0].posX, 7610.0f);
}

TEST_F(Blocks, TransitionsByKind) {
  struct Case {
    int kind, scene, blockLoaded, exitLock, block, region, banner;
  } cases[] = {
      {TRANSITION_MAP, SCENE_WORLD_MAP, 1, 0, 3, 1, 1},
      {TRANSITION_TOWN, SCENE_TOWN, 1, 1, 3, 1, 7},
      {TRANSITION_BLOCK, SCENE_STAGE, 0, 0, 12, 4, 0},
      {TRANSITION_ENDING, SCENE_ENDING, 0, 0, 3, 1, 7},
  };
  // Every case sets the same globals again before the call, so one kind's results cannot leak into
  // the next. Every kind ends with FADE_IN. Only TRANSITION_BLOCK takes target block 12 and region
  // 4.
  for (const Case& c : cases) {
    gScene = SCENE_STAGE, gBlock = 3, gRegion = 1, gBlockLoaded = 1, gExitLock = 1, gShowAreaBanner = 7;
    gTownFrame = 9;
    gTransitionKind = c.kind, gTargetBlock = 12, gTargetRegion = 4;
    gFadeState = FADE_OUT;
    ApplyBlockTransition();
    EXPECT_EQ(gScene, c.scene) << c.kind;
    EXPECT_EQ(gBlockLoaded, c.blockLoaded) << c.kind;
    EXPECT_EQ(gExitLock, c.exitLock) << c.kind;
    EXPECT_EQ(gBlock, c.block) << c.kind;
    EXPECT_EQ(gRegion, c.region) << c.kind;
    EXPECT_EQ(gShowAreaBanner, c.banner) << c.kind;
    EXPECT_EQ(gFadeState, FADE_IN) << c.kind;
    if (c.kind == TRANSITION_TOWN) {
      EXPECT_EQ(gTownFrame, 0);
    }
  }
}

TEST_F(Blocks, ExitsWaitWhileAWarpRunsOrTheLockHolds) {
  gBlock = 4;
  GameObject& p = SpawnPlayer(100, 500);
  p.velX = -3;
  gBuffActive[1] = 1;
  // An active gBuffActive[1] holds the exit back even while she moves left.
  CheckBlockExits();
  EXPECT_EQ(gExitLock, 0);
  gBuffActive[1] = 0;
  p.velX = 0;  // standing at x 100 past the threshold does not leave
  CheckBlockExits();
  EXPECT_EQ(gExitLock, 0);
  p.velX = -3;
  gTargetRegion = 1;
  CheckBlockExits();
  EXPECT_EQ(gExitLock, 1);
  // Leaving block 4 to the left aims at block 1.
  EXPECT_EQ(gTargetBlock, 1);
  EXPECT_EQ(gTargetRegion, 1);  // block 4's left exit keeps the region
}

TEST_F(Blocks, APitHurtsOnceAndRestartsTheBlock) {
  gBlock = 24;
  gSaveSlots[0].maxLife = 250;
  GameObject& p = SpawnPlayer(3000, 1200);
  p.velX = 4;
  CheckBlockExits();
  EXPECT_EQ(p.hp, 100);  // on the line is not below it
  p.posY = 1201;
  CheckBlockExits();
  // Both pit cases take a tenth of maxLife. Here 250 gives 25, and in block 27 below, 100 gives
  // 10.
  EXPECT_EQ(p.hp, 75);
  EXPECT_EQ(p.velX, 0.0f);
  EXPECT_EQ(gInputLock, 1);
  // The fall also sets command lock 31 to 9999.
  EXPECT_EQ(gCommandLock[31], 9999);
  CheckBlockExits();
  EXPECT_EQ(p.hp, 75);  // the hurt animation keeps it from repeating
  EXPECT_EQ(gExitLock, 0);
  p.posY = 2001;
  gTargetRegion = 0;
  // Below y 2000 the block restarts: the same block 24, entered from the left, in region 3,
  // whatever gTargetRegion held before.
  CheckBlockExits();
  EXPECT_EQ(gExitLock, 1);
  EXPECT_EQ(gTransitionKind, TRANSITION_BLOCK);
  EXPECT_EQ(gTargetBlock, 24);
  EXPECT_EQ(gEntrySide, ENTRY_LEFT);
  EXPECT_EQ(gTargetRegion, 3);

  // Right of x 7200 the lines lie deeper; blocks 26 and 27 measure from the view.
  engine_test::ResetEngine();
  gBlock = 24;
  SpawnPlayer(8000, 1300);
  // x 8000 is right of 7200, so y 1300 is still above the pit line there.
  CheckBlockExits();
  EXPECT_EQ(gObjects[0].hp, 100);
  engine_test::ResetEngine();
  gBlock = 27;
  gCameraY = 100;
  SpawnPlayer(3000, 881);
  // With gCameraY at 100, y 881 already hurts, and y 1681 below restarts block 27 in region 7.
  CheckBlockExits();
  EXPECT_EQ(gObjects[0].hp, 90);
  gObjects[0].posY = 1681;
  CheckBlockExits();
  EXPECT_EQ(gTargetBlock, 27);
  EXPECT_EQ(gTargetRegion, 7);
}

TEST_F(Blocks, WonArenasHandBackTheirTreasureOnTheSecondFrame) {
  struct Case {
    int block, flag, syega, kind;
  } cases[] = {{8, 3, 3, 111}, {10, 5, 4, 112}, {11, 1, 2, 110}};
  // Three arenas, two frames and both ownership states give 12 runs, each from a fresh engine. The
  // treasure appears only when gStageFrame is 1 and the syega level is -1. Frame 1 is the second
  // frame, because a load sets gStageFrame to 0.
  for (const Case& c : cases) {
    for (int frame : {1, 2}) {
      for (int owned : {0, 1}) {
        engine_test::ResetEngine();
        gBlock = c.block;
        gCameraX = 256, gCameraY = 336;
        gSaveSlots[0].eventFlags[c.flag] = 1;
        gSaveSlots[0].syegaLevel[c.syega] = owned ? 0 : -1;
        gStageFrame = frame;
        SpawnPlayer(800, 829);
        CheckBlockExits();
        const GameObject& t = gObjects[1];
        bool expected = frame == 1 && !owned;
        EXPECT_EQ(t.hp > 0 && t.type == c.kind, expected) << c.block << " frame " << frame;
        if (expected) {
          // The treasure's place is fixed at (896, 736) and does not depend on the heroine at
          // (800, 829).
          EXPECT_EQ(t.posX, 896.0f);
          EXPECT_EQ(t.posY, 736.0f);
        }
      }
    }
  }
}

TEST_F(Blocks, Block12BrightensWalkingLeftAndDarkensWalkingRight) {
  gBlock = 12;
  EnterBlock(12, ENTRY_LEFT);
  // Entering from the left starts block 12 at 255, and entering from the right starts it at 64.
  EXPECT_EQ(gDarkness, 255);
  engine_test::ResetEngine();
  EnterBlock(12, ENTRY_RIGHT);
  EXPECT_EQ(gDarkness, 64);
  gCameraX = 1000;
  gObjects[0].velX = -2;
  // With the camera at x 1000, 300 frames of walking left reach 256 and 300 frames of walking
  // right reach 63. With the camera at x 1900 the value does not change.
  for (int i = 0; i < 300; ++i) SetCameraLimitsBlock(12);
  EXPECT_EQ(gDarkness, 256);
  gObjects[0].velX = 2;
  for (int i = 0; i < 300; ++i) SetCameraLimitsBlock(12);
  EXPECT_EQ(gDarkness, 63);
  gCameraX = 1900;  // outside the stretch the value stays
  gObjects[0].velX = -2;
  SetCameraLimitsBlock(12);
  EXPECT_EQ(gDarkness, 63);
}

TEST_F(Blocks, Block17FollowsHerDownAShaft) {
  gShaftView = 0;
  gCameraX = 2000;
  GameObject& p = SpawnPlayer(2600, 1086);
  p.velY = 3;
  SetCameraLimitsBlock(17);
  // Falling at x 2600 with the camera at x 2000 turns the shaft view on, and the vertical limits
  // become 576..1824.
  EXPECT_EQ(gShaftView, 1);
  EXPECT_EQ(gCameraMinY, 576);
  EXPECT_EQ(gCameraMaxY, 1824);
  p.velY = 0;  // standing at the bottom keeps it
  SetCameraLimitsBlock(17);
  EXPECT_EQ(gCameraMaxY, 1824);
  p.velY = 3;  // falling elsewhere above y 1700 ends it
  p.posX = 3000;
  SetCameraLimitsBlock(17);
  EXPECT_EQ(gShaftView, 0);
  EXPECT_EQ(gCameraMaxY, 576);
  p.posY = 1701;  // below 1700 the view is free anywhere
  SetCameraLimitsBlock(17);
  EXPECT_EQ(gCameraMaxY, 1824);
  p.velY = 0;
  gCameraX = 999;  // back left of x 1000 of the view
  SetCameraLimitsBlock(17);
  EXPECT_EQ(gShaftView, 0);
  EXPECT_EQ(gCameraMaxY, 576);
  // Back in the normal view, the horizontal limits are 256..11952.
  EXPECT_EQ(gCameraMinX, 256);
  EXPECT_EQ(gCameraMaxX, 11952);
}

TEST_F(Blocks, StepFollowsClimbAndSinkWithTheHeroine) {
  gBlock = 2;
  gCameraX = 5000, gCameraY = 400;
  GameObject& p = SpawnPlayer(5600, 400 + 340);
  p.floorType = COL_STEP;
  UpdateBlockCamera();
  // A heroine on a step 340 px below the camera pulls it up 4 to 396. At 380 px below it moves
  // down 2 to 402.
  EXPECT_EQ(gCameraY, 396.0f);
  p.posY = 400 + 380;
  gCameraY = 400;
  UpdateBlockCamera();
  EXPECT_EQ(gCameraY, 402.0f);
  p.airborne = 1.0f;  // the general follow waits for the ground
  gCameraY = 400;
  UpdateBlockCamera();
  EXPECT_EQ(gCameraY, 400.0f);

  // Blocks 23 and 25..27 follow her on steps even in the air, 2 px a frame
  // (27: right of x 9180); the general follow adds its step once she lands.
  gBlock = 27;
  gCameraX = 9000, gCameraY = 0;
  p.posX = 9181;
  p.posY = 380;
  // In the air only the 2 px step follow runs. Once she lands, the general follow adds its own
  // step, which gives 4.
  UpdateBlockCamera();
  EXPECT_EQ(gCameraY, 2.0f);
  p.airborne = 0.0f;
  gCameraY = 0;
  UpdateBlockCamera();
  EXPECT_EQ(gCameraY, 4.0f);
  p.posX = 9180;  // outside the block's range
  p.airborne = 1.0f;
  gCameraY = 0;
  UpdateBlockCamera();
  EXPECT_EQ(gCameraY, 0.0f);
}

}  // namespace

namespace {

TEST_F(Blocks, TheStateDumpShowsTheBlockCameraAndPlayer) {
  gBlock = 7, gRegion = 3, gEntrySide = 1;
  gCameraX = 9720, gCameraY = 12.5f;
  SpawnPlayer(10900, 187);
  SpawnEffect(1, 0, 0, 0, FX_AMBIENT_MOTE, 8, 0, -1, 0, 0);
  SpawnEffect(1, 0, 0, 0, FX_AMBIENT_MOTE, 8, 0, -1, 0, 0);
  CountLiveObjects();
  std::string json;
  DumpGameState(json);
  // The text is searched for fragments, so only these pairs and their neighbours are checked, not
  // the whole layout. liveBound 3 covers the player in slot 0 and the two motes. CountLiveObjects
  // must run before the dump so these counts are current.
  for (const char* part : {"\"block\":7,", "\"region\":3,", "\"entrySide\":1,", "\"cameraX\":9720,",
                           "\"cameraY\":12.5,", "\"liveBound\":3,", "\"effect\":2,", "\"liveByEffectKind\":{\"1\":2}",
                           "\"player\":{\"category\":1,\"posX\":10900,\"posY\":187,"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
  }
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
}

}  // namespace

namespace {

TEST_F(Blocks, Block7PinsTheViewVerticallyFromX9000) {
  gCameraX = 9500, gCameraY = 100;
  SetCameraLimitsBlock(7);
  // From camera x 9000, block 7 sets minY 3000 above maxY -200. With those limits, FollowCamera
  // leaves gCameraY at 100 whichever way dy points.
  EXPECT_EQ(gCameraMinY, 3000);
  EXPECT_EQ(gCameraMaxY, -200);
  GameObject& p = SpawnPlayer(10000, 100 + 360);
  for (float dy : {-5.0f, 5.0f}) {
    p.posY = gCameraY + (dy < 0 ? 300.0f : 400.0f);
    FollowCamera(0.0f, dy);
    EXPECT_EQ(gCameraY, 100.0f) << dy;
  }
}

}  // namespace
