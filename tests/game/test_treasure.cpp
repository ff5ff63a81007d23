// The Syega treasures: each kind hands over its own Syega on touch, in any
// state of the heroine, with a sparkle at its appearance and one at the
// pickup.
#include "fx_skills_fixture.h"

using namespace fx_test;

namespace {

class Treasure : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

TEST_F(Treasure, EachKindHandsOverItsSyegaOnTouch) {
  for (int32_t kind = FX_TREASURE_FIRST; kind <= FX_TREASURE_LAST; ++kind) {
    ResetCombatWorld();
    int32_t syega = kind - 108;
    CurrentSlot().syegaLevel[syega] = -1;
    int32_t s = SpawnFx(kind, 0, kPlayerX + 200, kPlayerY);
    Age(s);
    const GameObject& o = gObjects[s];
    EXPECT_EQ(o.anim, kind + 6);
    EXPECT_FLOAT_EQ(o.right - o.left, 20.0f);
    EXPECT_FLOAT_EQ(o.bottom - o.top, 60.0f);
    ASSERT_EQ(CountKind(FX_SPARKLE), 1);
    EXPECT_EQ(gObjects[FindKind(FX_SPARKLE)].param2, kind - 109);
    for (int i = 0; i < 20; ++i) Age(s);
    EXPECT_EQ(o.hp, 1);  // out of reach
    EXPECT_FLOAT_EQ(o.velY, gSinTable[20] * -0.2f);
    EXPECT_EQ(CurrentSlot().syegaLevel[syega], -1);

    // Knocked down, she still takes it.
    gObjects[0].state = PS_KNOCKED;
    gObjects[0].right = kPlayerX + 191;
    Age(s);
    EXPECT_EQ(o.hp, 0);
    EXPECT_EQ(CurrentSlot().syegaLevel[syega], 0);
    EXPECT_EQ(CountKind(FX_SPARKLE), 2);
    for (int32_t other = 1; other <= 8; ++other) {
      if (other != syega) { EXPECT_EQ(CurrentSlot().syegaLevel[other], -1) << other; }
    }
  }
}

}  // namespace
