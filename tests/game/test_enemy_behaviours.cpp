// Enemy behaviours: the shared steps of UpdateEnemy (guard re-arm, the end
// of a floating hurt, the despawn window) and the families of monsters,
// townsfolk, the save-point placer and the clock hand.
#include <cmath>
#include <string>

#include "stage/stage.h"
#include "test_enemy_fixture.h"

using namespace enemy_test;

namespace {

// Each test starts from ResetEnemyWorld through EnemyTest::SetUp: every enemy animation record
// gets a 40-pixel square box, 50 base hp and one frame, there is no boss or placement, and the
// difficulty is normal.
class Enemies : public EnemyTest {};

// Runs updates until the enemy's anim becomes `anim` or the limit is hit;
// returns the number of updates run.
int32_t StepUntilAnim(int32_t slot, int32_t anim, int32_t limit) {
  // Counting from 1 makes the result the number of updates up to and including the one that
  // switched the animation; the check comes after StepEnemy, so that update's timer increments
  // have already happened.
  for (int32_t n = 1; n <= limit; ++n) {
    StepEnemy(slot);
    if (gObjects[slot].anim == anim) return n;
  }
  // -1 marks a run that used up the limit without reaching the animation, which the walker case in
  // the floating-hurt test relies on.
  return -1;
}

}  // namespace

TEST_F(Enemies, WalkersGoLeftStandGoRightStandAndEndWhereTheyBegan) {
  struct Row {
    int32_t type, period, turn;
    float speed;
  };
  // For type 0, say, the walker goes left at -1 for 120 updates, stands until update 240, goes
  // right at +1 for 120 updates and stands until 480, so the two walks cancel: 120 x -1 + 120 x 1
  // = 0.
  const Row table[] = {{0, 480, 240, 1.0f}, {3, 600, 300, 0.5f}, {5, 480, 240, 2.0f}};
  for (const Row& row : table) {
    ResetEnemyWorld();
    int32_t s = SpawnEnemy(row.type, kPlayerX, kPlayerY);
    float travelled = 0;
    for (int32_t t = 0; t < row.period; ++t) {
      StepEnemy(s);
      const GameObject& o = gObjects[s];
      // Nothing moves the enemy here, so travel is the sum of the velocities the behaviour set,
      // not a change of position.
      travelled += o.velX;
      // t is the count of updates already run, so each window starts on the update that reads that
      // number.
      bool left = t < 120, right = t >= row.turn && t < row.turn + 120;
      float want = left ? -row.speed : right ? row.speed : 0.0f;
      // Exact equality is fine because every speed in the table is exactly representable as a
      // float.
      ASSERT_EQ(o.velX, want) << row.type << " t " << t;
      ASSERT_EQ(o.anim, left || right ? 1 : 0) << row.type << " t " << t;
      if (left) {
        ASSERT_EQ(o.facing, 0);
      }
      if (right) {
        ASSERT_EQ(o.facing, 1);
      }
    }
    EXPECT_EQ(travelled, 0.0f) << row.type;
    // The walkers keep a gravity of 1 through the whole cycle, so StepEnemy adds 0.6 to velY on
    // every update.
    EXPECT_EQ(gObjects[s].gravity, 1.0f);
    EXPECT_EQ(CountLive(CAT_EFFECT, FX_ENEMY_HITBOX), 0) << "townsfolk carry no box";
  }
}

TEST_F(Enemies, ChargerWindsUpSixUpdatesThenRushesUntilEighty) {
  // The charger starts 200 pixels right of the player, so the player is on its left.
  int32_t s = SpawnEnemy(ENEMY_SPIKE_KID, kPlayerX + 200, kPlayerY);
  GameObject& o = gObjects[s];
  // The random start, forced: restarted at 0 on the update that drew, so
  // the next update reads 1.
  SetAnimation(s, 2);
  o.stateTimer = 1;
  EXPECT_EQ(StepUntilAnim(s, 3, 20), 6) << "wind-up lasts the updates reading 1..6";
  int32_t id = 0;
  // The rush puts one attack box on the charger, and the box's param carries the charger's type as
  // its attack id.
  EXPECT_EQ(CountBoxesOn(s, &id), 1);
  EXPECT_EQ(id, ENEMY_SPIKE_KID);
  // The rush turns to face the player on its first nine updates only.
  for (int32_t t = 1; t <= 9; ++t) {
    // On odd t the player is 100 to the right and on even t 100 to the left, so facing must follow
    // the parity while velX stays 0.
    gObjects[0].posX = t % 2 ? o.posX + 100 : o.posX - 100;
    StepEnemy(s);
    ASSERT_EQ(o.facing, t % 2) << t;
    ASSERT_EQ(o.velX, 0.0f);
  }
  gObjects[0].posX = o.posX - 100;  // behind it now: no more turning
  StepEnemy(s);                     // reads 10
  EXPECT_EQ(o.facing, 1);
  // The speed of 3 goes the way the charger faced after update 9, an odd t that put the player on
  // its right.
  EXPECT_EQ(o.velX, 3.0f);
  // Updates reading 11 to 79 keep the rush going; only the one reading 80 ends it.
  for (int32_t t = 11; t < 80; ++t) StepEnemy(s);
  EXPECT_EQ(o.anim, 3);
  StepEnemy(s);  // reads 80
  EXPECT_EQ(o.anim, 0);
  EXPECT_EQ(o.velX, 0.0f);
  EXPECT_EQ(o.stateTimer, 1) << "restarted at 0, then the tick added 1";
}

TEST_F(Enemies, AttackersStartOnlyNearThePlayerAndAfterTheirIdleTime) {
  const int32_t types[] = {ENEMY_SPIKE_ELDER, ENEMY_POISON_MUSHROOM};
  for (int32_t type : types) {
    ResetEnemyWorld();
    // The far one starts at slot 10 and the near one at 20, so neither spawn takes the other's
    // slot.
    int32_t far = SpawnEnemy(type, kPlayerX + 600, kPlayerY, 10);
    int32_t near = SpawnEnemy(type, kPlayerX + 300, kPlayerY, 20);
    int32_t started = -1;
    for (int32_t t = 0; t < 2000; ++t) {
      // Read before the step, so `started` holds the timer value that the starting update saw.
      int32_t timer = gObjects[near].stateTimer;
      StepEnemy(far);
      StepEnemy(near);
      // At 600 pixels the enemy never leaves idle in 2000 updates, however long it has waited.
      ASSERT_EQ(gObjects[far].anim, 0) << type;
      if (started < 0 && gObjects[near].anim == 2) started = timer;
    }
    // A value above 120 also shows that the near enemy did start within the 2000 updates, because
    // `started` stays -1 otherwise.
    EXPECT_GT(started, 120) << type;
  }
}

TEST_F(Enemies, StalkerStrikesOnlyAfterSixtyAndGivesUpAtTwoFortyOne) {
  // 30 pixels to the right: close enough that only the timer holds back the strike.
  int32_t s = SpawnEnemy(ENEMY_MUSHROOM, kPlayerX + 30, kPlayerY);
  GameObject& o = gObjects[s];
  SetAnimation(s, 2);
  // With the timer at 0, update n reads n - 1, so the update reading 61 is the 62nd.
  o.stateTimer = 0;
  // Close from the start: the strike waits for the update reading 61.
  EXPECT_EQ(StepUntilAnim(s, 3, 100), 62);
  EXPECT_EQ(o.velX, -3.0f) << "re-aimed at the player on the left";
  // Four more updates reach the strike update that puts the box on the stalker and stops it.
  for (int32_t t = 0; t <= 3; ++t) StepEnemy(s);
  int32_t id = 0;
  EXPECT_EQ(CountBoxesOn(s, &id), 1) << "box on strike update 3";
  EXPECT_EQ(id, ENEMY_MUSHROOM);
  EXPECT_EQ(o.velX, 0.0f);
  EXPECT_EQ(StepUntilAnim(s, 0, 30), 18) << "back to idle on the strike update reading 21";

  // Never close: the approach ends on the update reading 241.
  ResetEnemyWorld();
  // At 400 pixels the player is never close enough, so only the timer can end the approach.
  s = SpawnEnemy(ENEMY_PARALYSIS_MUSHROOM, kPlayerX + 400, kPlayerY);
  SetAnimation(s, 2);
  gObjects[s].stateTimer = 0;
  // The timer starts at 0, so the update reading 241 is the 242nd.
  EXPECT_EQ(StepUntilAnim(s, 0, 300), 242);
  EXPECT_EQ(CountBoxesOn(s), 0);
}

TEST_F(Enemies, HopperHopsInPlaceThenLeapsWithADecayingSpeed) {
  // 300 pixels left of the player, out of reach of the leap for now.
  int32_t s = SpawnEnemy(ENEMY_HANIWA, kPlayerX - 300, kPlayerY);
  GameObject& o = gObjects[s];
  StepEnemy(s);
  // The hop sets velY to -4 and StepEnemy then adds gravity 1 x 0.6, giving -3.4.
  EXPECT_FLOAT_EQ(o.velY, -4 + 0.6f) << "a hop, then gravity";
  EXPECT_EQ(o.airborne, 1.0f);
  for (int32_t t = 1; t <= 90; ++t) {
    o.airborne = 0;  // lands every update: hops again
    StepEnemy(s);
    ASSERT_EQ(o.anim, 0) << t;
  }
  StepEnemy(s);  // reads 91
  EXPECT_EQ(o.anim, 2);
  // The leap starts at 20 pixels per update towards the player, who is on the right.
  EXPECT_EQ(o.velX, 20.0f);
  EXPECT_EQ(CountBoxesOn(s), 1);
  StepEnemy(s);
  // One update later the leap is at 18, so its speed falls from update to update.
  EXPECT_FLOAT_EQ(o.velX, 18.0f);
  // Updates reading up to 60 keep the leap going.
  for (int32_t t = 2; t <= 60; ++t) StepEnemy(s);
  EXPECT_EQ(o.anim, 2);
  StepEnemy(s);  // reads 61
  EXPECT_EQ(o.anim, 0);
  EXPECT_EQ(o.velX, 0.0f);
}

TEST_F(Enemies, FloatingDasherBobsTowardsThePlayerThenDashesAndSlows) {
  // 400 right of and 200 above the player, starting the search at slot 10.
  int32_t s = SpawnEnemy(ENEMY_FURABU, kPlayerX + 400, kPlayerY - 200, 10);
  GameObject& o = gObjects[s];
  for (int32_t t = 0; t <= 180; ++t) {
    StepEnemy(s);
    // The approach keeps a constant -1 towards the player on the left.
    ASSERT_EQ(o.velX, -1.0f);
    // The bob follows the sine table in degrees at two degrees per update: at t = 45 the index is
    // 90, the sine is 1 and velY is -2 + 0.3 = -1.7.
    ASSERT_FLOAT_EQ(o.velY, -2 * gSinTable[(2 * t) % 360] + 0.3f) << t;
  }
  EXPECT_EQ(o.gravity, 0.0f);
  StepEnemy(s);  // reads 181
  EXPECT_EQ(o.anim, 2);
  // The dash starts at 30 pixels per update towards the player and drops any vertical speed.
  EXPECT_EQ(o.velX, -30.0f);
  EXPECT_EQ(o.velY, 0.0f);
  int32_t box = combat_test::FindKind(FX_ENEMY_HITBOX);
  EXPECT_LT(box, s) << "searched from slot 1";
  EXPECT_EQ(gObjects[box].param, ENEMY_FURABU);
  // 30 x 0.9^32 is about 1.03, still not below 1, while 30 x 0.9^33 is about 0.93.
  int32_t dash = StepUntilAnim(s, 0, 100);
  EXPECT_EQ(dash, 34) << "30 x 0.9^33 is the first speed below 1";
}

TEST_F(Enemies, GuardComesBackAfterItsDelayCountingOnlyUnhurtUpdates) {
  // Lunatic difficulty scales the guard points by 4 (see the factor table below), so 5 points
  // become a guard of 20.
  CurrentSlot().difficulty = DIFF_LUNATIC;
  gAnimFrames[CAT_ENEMY][ENEMY_HANIWA][0][0].guardPoints = 5;
  gAnimFrames[CAT_ENEMY][ENEMY_HANIWA][0][0].guardDelay = 100;
  int32_t s = SpawnEnemy(ENEMY_HANIWA, kPlayerX, kPlayerY);
  GameObject& o = gObjects[s];
  StepEnemy(s);
  EXPECT_EQ(o.guard, 20);
  o.guard = 0;  // broken
  o.anim = 1;   // and hurt for a while: the delay does not count
  // While the hurt animation plays, the guard timer does not move from 0.
  for (int32_t t = 0; t < 50; ++t) StepEnemy(s);
  EXPECT_EQ(o.guardTimer, 0);
  o.anim = 5;  // a pose the hopper leaves alone
  // After 101 unhurt updates the timer reads 101 and the guard is still broken; the update after
  // that restores the full 20.
  for (int32_t t = 0; t < 101; ++t) StepEnemy(s);
  EXPECT_EQ(o.guard, 0);
  EXPECT_EQ(o.guardTimer, 101);
  StepEnemy(s);
  EXPECT_EQ(o.guard, 20);

  // The guard multiplier for each difficulty index from 0 to 3.
  const int32_t factors[4] = {1, 1, 2, 4};
  for (int32_t d = 0; d < 4; ++d) EXPECT_EQ(EnemyGuardFactor(d), factors[d]);
}

TEST_F(Enemies, FloatingHurtEndsAfterThirtyWhileAGravityHurtWaitsForLanding) {
  int32_t floater = SpawnEnemy(ENEMY_FURABA, kPlayerX, kPlayerY - 200, 10);
  int32_t walker = SpawnEnemy(ENEMY_SPIKE_KID, kPlayerX + 100, kPlayerY, 20);
  // Both get one set-up update and are then put in the same hurt state, so only their gravity
  // differs.
  for (int32_t s : {floater, walker}) {
    StepEnemy(s);
    SetAnimation(s, 1);  // as DamageEnemy leaves a staggered enemy
    gObjects[s].state = 0;
    // -1 makes the first update after the hurt read -1, which is why the floater's count is 33 and
    // not 31.
    gObjects[s].stateTimer = -1;
    gObjects[s].airborne = 1;
    gObjects[s].velX = 0;
  }
  // The first update after the hurt reads -1; the one reading 31 ends it.
  EXPECT_EQ(StepUntilAnim(floater, 0, 100), 33);
  // Ending the floating hurt also clears airborne.
  EXPECT_EQ(gObjects[floater].airborne, 0.0f);
  // Nothing moves the walker, so it never lands and its hurt never ends within the limit.
  EXPECT_EQ(StepUntilAnim(walker, 0, 100), -1);
}

TEST_F(Enemies, DespawnWindowAboutTheViewRemovesWithoutDrops) {
  struct Row {
    float dx, dy;
    bool kept;
  };
  // The window runs from -300 to 1580 across and from -200 to 920 down, relative to the camera;
  // each edge value keeps the enemy, and half a pixel beyond it removes the enemy.
  const Row table[] = {
      {-300.0f, 300, true}, {-300.5f, 300, false}, {1580.0f, 300, true}, {1580.5f, 300, false},
      {600, -200.0f, true}, {600, -200.5f, false}, {600, 920.0f, true},  {600, 920.5f, false},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    gEnemyPlacementCount = 1;
    // The enemy's placement index is 0 by default, so its removal is recorded on this placement,
    // which starts as spawned (1).
    gEnemyPlacements[0] = {0, 0, ENEMY_STATIC_22, 1, 0, 0};
    int32_t s = SpawnEnemy(ENEMY_STATIC_22, gCameraX + row.dx, gCameraY + row.dy);
    StepEnemy(s);
    // A removed enemy is left with hp 0 in its slot.
    EXPECT_EQ(gObjects[s].hp > 0, row.kept) << row.dx << " " << row.dy;
    // Removal marks the placement as defeated (2), so it is not spawned again.
    EXPECT_EQ(gEnemyPlacements[0].spawnState, row.kept ? 1 : 2) << row.dx << " " << row.dy;
    // Leaving the window spawns no trace effect and no debris, unlike a defeat.
    EXPECT_EQ(CountLive(CAT_EFFECT, FX_TRACE) + CountLive(CAT_DEBRIS, ENEMY_STATIC_22), 0);
  }
}

// A placement approached through the spawn ring spawns once its enemy
// would stand inside the despawn window, and is then kept: not spawned and
// removed in the same tick, which marked it defeated before it was seen.
// A group's second placement comes with the first under the same window,
// whichever rule spawned the first and whatever its own state; outside the
// window it keeps its state.
TEST_F(Enemies, RingSpawnsWaitUntilTheEnemyWouldStayInsideTheDespawnWindow) {
  // Placements name their top-left corner and the enemy is centred half a box further in, so a
  // corner at 1580 - kHalf puts the centre exactly on the window's right edge.
  constexpr int32_t kHalf = kBoxSide / 2;
  constexpr int32_t kAlone = -1;  // no second placement
  struct Placed {
    int32_t dx, dy;  // the placement's top-left corner from the view's
    int32_t state;
  };
  struct Row {
    int32_t frame;
    Placed first, second;  // a group of two, or the first alone
    int32_t firstAfter, secondAfter;  // spawnStates after the scan and one update
    int32_t enemies;                  // enemies kept after that update
  };
  // A corner at 1561 puts the centre at 1581, one pixel beyond the right edge.
  const Placed outside = {1580 - kHalf + 1, 300, 0};  // in the ring, beyond the window
  // In each pair of rows the edge value keeps the enemy and one pixel further out leaves the
  // placement waiting (0); a corner at y -99 puts the centre at -79, inside the window. Frame 40
  // rows go through the ring scan, and frame 1 rows through the spawn in view on the first frame.
  const Row table[] = {
      {40, {1679, 300, 0}, {}, 0, kAlone, 0},
      {40, {1580 - kHalf + 1, 300, 0}, {}, 0, kAlone, 0},
      {40, {1580 - kHalf, 300, 0}, {}, 1, kAlone, 1},
      {40, {-399, 300, 0}, {}, 0, kAlone, 0},
      {40, {-300 - kHalf - 1, 300, 0}, {}, 0, kAlone, 0},
      {40, {-300 - kHalf, 300, 0}, {}, 1, kAlone, 1},
      {40, {600, 919, 0}, {}, 0, kAlone, 0},
      {40, {600, 920 - kHalf + 1, 0}, {}, 0, kAlone, 0},
      {40, {600, 920 - kHalf, 0}, {}, 1, kAlone, 1},
      {40, {600, -99, 0}, {}, 1, kAlone, 1},
      // A member beyond the window stays as it was: waiting, spawned or
      // defeated, after a ring spawn or a first-frame spawn in view.
      {40, {1580 - kHalf, 300, 0}, outside, 1, 0, 1},
      {40, {1580 - kHalf, 300, 0}, {outside.dx, outside.dy, 1}, 1, 1, 1},
      {40, {1580 - kHalf, 300, 0}, {outside.dx, outside.dy, 2}, 1, 2, 1},
      {1, {600, 300, 0}, outside, 1, 0, 1},
      {1, {600, 300, 0}, {-300 - kHalf - 1, 300, 0}, 1, 0, 1},
      {1, {600, 300, 0}, {600, 920 - kHalf + 1, 0}, 1, 0, 1},
      // A member inside the window spawns, whatever its state.
      {40, {1580 - kHalf, 300, 0}, {600, 300, 0}, 1, 1, 2},
      {40, {1580 - kHalf, 300, 0}, {600, 300, 1}, 1, 1, 2},
      {40, {1580 - kHalf, 300, 0}, {600, 300, 2}, 1, 1, 2},
      {1, {600, 300, 0}, {700, 300, 2}, 1, 1, 2},
      // The waiting member, brought inside by the ring later, spawns with
      // the group: the spawned first placement comes again.
      {40, {600, 300, 1}, {1580 - kHalf, 300, 0}, 1, 1, 2},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    gStageFrame = row.frame;
    gCameraX = 1000;
    gCameraY = 0;
    // kAlone in secondAfter marks a row whose second placement is not used.
    const bool grouped = row.secondAfter != kAlone;
    gEnemyPlacementCount = grouped ? 2 : 1;
    // Group 3 joins the two placements, while a lone placement gets group 0.
    const int32_t group = grouped ? 3 : 0;
    // The camera sits at x 1000 and y 0, so the table's offsets become world coordinates by adding
    // 1000 to x.
    gEnemyPlacements[0] = {1000 + row.first.dx, row.first.dy, ENEMY_STATIC_22, row.first.state, group, 0};
    gEnemyPlacements[1] = {1000 + row.second.dx, row.second.dy, ENEMY_STATIC_22, row.second.state, group, 0};
    SpawnBlockEnemies();
    // One update of every live enemy, which is where an enemy spawned outside the window would be
    // removed and its placement marked 2.
    for (int32_t s = 1; s < OBJECT_CAPACITY; ++s) {
      if (gObjects[s].hp > 0 && gObjects[s].category == CAT_ENEMY) StepEnemy(s);
    }
    const std::string where = "frame " + std::to_string(row.frame) + " at " + std::to_string(row.first.dx) + "," +
                              std::to_string(row.first.dy) + " and " + std::to_string(row.second.dx) + "," +
                              std::to_string(row.second.dy) + " state " + std::to_string(row.second.state);
    EXPECT_EQ(CountLive(CAT_ENEMY, ENEMY_STATIC_22), row.enemies) << where;
    EXPECT_EQ(gEnemyPlacements[0].spawnState, row.firstAfter) << where;
    if (grouped) {
      EXPECT_EQ(gEnemyPlacements[1].spawnState, row.secondAfter) << where;
    }
  }
}

TEST_F(Enemies, PlacerLeavesItsSavePointAndFreesItsPlacementWhenAwayFromTheOrigin) {
  // The enemy is cleared into (0, 0), which lies inside the window for a camera at 0 and outside
  // it for a camera at 301.
  for (float cameraX : {0.0f, 301.0f}) {
    ResetEnemyWorld();
    gCameraX = cameraX;
    gCameraY = 0;
    // The player stands at the view's centre, 140 pixels right of the placer.
    gObjects[0].posX = cameraX + 640;
    gEnemyPlacementCount = 1;
    gEnemyPlacements[0] = {0, 0, ENEMY_SAVE_POINT_PLACER, 1, 0, 1};
    int32_t s = SpawnEnemy(ENEMY_SAVE_POINT_PLACER, cameraX + 500, 300);
    StepEnemy(s);
    EXPECT_EQ(CountLive(CAT_EFFECT, FX_SAVE_POINT), 1);
    // The placer becomes invulnerable with a timer of 1200 updates, longer than its own
    // 1100-update life.
    EXPECT_EQ(gObjects[s].invulnerable, 1);
    EXPECT_EQ(gObjects[s].invulnTimer, 1200);
    while (gObjects[s].stateTimer < 1100) StepEnemy(s);
    EXPECT_GT(gObjects[s].hp, 0) << "still there on the update before 1100";
    StepEnemy(s);
    // The update reading 1100 removes the placer.
    EXPECT_EQ(gObjects[s].hp, 0);
    EXPECT_EQ(CountLive(CAT_EFFECT, FX_SAVE_POINT), 1) << "the save point stays";
    // The cleared slot sits at (0, 0): outside the window only when the view
    // is beyond x 300, and then its placement may spawn again.
    EXPECT_EQ(gEnemyPlacements[0].spawnState, cameraX > 300 ? 0 : 1) << cameraX;
  }
}

TEST_F(Enemies, BurstThrowerSendsThreeBallsOneWayAfterItsWait) {
  int32_t s = SpawnEnemy(ENEMY_SNOWMAN_BROTHER, kPlayerX + 300, kPlayerY);
  GameObject& o = gObjects[s];
  // 122 updates, reading 0 to 121.
  for (int32_t t = 0; t <= 121; ++t) StepEnemy(s);
  EXPECT_EQ(o.state, 1) << "state 1 from the update reading 121";
  int32_t throwsAt[3], n = 0;
  for (int32_t t = 0; t <= 81; ++t) {
    int32_t before = CountLive(CAT_ENEMY, ENEMY_SNOWBALL_B);
    gObjects[0].posX = o.posX + 500;  // the player moving behind it changes nothing
    StepEnemy(s);
    // A rise in the count marks this update as a throw and records its index.
    if (CountLive(CAT_ENEMY, ENEMY_SNOWBALL_B) > before) throwsAt[n++] = t;
    if (t == 0) {
      EXPECT_FLOAT_EQ(o.velX, -4.5f) << "a step forward, slowing";
    }
    if (t == 15) {
      EXPECT_EQ(o.anim, 0);
    }
  }
  ASSERT_EQ(n, 3);
  // The three throws come 25 updates apart, starting on the first update of state 1.
  EXPECT_EQ(throwsAt[0], 0);
  EXPECT_EQ(throwsAt[1], 25);
  EXPECT_EQ(throwsAt[2], 50);
  for (const GameObject& b : gObjects) {
    if (b.hp > 0 && b.type == ENEMY_SNOWBALL_B && b.category == CAT_ENEMY) {
      // Each ball names the thrower as its owner and carries placement 1000, as the projectile
      // tests expect of thrown and shot enemies.
      EXPECT_EQ(b.owner, s);
      EXPECT_EQ(b.placement, 1000);
    }
  }
  // After the 82 updates the thrower is back in state 0 and standing.
  EXPECT_EQ(o.state, 0);
  EXPECT_EQ(o.velX, 0.0f);
}

TEST_F(Enemies, SprayerSendsFourHundredEightyFourShotsThenWaits) {
  int32_t s = SpawnEnemy(ENEMY_SNOWMAN_PARENT, kPlayerX + 300, kPlayerY);
  GameObject& o = gObjects[s];
  // 302 updates reach state 1 without any shot yet.
  for (int32_t t = 0; t <= 301; ++t) StepEnemy(s);
  EXPECT_EQ(o.state, 1);
  EXPECT_EQ(CountLive(CAT_EFFECT, FX_SNOW_SHOT), 0);
  int32_t shots = 0;
  while (o.state == 1) {
    StepEnemy(s);
    // Shots are counted as they appear and then cleared, so the next update counts only new ones.
    shots += CountLive(CAT_EFFECT, FX_SNOW_SHOT);
    ClearEffects();
  }
  EXPECT_EQ(shots, 484);
  int32_t wait = 0;
  while (o.state == 0) {
    StepEnemy(s);
    ++wait;
  }
  EXPECT_EQ(wait, 302) << "state 0 ends on the update reading 301";
}

TEST_F(Enemies, SliderRushesAtNineAndTrailsAFlareEveryUpdate) {
  int32_t s = SpawnEnemy(ENEMY_JET_PENGUIN, kPlayerX - 300, kPlayerY);
  GameObject& o = gObjects[s];
  for (int32_t t = 0; t < 5; ++t) StepEnemy(s);
  EXPECT_EQ(o.velX, 9.0f);
  EXPECT_EQ(CountBoxesOn(s), 1);
  // One flare for each of the 5 updates.
  EXPECT_EQ(CountLive(CAT_EFFECT, FX_FLARE), 5);
  int32_t flare = combat_test::FindKind(FX_FLARE);
  // The flare spawns 65 pixels left of the slider's centre, behind a slider moving right; nothing
  // moves it, so every flare has the same x.
  EXPECT_EQ(gObjects[flare].posX, o.posX - 65) << "behind it";
}

TEST_F(Enemies, BobbingCasterCastsFiveSpiralShotsOfOnePattern) {
  int32_t s = SpawnEnemy(ENEMY_NEIGE_COLT, kPlayerX + 300, kPlayerY - 100);
  GameObject& o = gObjects[s];
  int32_t updates = 0;
  // The cap of 1000 updates stops the loop if the state never changes.
  while (o.state == 0 && updates < 1000) {
    StepEnemy(s);
    ++updates;
  }
  EXPECT_EQ(updates, 362) << "lifeFrames passes 360 in the update reading 361";
  StepEnemy(s);
  // The cast comes on the update after the state change.
  ASSERT_EQ(CountLive(CAT_EFFECT, FX_SPIRAL_SHOT), 5);
  int32_t pattern = -1, sum = 0;
  for (const GameObject& e : gObjects) {
    if (e.hp > 0 && e.type == FX_SPIRAL_SHOT && e.category == CAT_EFFECT) {
      // Each shot's param is its pattern times 1000 plus its index, so all five must share the
      // thousands and their remainders must be 0 to 4.
      if (pattern < 0) pattern = e.param / 1000;
      EXPECT_EQ(e.param / 1000, pattern);
      sum += e.param % 1000;
    }
  }
  EXPECT_LE(pattern, 5);
  EXPECT_EQ(sum, 0 + 1 + 2 + 3 + 4);
  EXPECT_EQ(o.anim, 2);
  // 121 updates later the caster is back in state 0.
  for (int32_t t = 0; t < 121; ++t) StepEnemy(s);
  EXPECT_EQ(o.state, 0);
}

TEST_F(Enemies, LobberAndSantaThrowOnTheirBeats) {
  int32_t s = SpawnEnemy(ENEMY_LITTLE_OLD_PERSON, kPlayerX + 300, kPlayerY);
  GameObject& o = gObjects[s];
  // 181 updates, reading 0 to 180, reach the throwing pose but not the throw itself.
  for (int32_t t = 0; t <= 180; ++t) StepEnemy(s);
  EXPECT_EQ(o.anim, 2);
  EXPECT_EQ(CountLive(CAT_ENEMY, ENEMY_OLD_PERSON_THROW), 0);
  StepEnemy(s);
  ASSERT_EQ(CountLive(CAT_ENEMY, ENEMY_OLD_PERSON_THROW), 1);
  for (const GameObject& t : gObjects) {
    if (t.hp > 0 && t.type == ENEMY_OLD_PERSON_THROW && t.category == CAT_ENEMY) {
      EXPECT_EQ(t.left, o.posX) << "its corner on the lobber's centre";
      EXPECT_EQ(t.top, o.posY);
    }
  }

  ResetEnemyWorld();
  s = SpawnEnemy(ENEMY_SANTA, kPlayerX + 300, kPlayerY);
  GameObject& santa = gObjects[s];
  int32_t hops = 0;
  for (int32_t t = 0; t <= 120; ++t) {
    // With velY cleared before each update, a negative velY afterwards can only come from a hop,
    // since gravity adds +0.6.
    santa.velY = 0;
    StepEnemy(s);
    if (santa.velY < 0) ++hops;
  }
  EXPECT_EQ(hops, 9) << "on 0, 15, ..., 105, and the jump at 120";
  // The jump sets -8 and gravity then adds 0.6.
  EXPECT_EQ(santa.velY, -8.0f + 0.6f);
  for (int32_t t = 0; t < 4; ++t) StepEnemy(s);
  int32_t params = 0, throws = 0;
  for (const GameObject& t : gObjects) {
    if (t.hp > 0 && t.type == ENEMY_SANTA_THROW && t.category == CAT_ENEMY) {
      params += t.param;
      ++throws;
      // Each throw starts with its top 40 pixels above Santa's centre.
      EXPECT_EQ(t.top, santa.posY - 40);
    }
  }
  EXPECT_EQ(throws, 2);
  // The two throws carry different params that add up to 3.
  EXPECT_EQ(params, 3);
}

TEST_F(Enemies, RingCasterReleasesTwentyFourFloatersFifteenDegreesApart) {
  int32_t s = SpawnEnemy(ENEMY_SINGER_GOD, kPlayerX + 300, kPlayerY - 100);
  GameObject& o = gObjects[s];
  // 315 updates bring the caster into state 1.
  for (int32_t t = 0; t <= 314; ++t) StepEnemy(s);
  EXPECT_EQ(o.state, 1);
  for (int32_t t = 0; t <= 30; ++t) StepEnemy(s);
  // While releasing, the caster floats with gravity 0.
  EXPECT_EQ(o.gravity, 0.0f);
  int32_t count = 0, angleSum = 0;
  for (const GameObject& f : gObjects) {
    if (f.hp > 0 && f.category == CAT_ENEMY && (f.type == ENEMY_FLOATER_A || f.type == ENEMY_FLOATER_B)) {
      ++count;
      angleSum += f.param;
      EXPECT_EQ(f.param % 15, 0);
    }
  }
  EXPECT_EQ(count, 24);
  // Angles that are multiples of 15 and add up to 15 x (0 + ... + 23) = 4140 fit one full ring
  // from 0 to 345.
  EXPECT_EQ(angleSum, 15 * (23 * 24 / 2));
  // Updates 31 to 40 return the caster to state 0.
  for (int32_t t = 31; t <= 40; ++t) StepEnemy(s);
  EXPECT_EQ(o.state, 0);
}

TEST_F(Enemies, GunnerVolleyIsSevenShotsAndFourFlares) {
  int32_t s = SpawnEnemy(ENEMY_SHIZUKA, kPlayerX - 300, kPlayerY);
  // 121 updates bring the gunner into state 1, and 21 more finish the volley.
  for (int32_t t = 0; t <= 120; ++t) StepEnemy(s);
  ASSERT_EQ(gObjects[s].state, 1);
  for (int32_t t = 0; t <= 20; ++t) StepEnemy(s);
  EXPECT_EQ(gObjects[s].state, 0);
  EXPECT_EQ(CountLive(CAT_ENEMY, ENEMY_SHOT_DASH), 7);
  EXPECT_EQ(CountLive(CAT_EFFECT, FX_FLARE), 4);
}

TEST_F(Enemies, ClockHandTurnsSixDegreesEverySixtyFrames) {
  int32_t s = SpawnEnemy(ENEMY_CLOCK_HAND, kPlayerX, kPlayerY);
  for (int32_t t = 0; t < 181; ++t) StepEnemy(s);
  // 0.10471976 is six degrees in radians; a turn on each of four updates gives -4 times that.
  EXPECT_NEAR(gObjects[s].angle, -4 * 0.10471976, 1e-9) << "on 0, 60, 120 and 180";
}
