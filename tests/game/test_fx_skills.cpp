// Skill, item and scene effect objects: lifetimes of the fading parts, the
// finisher blades, item pictures by item, the special hit's rays, the
// thrust charge, the jump ring, the swirl, the backdrop particles and the
// orbit.
#include <cmath>

#include "fx_skills_fixture.h"

using namespace fx_test;

namespace {

// Resets the world and the item, shake and collider globals that these tests set, so no test sees
// another's values.
class FxSkills : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCombatWorld();
    gItemUseId = 0;
    gCameraShake = 0;
    gBlockColliderCount = 0;
  }
};

// Each row is a kind, a mode and a graphics argument, plus the age on which that combination is
// removed. For example, FX_SYEGA_PICKUP_FLASH goes on age 1 in mode 0 but lives to age 12 in mode
// 1.
TEST_F(FxSkills, FadingPartsEndOnTheirAge) {
  struct Row {
    int32_t kind, mode, graphics, removedOnAge;
  };
  const Row table[] = {
      {FX_SPIN_TRAIL, 0, 0, 12},          {FX_DASH_STREAK, 0, 0, 16},
      {FX_SYEGA_PICKUP_FLASH, 1, 0, 12},  {FX_SYEGA_PICKUP_FLASH, 0, 0, 1},
      {FX_GUARD_BREAK_PIECE, 0, 86, 11},  {FX_FALLING_SHOT_TRAIL, 0, 0, 24},
      {FX_SPECIAL_HIT, 1, 0, 6},          {FX_SPECIAL_HIT, 2, 0, 6},
      {FX_THRUST_CHARGE, 1, 0, 13},       {FX_THRUST_CHARGE, 2, 0, 9},
      {FX_ITEM_USE, 2, 0, 43},            {FX_ITEM_USE, 3, 0, 43},
      {FX_MULTI_HIT_TRAIL, 1, 0, 48},     {FX_MULTI_HIT_TRAIL, 0, 0, 31},
      {FX_ORBIT, 3, 0, 24},               {FX_ORBIT, 1, 0, 41},
      {FX_ORBIT, 0, 0, 61},               {FX_BACKDROP_PARTICLE_129, 1, 0, 24},
      {FX_BACKDROP_PARTICLE_130, 2, 0, 24}, {FX_BACKDROP_PARTICLE_129, 0, 0, 61},
      {FX_SCREEN_EVENT, 0, 0, 60},        {FX_ITEM_USE, 1, 0, 90},
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    int32_t s = SpawnFx(row.kind, row.mode, kPlayerX, kPlayerY, 0, 0, row.graphics);
    EXPECT_EQ(AgeOfRemoval(s), row.removedOnAge) << "kind " << row.kind << " mode " << row.mode;
  }
}

// Neither kind ends within 200 ticks on its own. After the camera moves 3000 to the right, a
// single update removes it. A fresh glint has anim 61, layer -2 and velY 8 after one update.
TEST_F(FxSkills, KindsWithoutAnEndLiveUntilCulled) {
  for (int32_t kind : {FX_RELEASE_FINISHER, FX_BACKDROP_GLINT}) {
    ResetCombatWorld();
    int32_t s = SpawnFx(kind, 0, kPlayerX, kPlayerY, -1, 10);
    EXPECT_EQ(AgeOfRemoval(s, 200), -1) << kind;
    gCameraX += 3000;
    Age(s);
    EXPECT_EQ(gObjects[s].hp, 0) << kind;
  }
  ResetCombatWorld();
  int32_t glint = SpawnFx(FX_BACKDROP_GLINT, 0);
  Age(glint);
  EXPECT_EQ(gObjects[glint].anim, 61);
  EXPECT_EQ(gObjects[glint].layer, -2);
  EXPECT_FLOAT_EQ(gObjects[glint].velY, 8.0f);
}

// A blade spawned with direction 90 and speed 10 first slows by 0.8 on each update until age 40.
// At age 40 it stops, turns to 180 degrees and leaves one pop flash and one player hitbox of
// ATK_RELEASE_FINISHER that it owns. By age 51 it flies at velY 20, leaving a puff on even ages
// only.
TEST_F(FxSkills, FinisherBladeSlowsStopsStrikesAndFliesOut) {
  // One blade of the finisher, pointing down at start speed 10.
  int32_t s = SpawnFx(FX_RELEASE_FINISHER, 90, kPlayerX, kPlayerY, -1, 10);
  GameObject& o = gObjects[s];
  Age(s);
  EXPECT_EQ(o.anim, 16);
  EXPECT_DOUBLE_EQ(o.scale, 0.8);
  EXPECT_NEAR(o.velX, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(o.velY, 8.0f);  // speed 10, slowed once on its first update
  EXPECT_DOUBLE_EQ(o.angle, 1.0);
  // `expected` repeats the blade's own float steps: 8, 6.4, 5.12 and so on, one step for each
  // update before age 40.
  float expected = 8.0f;
  while (o.stateTimer < 40) {
    Age(s);
    expected *= 0.8f;
  }
  EXPECT_FLOAT_EQ(o.velY, expected);
  // Before age 40 the blade has struck nothing, so no hitbox may exist yet.
  EXPECT_EQ(CountKind(FX_PLAYER_HITBOX), 0);
  Age(s);  // age 40
  EXPECT_EQ(o.velX, 0.0f);
  EXPECT_EQ(o.velY, 0.0f);
  EXPECT_EQ(o.anim, 82);
  EXPECT_DOUBLE_EQ(o.angle, DegreesToDrawAngle(180));
  EXPECT_EQ(CountKind(FX_POP_FLASH), 1);
  int32_t box = FindKind(FX_PLAYER_HITBOX);
  ASSERT_GE(box, 0);
  EXPECT_EQ(gObjects[box].param, ATK_RELEASE_FINISHER);
  EXPECT_EQ(gObjects[box].owner, s);
  while (o.stateTimer < 51) Age(s);
  EXPECT_FLOAT_EQ(o.velY, 20.0f);
  int32_t puffs = CountKind(FX_PUFF);
  Age(s);  // age 51: odd, no smoke
  EXPECT_EQ(CountKind(FX_PUFF), puffs);
  Age(s);  // age 52
  EXPECT_EQ(CountKind(FX_PUFF), puffs + 1);
}

// The emitter ends on its first update and leaves one picture (mode 1). The picture shows anim
// item + 99 and rises at 0.5. At age 60 it turns invisible and leaves one mode-2 part, one mode-3
// part and an impact flash with param 100. At age 90 it is removed, leaving the counts listed for
// each item. Kinds listed with count 0 must stay absent. Items 6 and 8 leave nothing.
TEST_F(FxSkills, ItemPictureLeavesTheEffectOfItsItem) {
  struct Row {
    int32_t item;
    int32_t kinds[3];
    int32_t counts[3];
    bool hidesHeroine;
  };
  const Row table[] = {
      {0, {FX_SHINE, FX_BLAST_33, FX_ORBIT}, {1, 1, 0}, false},
      {1, {FX_ITEM_USE_SPARK, FX_SHINE, FX_ORBIT}, {2, 0, 0}, true},
      {2, {FX_MULTI_HIT_TRAIL, FX_SHINE, FX_ORBIT}, {1, 0, 0}, false},
      {3, {FX_ORBIT, FX_SHINE, FX_MULTI_HIT_TRAIL}, {1, 0, 0}, false},
      {4, {FX_SHINE, FX_ORBIT, FX_ITEM_USE_SPARK}, {2, 0, 0}, false},
      {6, {FX_SHINE, FX_ORBIT, FX_ITEM_USE_SPARK}, {0, 0, 0}, false},
      {8, {FX_SHINE, FX_ORBIT, FX_ITEM_USE_SPARK}, {0, 0, 0}, false},  // outside the catalogue
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    gItemUseId = row.item;
    int32_t emitter = SpawnFx(FX_ITEM_USE, 0);
    Age(emitter);
    EXPECT_EQ(gObjects[emitter].hp, 0);
    std::vector<int32_t> pictures = SlotsOf(FX_ITEM_USE, 1);
    ASSERT_EQ(pictures.size(), 1u);
    int32_t s = pictures[0];
    Age(s);
    Age(s);
    EXPECT_EQ(gObjects[s].anim, row.item + 99);
    EXPECT_EQ(gObjects[s].layer, 1);
    EXPECT_FLOAT_EQ(gObjects[s].velY, -0.5f);
    while (gObjects[s].stateTimer < 60) Age(s);
    Age(s);  // age 60: the picture splits
    EXPECT_EQ(gObjects[s].alpha, 0);
    EXPECT_EQ(SlotsOf(FX_ITEM_USE, 2).size(), 1u);
    EXPECT_EQ(SlotsOf(FX_ITEM_USE, 3).size(), 1u);
    ASSERT_EQ(SlotsOf(FX_IMPACT_FLASH).size(), 1u);
    EXPECT_EQ(gObjects[SlotsOf(FX_IMPACT_FLASH)[0]].param, 100);
    while (gObjects[s].stateTimer < 90) Age(s);
    // None of the listed kinds may appear before the picture's last age.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CountKind(row.kinds[i]), 0) << row.item;
    Age(s);  // age 90
    EXPECT_EQ(gObjects[s].hp, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CountKind(row.kinds[i]), row.counts[i]) << row.item << " " << i;
    // Only item 1 sets the heroine in slot 0 to alpha 0.
    EXPECT_EQ(gObjects[0].alpha, row.hidesHeroine ? 0 : 255) << row.item;
  }
}

// Setting stateTimer to 90 skips straight to the picture's last age. For item 1 that age leaves
// one spark of mode 0 and one of mode 6.
TEST_F(FxSkills, WarpSparksAreTheEmitterAndTheStreak) {
  gItemUseId = 1;
  int32_t s = SpawnFx(FX_ITEM_USE, 1);
  gObjects[s].stateTimer = 90;
  Age(s);
  EXPECT_EQ(CountKind(FX_ITEM_USE_SPARK, 0), 1);
  EXPECT_EQ(CountKind(FX_ITEM_USE_SPARK, 6), 1);
}

// On its one update the hit is removed, sets gCameraShake to 1 and leaves one mode-2 part and 18
// rays. Ray i keeps its angle in owner, inside 20i to 20i + 20, and sits 200 from the player along
// that angle. The shake must happen even when the pool has no room for children.
TEST_F(FxSkills, SpecialHitMakesOneRayPerSectorAndShakesEvenWhenFull) {
  int32_t s = SpawnFx(FX_SPECIAL_HIT, 0);
  Age(s);
  EXPECT_EQ(gObjects[s].hp, 0);
  EXPECT_EQ(gCameraShake, 1);
  EXPECT_EQ(CountKind(FX_SPECIAL_HIT, 2), 1);
  std::vector<int32_t> rays = SlotsOf(FX_SPECIAL_HIT, 1);
  ASSERT_EQ(rays.size(), 18u);
  for (size_t i = 0; i < rays.size(); ++i) {
    const GameObject& ray = gObjects[rays[i]];
    // The last sector can give 360, so the angle is taken mod 360 before it indexes the tables.
    // For example, 20 * 17 + 20 = 360 reads entry 0.
    int32_t a = ray.owner;
    EXPECT_GE(a, static_cast<int32_t>(20 * i));
    EXPECT_LE(a, static_cast<int32_t>(20 * i + 20));
    EXPECT_NEAR(ray.posX, kPlayerX + gCosTable[a % 360] * 200, 1e-3);
    EXPECT_NEAR(ray.posY, kPlayerY + gSinTable[a % 360] * 200, 1e-3);
  }
  // A ray flies outwards at 25.
  int32_t r = rays[4];
  // After two updates the ray flies outwards at 25, at alpha 50 and anim 91.
  Age(r);
  Age(r);
  int32_t a = gObjects[r].owner % 360;
  EXPECT_FLOAT_EQ(gObjects[r].velX, gCosTable[a] * 25);
  EXPECT_EQ(gObjects[r].alpha, 50);
  EXPECT_EQ(gObjects[r].anim, 91);

  ResetCombatWorld();
  gCameraShake = 0;
  int32_t full = SpawnFx(FX_SPECIAL_HIT, 0);
  // The pool is filled after the hit is spawned, so the hit exists but none of its children can be
  // placed.
  FillPool();
  Age(full);
  EXPECT_EQ(gCameraShake, 1);
}

// With the player's anim at 18, the charge ends on its first update and leaves one part each of
// modes 1, 2 and 3. Its core (mode 3) reads scale 0.1 after two updates and 0.2 after three, with
// alpha 255 - 60 = 195.
TEST_F(FxSkills, ThrustChargeEndsAtOnceWhenTheChargePoseIsGone) {
  gObjects[0].state = PS_THRUST;
  gObjects[0].anim = 18;
  int32_t s = SpawnFx(FX_THRUST_CHARGE, 0);
  Age(s);
  EXPECT_EQ(gObjects[s].hp, 0);
  EXPECT_EQ(CountKind(FX_THRUST_CHARGE, 3), 1);
  EXPECT_EQ(CountKind(FX_THRUST_CHARGE, 1), 1);
  EXPECT_EQ(CountKind(FX_THRUST_CHARGE, 2), 1);
  // The core grows by 0.1 a tick and fades.
  int32_t core = SlotsOf(FX_THRUST_CHARGE, 3)[0];
  Age(core);
  Age(core);
  EXPECT_NEAR(gObjects[core].scale, 0.1, 1e-9);
  Age(core);
  EXPECT_NEAR(gObjects[core].scale, 0.2, 1e-9);
  EXPECT_EQ(gObjects[core].alpha, 255 - 3 * 20);
}

// With anim 17 held, the charge lives until age 31. It leaves a mode-1 part on ages 0, 5, ... 30,
// which is 7 parts. Here the core reaches only 0.06 after three updates and keeps alpha 255.
TEST_F(FxSkills, ThrustChargeGathersWhileHeld) {
  gObjects[0].state = PS_THRUST;
  gObjects[0].anim = 17;
  int32_t s = SpawnFx(FX_THRUST_CHARGE, 0);
  int32_t age = AgeOfRemoval(s, 100);
  EXPECT_EQ(age, 31);
  EXPECT_EQ(CountKind(FX_THRUST_CHARGE, 1), 7);  // ages 0, 5 .. 30
  int32_t core = SlotsOf(FX_THRUST_CHARGE, 3)[0];
  Age(core);
  Age(core);
  Age(core);
  EXPECT_NEAR(gObjects[core].scale, 0.06, 1e-9);
  EXPECT_EQ(gObjects[core].alpha, 255);
  // The mote is drawn in towards the emitter.
  int32_t mote = SlotsOf(FX_THRUST_CHARGE, 2)[0];
  Age(mote);
  Age(mote);
  // A mote's angle outwards is in owner. It flies the opposite way, at 180 degrees more, at speed
  // 15 slowed once by 0.9.
  int32_t inwards = (gObjects[mote].owner + 180) % 360;
  EXPECT_FLOAT_EQ(gObjects[mote].velX, gCosTable[inwards] * 15 * 0.9f);
}

// Facing 0 throws the 20 pieces at 300 to 359 degrees, and facing 1 at 180 to 240. After one
// update a piece's scale is its start scale times 0.9, and its speed is start scale * 250 * 0.8.
// For example, 0.1 gives 20. A piece that started below about 0.011 is gone after that update.
TEST_F(FxSkills, JumpRingThrowsItsPiecesBehindAndAbove) {
  for (int32_t facing : {0, 1}) {
    ResetCombatWorld();
    gObjects[0].facing = facing;
    // Owner 0 is the heroine's slot, whose facing the test sets above.
    int32_t s = SpawnFx(FX_JUMP_RING, 0, kPlayerX, kPlayerY, 0);
    Age(s);
    EXPECT_EQ(gObjects[s].hp, 0);
    std::vector<int32_t> pieces = SlotsOf(FX_JUMP_RING, 1);
    ASSERT_EQ(pieces.size(), 20u);
    for (int32_t p : pieces) {
      int32_t a = gObjects[p].owner;
      if (facing == 0) {
        EXPECT_TRUE(a >= 300 && a <= 359) << a;
      } else {
        EXPECT_TRUE(a >= 180 && a <= 240) << a;
      }
      Age(p);
      // Larger pieces fly faster; a piece of scale 0 stands and goes at once.
      double s0 = gObjects[p].scale / 0.9;
      EXPECT_LE(s0, 0.1 + 1e-9);
      if (gObjects[p].hp > 0) {
        EXPECT_NEAR(std::hypot(gObjects[p].velX, gObjects[p].velY), s0 * 250 * 0.8, 1e-3);
        EXPECT_EQ(gObjects[p].anim, 84);
      } else {
        EXPECT_LT(s0, 0.01 / 0.9);
      }
    }
  }
}

// The collider spans 50 to either side of the player and 10 above and below. Only an arena wall
// lets the swirl survive its first update. A block or platform removes it, but its mode-1 and
// mode-2 parts stay.
TEST_F(FxSkills, SwirlVanishesOnSolidGroundButNotOnArenaWalls) {
  for (int32_t type : {COL_ARENA_WALL, COL_BLOCK, COL_PLATFORM}) {
    ResetCombatWorld();
    gBlockColliders[0] = {kPlayerX - 50, kPlayerY - 10, kPlayerX + 50, kPlayerY + 10, type};
    gBlockColliderCount = 1;
    int32_t s = SpawnFx(FX_SWIRL, 0);
    Age(s);
    EXPECT_EQ(gObjects[s].hp > 0, type == COL_ARENA_WALL) << type;
    // Its parts live on.
    EXPECT_EQ(CountKind(FX_SWIRL, 1), 1);
    EXPECT_EQ(CountKind(FX_SWIRL, 2), 1);
  }
  gBlockColliderCount = 0;
}

// The swirl's scale falls between 0.5 and 0.8. A part owned by it reads scale ownerScale * 0.5 -
// 0.008 after two updates and turns by ownerScale * 0.1 on each update. For example, 0.6 gives
// scale 0.292 and a turn of 0.06.
TEST_F(FxSkills, SwirlPartsTurnWithTheirOwnersScale) {
  int32_t s = SpawnFx(FX_SWIRL, 0);
  Age(s);
  double ownerScale = gObjects[s].scale;
  EXPECT_GE(ownerScale, 0.5 - 1e-9);
  EXPECT_LE(ownerScale, 0.8 + 1e-9);
  int32_t part = SlotsOf(FX_SWIRL, 1)[0];
  EXPECT_EQ(gObjects[part].owner, s);
  Age(part);
  Age(part);
  EXPECT_NEAR(gObjects[part].scale, ownerScale * 0.5 - 0.008, 1e-9);
  double before = gObjects[part].angle;
  Age(part);
  EXPECT_NEAR(gObjects[part].angle - before, ownerScale * 0.1, 1e-9);
  // Once the owner is gone its slot reads scale 0: the part stops turning.
  ClearObject(s);
  before = gObjects[part].angle;
  Age(part);
  EXPECT_DOUBLE_EQ(gObjects[part].angle, before);
}

// Kind 129 flies at 30 with gravity -2, and kind 130 at 15 with none. Each emitter leaves one
// additive part (mode 1), placed from slot 20, and one subtractive part (mode 2), placed below 20.
// Both copy param2. After two updates each is slowed once to 0.9 of its speed, for example 27, and
// heads downwards because 90 plus or minus 20 degrees points down.
TEST_F(FxSkills, BackdropParticlesByKind) {
  struct Row {
    int32_t kind;
    float speed;
    float gravity;
  };
  for (const Row& row : {Row{FX_BACKDROP_PARTICLE_129, 30.0f, -2.0f}, Row{FX_BACKDROP_PARTICLE_130, 15.0f, 0.0f}}) {
    ResetCombatWorld();
    int32_t s = SpawnFx(row.kind, 0, kPlayerX, kPlayerY, -1, 90);
    Age(s);
    std::vector<int32_t> adds = SlotsOf(row.kind, 1);
    std::vector<int32_t> subs = SlotsOf(row.kind, 2);
    ASSERT_EQ(adds.size(), 1u);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_GE(adds[0], 20);  // the additive ones are placed from slot 20
    EXPECT_LT(subs[0], 20);
    for (int32_t p : {adds[0], subs[0]}) {
      EXPECT_EQ(gObjects[p].param2, 90);
      Age(p);
      Age(p);
      EXPECT_EQ(gObjects[p].blendMode, gObjects[p].param == 1 ? BLEND_ADD : BLEND_SUB);
      EXPECT_EQ(gObjects[p].gravity, row.gravity);
      EXPECT_EQ(gObjects[p].brightR, 255 - 16);
      // Towards param2, give or take 20 degrees, slowed once.
      float v = std::hypot(gObjects[p].velX, gObjects[p].velY);
      EXPECT_NEAR(v, row.speed * 0.9f, 1e-3);
      EXPECT_GT(gObjects[p].velY, 0.0f);
    }
  }
}

// The emitter leaves 8 motes; mote 0 starts 100 to its right. After two updates the mote flies at
// 8 along the angle computed below. Its anim counts down from 135 on each update. The emitter must
// outlast every mote, and it leaves one mode-3 part when it ends.
TEST_F(FxSkills, OrbitMotesSpiralInAndEndBeforeTheirEmitter) {
  int32_t s = SpawnFx(FX_ORBIT, 0);
  Age(s);
  std::vector<int32_t> motes = SlotsOf(FX_ORBIT, 1);
  ASSERT_EQ(motes.size(), 8u);
  const GameObject& m = gObjects[motes[0]];  // i = 0: right of the emitter
  EXPECT_FLOAT_EQ(m.posX, kPlayerX + 100);
  Age(motes[0]);
  Age(motes[0]);
  // The emitter lies at 180 degrees; the mote flies some 63 degrees off it.
  int32_t d = RadiansToDegrees(std::atan2(0.0, -100.0) + 1.0995574593544006);
  EXPECT_FLOAT_EQ(m.velX, gCosTable[d] * 8);
  EXPECT_EQ(m.anim, 135);
  Age(motes[0]);
  EXPECT_EQ(m.anim, 134);
  // Run the whole orbit: every mote is gone when the emitter ends.
  for (int32_t tick = 0; tick < 80 && gObjects[s].hp > 0; ++tick) {
    TickEffects();
    if (gObjects[s].hp <= 0) break;
  }
  EXPECT_EQ(CountKind(FX_ORBIT, 1), 0);
  EXPECT_EQ(CountKind(FX_ORBIT, 3), 1);
}

TEST_F(FxSkills, SpinFlashFollowsTheSpinAndLeavesAPuffAsItEnds) {
  gObjects[0].anim = 11;
  gObjects[0].angle = 1.0;
  gObjects[0].facing = 0;
  int32_t s = SpawnFx(FX_SPIN_FLASH, 0);
  Age(s);
  EXPECT_EQ(gObjects[s].hp, 1);
  EXPECT_FLOAT_EQ(gObjects[s].posX, kPlayerX - 20);
  EXPECT_DOUBLE_EQ(gObjects[s].angle, 1.3);
  EXPECT_EQ(CountKind(FX_PUFF), 1);
  gSwordRelease = 1;
  Age(s);
  EXPECT_EQ(gObjects[s].brightG, 0);
  gObjects[0].anim = 0;
  Age(s);
  // Its last puff takes the slot it has just left.
  EXPECT_EQ(CountKind(FX_SPIN_FLASH), 0);
  EXPECT_EQ(CountKind(FX_PUFF), 3);
  EXPECT_EQ(gObjects[s].type, FX_PUFF);
}
}  // namespace
