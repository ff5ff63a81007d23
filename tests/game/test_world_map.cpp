// The world map: set-up, locked and open links, the decide delay, the
// hand-over to the stage with region and music, and the name plate.
#include "test_town_fixture.h"

namespace {

// Two pictures are written into a temporary folder and the working folder is moved there so the
// map's relative image paths find them; the full-screen one is blue and the 276 by 94 plate red.
class WorldMapTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    content_.Write("img/map/00.png", core_test::MakePng(1280, 720, 0x0000FFFFu));
    content_.Write("img/map/01.png", core_test::MakePng(276, 94, 0xFF0000FFu));
    chdir_ = std::make_unique<core_test::ScopedChdir>(content_.path());
    gScene = SCENE_WORLD_MAP;
    gBlock = MAP_TOWN;
    gBgmBannerIndex = -1;
  }
  void TearDown() override {
    // The working folder is restored before the base teardown runs.
    chdir_.reset();
    TownTest::TearDown();
  }
  void Map(std::initializer_list<int32_t> pressed = {}) { Frame(UpdateWorldMapScene, pressed); }
  void Unlock(std::initializer_list<int> flags) {
    for (int f : flags) CurrentSlot().eventFlags[f] = 1;
  }

  core_test::TempDir content_;
  std::unique_ptr<core_test::ScopedChdir> chdir_;
};

// With no event flags two points are open, two markers each, making four; flags 1, 3 and 5 open
// five points, making ten.
TEST_F(WorldMapTest, SetUpPlacesTheFigureAndTwoMarkersPerOpenPoint) {
  gCameraX = 500.0f;
  Map();
  EXPECT_EQ(gQuit, 0);
  EXPECT_EQ(gMapEntered, 1);
  // Entering the map puts the camera back at 0 whatever it held.
  EXPECT_FLOAT_EQ(gCameraX, 0.0f);
  const GameObject& figure = gObjects[0];
  EXPECT_EQ(figure.category, CAT_EFFECT);
  EXPECT_EQ(figure.type, 10);
  EXPECT_EQ(figure.param, 280);
  EXPECT_EQ(figure.param2, 327);
  EXPECT_EQ(CountEffects(9), 4);

  gMapEntered = 0;
  Unlock({1, 3, 5});
  Map();
  EXPECT_EQ(CountEffects(9), 10);
}

TEST_F(WorldMapTest, AMissingMapPictureEndsTheGame) {
  std::filesystem::remove(content_.path() / "img/map/00.png");
  Map();
  EXPECT_EQ(gQuit, 1);
}

// A first plain frame raises the move counter from 50 to 51; the update with the keys raises it to
// 52 if nothing moves, while a move restarts it at 1.
TEST_F(WorldMapTest, LinksMoveOnlyToOpenPointsInRowOrder) {
  struct Case {
    int from;
    std::vector<int> flags;
    std::vector<int32_t> pressed;
    int to;
  };
  const Case cases[] = {
      {MAP_TOWN, {}, {ACT_RIGHT}, MAP_TOWN},
      {MAP_TOWN, {}, {ACT_UP}, MAP_TOWN},
      {MAP_TOWN, {}, {ACT_RIGHT, ACT_DOWN}, MAP_TOWN},  // a locked move ends the tests
      {MAP_TOWN, {}, {ACT_DOWN}, MAP_FOREST},
      {MAP_TOWN, {1}, {ACT_UP}, MAP_ICE_MOUNTAIN},
      {MAP_FOREST, {1}, {ACT_RIGHT}, MAP_FOREST},
      {MAP_FOREST, {3}, {ACT_RIGHT}, MAP_SHRINE},
      {MAP_ICE_MOUNTAIN, {1, 3, 5}, {ACT_LEFT, ACT_DOWN}, MAP_FOREST},  // the last one wins
      {MAP_ICE_MOUNTAIN, {1, 3}, {ACT_UP}, MAP_ICE_MOUNTAIN},
      {MAP_SHRINE, {5}, {ACT_UP}, MAP_STORM_PLAIN},
      {MAP_STORM_PLAIN, {}, {ACT_RIGHT}, MAP_SHRINE},
      {MAP_STORM_PLAIN, {}, {ACT_DOWN}, MAP_STORM_PLAIN},
  };
  for (const Case& c : cases) {
    std::memset(CurrentSlot().eventFlags, 0, sizeof CurrentSlot().eventFlags);
    for (int f : c.flags) CurrentSlot().eventFlags[f] = 1;
    gBlock = c.from;
    gMapMoveFrames = 50;
    Frame(UpdateWorldMapScene, {});
    ReleaseAll();
    for (int32_t a : c.pressed) gActionHeld[a] = 1;
    // This update runs without UpdateFade, so only the keys set just above are down.
    UpdateWorldMapScene();
    EXPECT_EQ(gBlock, c.to) << c.from << " " << c.pressed[0];
    EXPECT_EQ(gMapMoveFrames, c.to == c.from ? 52 : 1);
  }
}

// Owning the forest's Syega (level 0) makes the stage start its music banner at 0.
TEST_F(WorldMapTest, DecideWaitsTenFramesThenLoadsTheDestination) {
  CurrentSlot().syegaLevel[1] = 0;
  Map();
  Map({ACT_DOWN});
  // For ten frames after the move down, decide starts no fade; the eleventh does and sets the
  // region.
  for (int f = 0; f < 10; ++f) Map({ACT_DECIDE});
  EXPECT_EQ(gFadeState, FADE_NONE);
  Map({ACT_DECIDE});
  EXPECT_EQ(gFadeState, FADE_OUT);
  EXPECT_EQ(gRegion, 1);
  RunFadeOut(UpdateWorldMapScene);
  // Once the fade-out covers the screen, the next frame hands over to the stage with the block
  // still unloaded and a fade-in.
  Map();
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gBlock, MAP_FOREST);
  EXPECT_EQ(gBlockLoaded, 0);
  EXPECT_EQ(gEntrySide, 0);
  EXPECT_EQ(gMapEntered, 0);
  EXPECT_EQ(gFadeState, FADE_IN);
  EXPECT_EQ(gBgmBannerIndex, 0);
}

TEST_F(WorldMapTest, TheForestKeepsTheMusicUntilItsSyegaIsOwned) {
  // The counter at 50 lets decide act at once; the fresh slot does not own the forest's Syega, so
  // the banner stays -1.
  gBlock = MAP_FOREST;
  gMapMoveFrames = 50;
  Map({ACT_DECIDE});
  RunFadeOut(UpdateWorldMapScene);
  Map();
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gBgmBannerIndex, -1);
}

TEST_F(WorldMapTest, ThePlateOpensFromItsMiddle) {
  Map();
  Frames(4, UpdateWorldMapScene);
  Clear();
  // At n = 5 the plate spans about x 212 to 352, so 215 and 350 are red and 205 still shows the
  // blue map.
  UpdateWorldMapScene();  // n = 5: 140 pixels about x 282
  EXPECT_EQ(At(215, 250), 0xFF0000u);
  EXPECT_EQ(At(350, 250), 0xFF0000u);
  EXPECT_EQ(At(205, 250), 0x0000FFu);
  Frames(6, UpdateWorldMapScene);
  // Seven frames later the plate has opened as far as x 150.
  UpdateWorldMapScene();
  EXPECT_EQ(At(150, 250), 0xFF0000u);
}

}  // namespace
