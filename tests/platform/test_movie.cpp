// The opening movie as the game plays it: GfxLoadImage of a .wmv, started
// with GfxPlayImageMovie, drawn every frame on the virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_media_screen.h"
#include "test_movie_wmv.h"

namespace {

namespace fs = std::filesystem;

struct MovieTest : HeadlessScreenTest {
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    dir = fs::temp_directory_path() / ("lanterns_movie_api_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "00.wmv").string();
    ASSERT_TRUE(WriteTestWmv(path, 10, 10));
  }
  void TearDown() override {
    HeadlessScreenTest::TearDown();
    fs::remove_all(dir);
  }
  // The grey of the movie's centre as drawn at (0, 0) this frame.
  int DrawnGrey(int image) {
    GfxClearScreen();
    EXPECT_EQ(GfxDrawImage(0, 0, image, 0), 0);
    return int(At(Screen(), 32, 24) >> 16);
  }
  fs::path dir;
  std::string path;
};

TEST_F(MovieTest, DrawsTheFrameDueAndHoldsTheLast) {
  int movie = GfxLoadImage(path.c_str());
  ASSERT_GT(movie, 0);
  int w = 0, h = 0;
  GfxGetImageSize(movie, &w, &h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  int before = DrawnGrey(movie);
  SysWaitMs(1000);
  EXPECT_EQ(DrawnGrey(movie), before);  // not started: the first picture

  ASSERT_EQ(GfxPlayImageMovie(movie, 1, 0), 0);
  int first = DrawnGrey(movie);
  EXPECT_EQ(first, before);
  SysWaitMs(450);
  int fourth = DrawnGrey(movie);
  EXPECT_GT(fourth, first + 60);
  SysWaitMs(5000);
  int last = DrawnGrey(movie);
  EXPECT_GT(last, fourth + 60);
  SysWaitMs(3000);
  EXPECT_EQ(DrawnGrey(movie), last);
  EXPECT_EQ(GfxDeleteImage(movie), 0);
}

TEST_F(MovieTest, MissingOrUndecodableMoviesGiveMinusOne) {
  EXPECT_EQ(GfxLoadImage((dir / "none.wmv").string().c_str()), -1);
  std::string junk = (dir / "junk.wmv").string();
  std::ofstream(junk, std::ios::binary) << std::string(3000, 'z');
  EXPECT_EQ(GfxLoadImage(junk.c_str()), -1);
}

}  // namespace
