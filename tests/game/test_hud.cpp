// HUD drawing read back from the headless surface: the life bar's width and
// its trailing bar, the react sockets, the damage-number digit spacing, and
// the life digits after a lethal hit.
#include "frontend_fixture.h"

#include "stage/stage.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class HudTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    std::memset(gStatusUiImages, 0, sizeof gStatusUiImages);
    std::memset(gStatusUiLife, 0, sizeof gStatusUiLife);
    std::memset(gStatusUiLifeNum, 0, sizeof gStatusUiLifeNum);
    std::memset(gStatusUiFaces, 0, sizeof gStatusUiFaces);
    std::memset(gNumberImages, 0, sizeof gNumberImages);
    ResetSaveSlot(0);
    gObjects[0].category = CAT_PLAYER;
    gObjects[0].hp = 100;
    gBossPhase = 1;  // keeps the Syega count out of these pictures
    gReact = 0;
  }
  void TearDown() override {
    gBossPhase = 0;
    FrontendTest::TearDown();
  }
};

TEST_F(HudTest, LifeBarWidthAndTheTrailingBar) {
  gStatusUiLife[0] = Solid(333, 21, kRed);
  gStatusUiLife[1] = Solid(333, 21, kGreen);
  gStatusUiLife[2] = Solid(333, 21, kBlue);
  gStageFrame = 0;
  Clear();
  DrawHud();  // frame 0: the trailing bar starts at the life
  EXPECT_EQ(CountOnRow(600, kGreen), 333);
  EXPECT_EQ(FirstX(600, kGreen), 13);

  gObjects[0].hp = 50;  // a hit to half
  struct Step {
    int frames;
    int red, blue;
  };
  // The bar shows half at once (the right half of its picture, from x 13);
  // the trailing bar behind it slides 1 % of the bar a frame, drawn before
  // it moves.
  const Step steps[] = {{1, 166, 333 - 166}, {10, 166, 303 - 166}, {40, 166, 203 - 166}, {60, 166, 0}};
  int ran = 0;
  for (const Step& s : steps) {
    for (; ran < s.frames; ++ran) {
      gStageFrame = 1 + ran;
      Clear();
      DrawHud();
    }
    EXPECT_EQ(CountOnRow(600, kRed), s.red) << s.frames;
    EXPECT_EQ(CountOnRow(600, kBlue), s.blue) << s.frames;
    EXPECT_EQ(FirstX(600, kRed), 13) << s.frames;
  }
  float held = gLifeShown;
  gObjects[0].anim = 5;  // she flinches: the trailing bar stands still
  DrawHud();
  EXPECT_EQ(gLifeShown, held);
}

TEST_F(HudTest, ReactSocketsAndUnits) {
  gStatusUiImages[6] = Solid(10, 10, kGreen);
  gStatusUiImages[0] = Solid(10, 10, kBlue);
  gSaveSlots[0].reactUnits = 3;
  gReact = 1;
  Clear();
  DrawHud();
  EXPECT_EQ(At(12, 612), kBlue);
  EXPECT_EQ(At(27, 612), kGreen);
  EXPECT_EQ(At(42, 612), kGreen);
  EXPECT_EQ(At(57, 612), kWhite);
}

TEST_F(HudTest, DamageNumberDigitsAre18PixelsApart) {
  const uint32_t colours[10] = {0x000010, 0x100000, 0x200000, 0x300000, 0x400000,
                                0x500000, 0x600000, 0x700000, 0x800000, 0x900000};
  for (int d = 0; d < 10; ++d) gNumberImages[16 + d] = Solid(4, 4, colours[d]);
  GameObject& n = gObjects[20];
  n.category = CAT_EFFECT;
  n.type = FX_DAMAGE_NUMBER;
  n.hp = 1;
  n.owner = 1;  // dealt to an enemy
  n.param = 1234;
  n.posX = 500.0f + 100.0f;
  n.posY = 300.0f;
  gCameraX = 100.0f;
  Clear();
  DrawDamageNumbers();
  // Units first, at x = 500 + 9 (4 - 2i).
  EXPECT_EQ(At(536 + 1, 286), colours[4]);
  EXPECT_EQ(At(518 + 1, 286), colours[3]);
  EXPECT_EQ(At(500 + 1, 286), colours[2]);
  EXPECT_EQ(At(482 + 1, 286), colours[1]);
  n.param = -7;  // never indexes below the digit set: shows 0
  Clear();
  DrawDamageNumbers();
  EXPECT_EQ(At(509 + 1, 286), colours[0]);
  n.category = 0;
}

TEST_F(HudTest, LifeDigitsAfterALethalHitShowZero) {
  for (int d = 0; d < 11; ++d) gStatusUiLifeNum[d] = Solid(4, 4, 0x010000 * (d + 1));
  gObjects[0].hp = -35;
  Clear();
  DrawLifeNumbers(0);
  // Maximum 100: units at 310, slash at 305 - 66; the current life's units
  // at 277 - 66.
  EXPECT_EQ(At(310 + 1, 551), 0x010000u);
  EXPECT_EQ(At(266 + 1, 551), 0x020000u);
  EXPECT_EQ(At(211 + 1, 551), 0x010000u);
  EXPECT_EQ(At(189 + 1, 551), kWhite);
}

}  // namespace
