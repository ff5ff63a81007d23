// The start-up loader's order and stopping rules, by the list of asset paths
// it opens from a small fixture content folder, and the same results when
// its images are decoded ahead in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game.h"
#include "core_fixture.h"
#include "platform/image_loader.h"

using core_test::MakePng;
using core_test::ScopedChdir;
using core_test::TempDir;

namespace {

std::vector<std::string> gOpened;
StreamFunctions gPlain;
StreamFunctions gLogging;

StreamHandle LoggingOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  gOpened.push_back(path);
  return gPlain.streamOpen(path, cacheFlag, ignored, asyncFlag);
}

const StreamModule* LoggingModule() {
  gPlain = FileStreams();
  gLogging = gPlain;
  gLogging.streamOpen = LoggingOpen;
  static StreamModule module{[] { return 0; }, [] { return 0; }, &gLogging};
  return &module;
}

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string png = MakePng(4, 2);
    const std::string frame = "0,3,0,0,8,8,0,0,1,0,0,0,0,0,0,0,0,0\n";
    // Effect type 3: two animations of three frames.
    dir_.Write("img/effect/Effect03Anime.csv", "h\nh\n" + frame + frame + frame + "/\n" + frame + frame + frame);
    for (int f = 0; f < 3; ++f) dir_.Write("img/effect/effect03_0" + std::to_string(f) + ".png", png);
    // Title images with a gap at 5.
    for (int i : {0, 1, 2, 3, 4, 6}) dir_.Write("img/title/0" + std::to_string(i) + ".png", MakePng(4 + i, 2 + i));
    // Tips 00 with its "a" picture, 01 without.
    dir_.Write("img/tips/00.png", png);
    dir_.Write("img/tips/00a.png", png);
    dir_.Write("img/tips/01.png", png);
    // Debris: type 0 has two pieces, type 1 none.
    dir_.Write("img/edead/00_00.png", png);
    dir_.Write("img/edead/00_01.png", png);
    // Portraits: character 0 has two pictures.
    dir_.Write("img/talkchara/00_00.png", png);
    dir_.Write("img/talkchara/00_01.png", png);

    // One worker: each path is opened when the loader tries it.
    ImageLoaderSetWorkers(1);
    SysUseStreamModule(LoggingModule());
    chdir_ = std::make_unique<ScopedChdir>(dir_.path());
    ASSERT_EQ(SysInit(), 0);
    gOpened.clear();
  }
  void TearDown() override {
    SysShutdown();
    SysUseStreamModule(nullptr);
    ImageLoaderSetWorkers(ImageLoaderDefaultWorkers());
  }

  static std::vector<std::string> Under(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& p : gOpened) {
      if (p.rfind(prefix, 0) == 0) out.push_back(p);
    }
    return out;
  }

  TempDir dir_;
  std::unique_ptr<ScopedChdir> chdir_;
};

TEST_F(Loader, OpensEverySeriesInOrderWithItsStoppingRule) {
  LoadAllResources();

  // The order of the series: the first path of each, in loading order.
  const std::vector<std::string> landmarks = {
      "img/effect/Effect00Anime.csv",   "img/player/Player00Anime.csv", "img/boss/boss00Anime.csv",
      "img/enemy/Enemy00Anime.csv",     "img/effect/effect03_00.png",   "img/edead/00_00.png",
      "img/Ring/ring.csv",              "img/block/BlockAnime.csv",     "img/aname/00.png",
      "img/aname/name/00.png",          "img/event/00.png",             "img/event/chara/00_00.png",
      "img/talkchara/00_00.png",        "img/status_ui/00.png",         "img/num/PDamage/00.png",
      "img/ui/00.png",                  "img/ui/slash/t00.png",         "img/tips/00.png",
      "img/battle_cutin/face/00_00.png", "img/battle_cutin/name/00_00.png", "img/battle_cutin/back/00.png",
      "img/battle_cutin/00.png",        "img/spell/00.png",             "img/spell/text/00_00.png",
      "img/ed/EndingText.csv",          "img/item/00_00.png",           "img/title/00.png",
      "img/title/text/00_0.png",        "img/enemyface/00.png",         "img/se/se00.mp3",
      "img/ExtraAnime/00.png",          "img/ExtraAnime/common01.png",  "img/trophy/00.png",
      "img/omake/00.png",               "img/bgm/00.mp3",
  };
  size_t previous = 0;
  for (const std::string& landmark : landmarks) {
    auto at = std::find(gOpened.begin(), gOpened.end(), landmark);
    ASSERT_NE(at, gOpened.end()) << landmark;
    size_t index = static_cast<size_t>(at - gOpened.begin());
    EXPECT_GE(index, previous) << landmark;
    previous = index;
  }

  using V = std::vector<std::string>;
  // Effect images by type and frame: once per animation.
  EXPECT_EQ(Under("img/effect/effect"),
            (V{"img/effect/effect03_00.png", "img/effect/effect03_01.png", "img/effect/effect03_02.png",
               "img/effect/effect03_00.png", "img/effect/effect03_01.png", "img/effect/effect03_02.png"}));
  // Until a gap: the failing number is tried, nothing after it.
  EXPECT_EQ(Under("img/title/0"), (V{"img/title/00.png", "img/title/01.png", "img/title/02.png",
                                     "img/title/03.png", "img/title/04.png", "img/title/05.png"}));
  EXPECT_EQ(gTitleImages[5], -1);
  EXPECT_EQ(gTitleImages[6], 0);
  EXPECT_EQ(Under("img/tips/"),
            (V{"img/tips/00.png", "img/tips/00a.png", "img/tips/01.png", "img/tips/01a.png", "img/tips/02.png"}));
  EXPECT_EQ(Under("img/edead/"),
            (V{"img/edead/00_00.png", "img/edead/00_01.png", "img/edead/00_02.png", "img/edead/01_00.png"}));
  EXPECT_EQ(Under("img/talkchara/"), (V{"img/talkchara/00_00.png", "img/talkchara/00_01.png",
                                        "img/talkchara/00_02.png", "img/talkchara/01_00.png"}));
  // Every number tried.
  EXPECT_EQ(Under("img/enemyface/").size(), 72u);
  EXPECT_EQ(Under("img/trophy/").size(), 11u);
  EXPECT_EQ(Under("img/bgm/").size(), 10u);
  EXPECT_EQ(Under("img/se/"), (V{"img/se/se00.mp3"}));

  // Measured frames and the constants.
  EXPECT_EQ(gAnimFrames[CAT_EFFECT][3][1][2].imageWidth, 4);
  EXPECT_EQ(gAnimFrames[CAT_EFFECT][3][1][2].imageHeight, 2);
  EXPECT_EQ(gObjectCapacity, OBJECT_CAPACITY);
  EXPECT_EQ(gMaxSyegaLevel, 79);
  EXPECT_EQ(gColliderSizes[1][1], 256);
  EXPECT_EQ(gTechniqueReactCost[2], 4);
  EXPECT_EQ(gSinTable[90], static_cast<float>(std::sin(90 * 0.017453293005625408)));
  EXPECT_EQ(gCosTable[180], -1.0f);
  EXPECT_STREQ(gKeyNames[0x2C], "Z");
  EXPECT_EQ(gMonsterTrace[40], 550);
  EXPECT_EQ(gAttackPower[1104], 230);
  EXPECT_EQ(gEnemyAttackPower[42], 185);
  EXPECT_GT(gLoadingStep, 3);
}

// The image tables the fixture fills, each handle counted from the first
// image of the load and followed by its image's size; -1 and 0 as they are.
std::vector<int> LoadedTables() {
  std::vector<int32_t*> entries;
  for (int32_t& h : gTitleImages) entries.push_back(&h);
  for (int i = 0; i < 3; ++i) entries.insert(entries.end(), {&gTipsImages[i], &gTipsImagesA[i], &gTalkPortraits[0][i]});
  for (int a = 0; a < 2; ++a) {
    for (int f = 0; f < 3; ++f) entries.push_back(&gAnimFrames[CAT_EFFECT][3][a][f].image);
  }
  for (int piece = 0; piece < 3; ++piece) entries.push_back(&gAnimFrames[CAT_DEBRIS][0][piece][0].image);
  int first = gAnimFrames[CAT_EFFECT][3][0][0].image;
  std::vector<int> out;
  for (int32_t* h : entries) {
    int w = 0, ht = 0;
    GfxGetImageSize(*h, &w, &ht);
    out.insert(out.end(), {*h > 0 ? *h - first : *h, w, ht});
    *h = 0;  // cleared for the next load
  }
  return out;
}

TEST_F(Loader, ParallelDecodingKeepsHandlesPicturesAndGaps) {
  std::vector<int> one;
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    SysShutdown();
    ImageLoaderSetWorkers(workers);
    ASSERT_EQ(SysInit(), 0);
    gLoadingStep = 0;
    LoadAllResources();
    EXPECT_EQ(gTitleImages[5], -1) << "the gap ends the series";
    EXPECT_GT(gTitleImages[4], 0);
    std::vector<int> tables = LoadedTables();
    if (workers == 1) one = tables;
    else EXPECT_EQ(tables, one);
  }
  // Read ahead, past the gap too.
  EXPECT_NE(std::find(gOpened.begin(), gOpened.end(), "img/title/06.png"), gOpened.end());
}

// Decoding ahead: the images after the block table are all read before the
// first sound effect is (they are announced at once, in the order they are
// taken), and none of them is read twice (a take that was not announced
// would read its own and throw the rest of the announced ones away).
TEST_F(Loader, WithWorkersEveryStartupImageIsReadAheadAndOnce) {
  SysShutdown();
  ImageLoaderSetWorkers(4);
  ASSERT_EQ(SysInit(), 0);
  gOpened.clear();
  LoadAllResources();
  auto firstSound = std::find(gOpened.begin(), gOpened.end(), "img/se/se00.mp3");
  ASSERT_NE(firstSound, gOpened.end());
  for (auto at = firstSound; at != gOpened.end(); ++at) EXPECT_EQ(at->find(".png"), std::string::npos) << *at;
  auto blockTable = std::find(gOpened.begin(), gOpened.end(), "img/block/BlockAnime.csv");
  ASSERT_LT(blockTable, firstSound);
  std::vector<std::string> images;
  for (auto at = blockTable; at != gOpened.end(); ++at) {
    if (at->find(".png") != std::string::npos) images.push_back(*at);
  }
  std::sort(images.begin(), images.end());
  auto twice = std::adjacent_find(images.begin(), images.end());
  EXPECT_EQ(twice, images.end()) << *twice << " read twice";
}

TEST_F(Loader, MissingFirstMapImageQuits) {
  gQuit = 0;
  LoadMapImages();
  EXPECT_EQ(gQuit, 1);
  EXPECT_EQ(gMapImages[0], -1);
  gQuit = 0;
}

}  // namespace
