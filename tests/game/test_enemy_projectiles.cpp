// Enemy projectiles and thrown objects: their set-up update, the attack box
// each puts on itself, their flight and the ways they remove themselves.
#include <cmath>

#include "test_enemy_fixture.h"

using namespace enemy_test;

namespace {

// MakeOwner stands a static enemy 400 right of the player to serve as a thrower or a boss, and the
// test sets only its facing.
class Projectiles : public EnemyTest {
 protected:
  // An owner facing the given way, as the thrower or the boss.
  int32_t MakeOwner(int32_t facing, int32_t slot = 5) {
    combat_test::PlaceObject(slot, CAT_ENEMY, ENEMY_STATIC_12, kPlayerX + 400, kPlayerY);
    gObjects[slot].facing = facing;
    return slot;
  }
};

}  // namespace

TEST_F(Projectiles, EachTypeSetsUpOnItsUpdateWithABoxOfItsOwnId) {
  struct Row {
    int32_t type, setupUpdate;
  };
  // setupUpdate is the zero-based update on which the box appears: 0 for the first update, 1 for
  // the second.
  const Row table[] = {
      {ENEMY_SHOT_STRAIGHT, 1},    {ENEMY_SNOWBALL, 0},    {ENEMY_SNOWBALL_B, 0},   {ENEMY_SHOT_HOMING, 1},
      {ENEMY_SHOT_AIMED, 1},       {ENEMY_HAZARD, 1},      {ENEMY_SHOT_CURVING, 0}, {ENEMY_SHOT_FALLING, 1},
      {ENEMY_SHOT_DASH, 1},        {ENEMY_FLOATER_A, 0},   {ENEMY_FLOATER_B, 0},    {ENEMY_OLD_MAN_THROW, 0},
      {ENEMY_OLD_PERSON_THROW, 0}, {ENEMY_SANTA_THROW, 1},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    int32_t owner = MakeOwner(1);
    // The owner is also made the boss, with its timer at 100, so shots that read the boss timer
    // find a value.
    gBossSlot = owner;
    gObjects[owner].stateTimer = 100;
    int32_t s = SpawnEnemy(row.type, kPlayerX + 300, kPlayerY - 100, 10, 0, owner);
    if (row.type != ENEMY_HAZARD) {  // hazards come from placements
      EXPECT_EQ(gObjects[s].placement, 1000) << row.type;
    }
    // Before each update up to the set-up one, the projectile must still have no box.
    for (int32_t update = 0; update <= row.setupUpdate; ++update) {
      EXPECT_EQ(CountBoxesOn(s), 0) << row.type << " before its set-up";
      StepEnemy(s);
    }
    int32_t id = -1;
    EXPECT_EQ(CountBoxesOn(s, &id), 1) << row.type;
    EXPECT_EQ(id, row.type);
    // A further update must not add a second box.
    StepEnemy(s);
    EXPECT_EQ(CountBoxesOn(s), 1) << row.type << " one box only";
  }
}

TEST_F(Projectiles, StraightShotHangsOneUpdateThenFliesAtEight) {
  // param 90 asks for a shot pointing straight down, since y grows downwards.
  int32_t s = SpawnEnemy(ENEMY_SHOT_STRAIGHT, kPlayerX, kPlayerY - 200, 10, 90);
  StepEnemy(s);
  EXPECT_EQ(gObjects[s].velX, 0.0f);
  EXPECT_EQ(gObjects[s].velY, 0.0f);
  StepEnemy(s);
  // The cosine of 90 degrees from the table may not be exactly 0, hence the tolerance on velX.
  EXPECT_NEAR(gObjects[s].velX, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(gObjects[s].velY, 8.0f);
  // The shot's draw angle is taken from the same 90 degrees.
  EXPECT_DOUBLE_EQ(gObjects[s].angle, DegreesToDrawAngle(90));
}

TEST_F(Projectiles, SnowballFollowsItsThrowerAndVanishesOnAnyColliderWithoutDrops) {
  int32_t owner = MakeOwner(0);
  static const int32_t kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  std::memcpy(gColliderSizes, kSizes, sizeof kSizes);
  // A floor whose top edge the ball will just touch.
  gBlockColliders[0] = {kPlayerX - 500, kPlayerY + 100, kPlayerX + 500, kPlayerY + 228, COL_BLOCK};
  gBlockColliderCount = 1;
  // A 10-pixel box puts the ball's bottom 5 pixels below its centre.
  gAnimFrames[CAT_ENEMY][ENEMY_SNOWBALL][0][0].boxWidth = 10;
  gAnimFrames[CAT_ENEMY][ENEMY_SNOWBALL][0][0].boxHeight = 10;
  int32_t s = SpawnEnemy(ENEMY_SNOWBALL, kPlayerX, kPlayerY, 10, 0, owner);
  StepEnemy(s);
  // The owner faces left (0), so the ball flies left at 10 and takes the same facing.
  EXPECT_EQ(gObjects[s].velX, -10.0f);
  EXPECT_EQ(gObjects[s].facing, 0);
  EXPECT_EQ(gObjects[s].gravity, 1.0f);
  // It goes on the first update in which its box reaches the floor's top
  // (edges count), and leaves nothing behind.
  bool removed = false;
  for (int32_t t = 1; t < 200 && !removed; ++t) {
    // The move comes before the behaviour, as in the world tick, so `touching` is the contact the
    // update will see.
    MoveBy(s);
    bool touching = gObjects[s].bottom >= kPlayerY + 100;
    StepEnemy(s);
    removed = gObjects[s].hp == 0;
    // The ball must vanish on exactly the update its box first reaches the floor's top, and not
    // before.
    ASSERT_EQ(removed, touching) << t;
  }
  ASSERT_TRUE(removed);
  // Neither a trace nor a drop nor debris is left behind.
  EXPECT_EQ(CountLive(CAT_EFFECT, FX_TRACE) + CountLive(CAT_EFFECT, FX_SYEGA_DROP), 0);
  EXPECT_EQ(CountLive(CAT_DEBRIS, ENEMY_SNOWBALL), 0);
}

TEST_F(Projectiles, AimedShotSpeedFromTheBossTimer) {
  struct Row {
    int32_t bossTimer;
    float speed;
  };
  // The rows at 59 and 60 show that both give 6; the others give 8 for a timer of 100, 5 for 40
  // and 3 for 0.
  const Row table[] = {{100, 8}, {59, 6}, {40, 5}, {60, 6}, {0, 3}};
  for (const Row& row : table) {
    ResetEnemyWorld();
    gBossSlot = MakeOwner(0);
    gObjects[gBossSlot].stateTimer = row.bossTimer;
    int32_t s = SpawnEnemy(ENEMY_SHOT_AIMED, kPlayerX + 300, kPlayerY, 10, 180);
    StepEnemy(s);
    // The first update is the set-up, so the speed is read after the second.
    StepEnemy(s);
    float v = std::hypot(gObjects[s].velX, gObjects[s].velY);
    EXPECT_NEAR(v, row.speed, 1e-4) << row.bossTimer;
    EXPECT_LT(gObjects[s].velX, 0.0f) << "180 degrees, the boss facing left";
    // Aimed shots are drawn with additive blending.
    EXPECT_EQ(gObjects[s].blendMode, BLEND_ADD);
  }
}

TEST_F(Projectiles, HomingShotIsMirroredByTheBossAndReAimsOnceAtThirty) {
  // A boss facing right (1) mirrors the shot's 30 degrees to 150.
  gBossSlot = MakeOwner(1);
  int32_t s = SpawnEnemy(ENEMY_SHOT_HOMING, kPlayerX + 300, kPlayerY - 300, 10, 30);
  GameObject& o = gObjects[s];
  StepEnemy(s);
  // The shot flies only from the second update.
  StepEnemy(s);
  EXPECT_EQ(o.facing, 1);
  // 30 degrees mirrored: 150, down and to the left.
  EXPECT_NEAR(o.velX, 8 * gCosTable[150], 1e-4);
  EXPECT_NEAR(o.velY, 8 * gSinTable[150], 1e-4);
  while (o.stateTimer < 30) StepEnemy(s);
  // The update reading 30 re-aims the shot.
  StepEnemy(s);
  // Towards the player (down and to the left) at 8, then never again.
  float vx = o.velX, vy = o.velY;
  EXPECT_NEAR(std::hypot(vx, vy), 8.0f, 1e-3);
  // The shot is 300 above and 300 right of the player, so the aim is atan2(300, -300), 135
  // degrees, within 0.03 radians.
  EXPECT_NEAR(std::atan2(vy, vx), std::atan2(300.0, -300.0), 0.03);
  // Moving the player far away afterwards must not change the velocity: the re-aim happens once.
  gObjects[0].posY -= 1000;
  StepEnemy(s);
  EXPECT_EQ(o.velX, vx);
  EXPECT_EQ(o.velY, vy);
}

TEST_F(Projectiles, CurvingShotTurnsOneDegreeEverySecondFrameFromItsTwentieth) {
  // Owner 2 passed as the curve selector: a right (clockwise) turn.
  int32_t s = SpawnEnemy(ENEMY_SHOT_CURVING, kPlayerX, kPlayerY, 10, 3600, 2);
  GameObject& o = gObjects[s];
  StepEnemy(s);
  EXPECT_FLOAT_EQ(o.velX, 5.0f);
  // An owner of 2 leaves param2 at 1.
  EXPECT_EQ(o.param2, 1);
  for (int32_t t = 1; t < 20; ++t) StepEnemy(s);
  // Through its first 20 updates the angle does not change.
  EXPECT_EQ(o.param, 3600);
  for (int32_t t = 20; t < 40; ++t) StepEnemy(s);
  // 20 more updates add 10 degrees, one on every second update.
  EXPECT_EQ(o.param, 3610);
  // With y growing downwards, a positive angle turns clockwise on the screen.
  EXPECT_NEAR(o.velX, 5 * gCosTable[10], 1e-5);
  EXPECT_NEAR(o.velY, 5 * gSinTable[10], 1e-5);
}

TEST_F(Projectiles, FloaterRestsNearOneThirtyPixelsOutThenShrinksAwayOnOneNinetyEight) {
  int32_t s = SpawnEnemy(ENEMY_FLOATER_A, kPlayerX, kPlayerY - 200, 10, 0);
  GameObject& o = gObjects[s];
  float startX = o.posX;
  int32_t removedOn = -1;
  for (int32_t t = 0; t < 300; ++t) {
    // Moved before each behaviour, as in the world tick, so the distance out is real.
    MoveBy(s);
    StepEnemy(s);
    if (t == 30) {
      // By update 30 the floater has stopped.
      EXPECT_EQ(o.velX, 0.0f);
    }
    if (t == 31) {
      // It rests about 129 pixels right of where it started, within one pixel.
      EXPECT_NEAR(o.posX - startX, 129.0f, 1.0f);
    }
    if (o.hp == 0) {
      removedOn = t;
      break;
    }
  }
  // The floater removes itself on update 198.
  EXPECT_EQ(removedOn, 198);
}

TEST_F(Projectiles, FallingShotTrailsEveryTenAndHomesOnlyLowInTheView) {
  // Spawned 100 below the view's top edge, high enough that it only falls.
  int32_t s = SpawnEnemy(ENEMY_SHOT_FALLING, kPlayerX + 200, gCameraY + 100, 10);
  GameObject& o = gObjects[s];
  for (int32_t t = 0; t <= 20; ++t) {
    MoveBy(s);
    StepEnemy(s);
  }
  EXPECT_EQ(CountLive(CAT_EFFECT, FX_FALLING_SHOT_TRAIL), 3) << "on 0, 10 and 20";
  EXPECT_EQ(o.velX, 0.0f) << "straight down above the line";
  EXPECT_EQ(o.velY, 10.0f);
  // Put 641 below the view's top, low enough to turn towards the player.
  o.posY = o.top = o.bottom = gCameraY + 641;
  StepEnemy(s);
  EXPECT_LT(o.velX, 0.0f) << "turned towards the player";
  // The turn keeps the speed at 10.
  EXPECT_NEAR(std::hypot(o.velX, o.velY), 10.0f, 1e-3);
}

TEST_F(Projectiles, DashShotAndThrowsTakeTheirOwnersFacing) {
  struct Row {
    int32_t type, param, ownerFacing;
    float velX, velY, gravity;
  };
  // A Santa throw with param 3 goes faster and higher than one with param 0, and both take their
  // owner's facing.
  const Row table[] = {
      {ENEMY_SHOT_DASH, 0, 0, -20, 0, 0},         {ENEMY_SHOT_DASH, 0, 1, 20, 0, 0},
      {ENEMY_OLD_MAN_THROW, 0, 0, -12, -5, 0.5f}, {ENEMY_OLD_PERSON_THROW, 0, 1, 12, -5, 0.5f},
      {ENEMY_SANTA_THROW, 0, 1, 3, -10, 0.5f},    {ENEMY_SANTA_THROW, 3, 0, -4.5f, -13, 0.5f},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    int32_t owner = MakeOwner(row.ownerFacing);
    int32_t s = SpawnEnemy(row.type, kPlayerX + 300, kPlayerY - 100, 10, row.param, owner);
    GameObject& o = gObjects[s];
    // Read the velocity as the set-up update leaves it, before gravity.
    for (int32_t t = 0; t < 3 && CountBoxesOn(s) == 0; ++t) {
      // UpdateEnemy is called directly to skip the gravity that StepEnemy would add, and the loop
      // stops on the set-up update, the one that adds the box.
      UpdateEnemy(o.type, s);
      o.stateTimer += 1;
    }
    EXPECT_EQ(o.facing, row.ownerFacing) << row.type;
    EXPECT_FLOAT_EQ(o.velX, row.velX) << row.type << " " << row.param;
    EXPECT_FLOAT_EQ(o.velY, row.velY) << row.type << " " << row.param;
    EXPECT_EQ(o.gravity, row.gravity) << row.type;
  }
}
