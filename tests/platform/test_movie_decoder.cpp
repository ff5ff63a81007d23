// Movie decoding through the stream functions: the picture due at a time,
// the last picture held at the end, and damaged files refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/movie_decoder.h"
#include "test_movie_wmv.h"

namespace {

namespace fs = std::filesystem;

// The grey level of the picture's centre (the red channel).
int Grey(const MovieDecoder& m) {
  uint32_t p = m.Pixels()[size_t(m.Height() / 2 * m.Width() + m.Width() / 2)];
  return int((p >> 16) & 255);
}

struct MovieDecoderTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lanterns_movie_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "00.wmv").string();
    ASSERT_TRUE(WriteTestWmv(path, 10, 10));
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(MovieDecoderTest, ShowsThePictureDueAndHoldsTheLast) {
  auto m = MovieDecoder::Open(path.c_str());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Width(), 64);
  EXPECT_EQ(m->Height(), 48);
  EXPECT_EQ(m->Pixels()[0] >> 24, 0xFFu);
  int first = Grey(*m);

  EXPECT_FALSE(m->AdvanceTo(50));  // picture 0 still due
  EXPECT_TRUE(m->AdvanceTo(450));  // picture 4 is due from 400 ms
  int fourth = Grey(*m);
  EXPECT_NEAR(fourth - first, 4 * 20 * 255 / 219, 6);  // luma steps, full range

  m->AdvanceTo(5000);
  EXPECT_TRUE(m->Ended());
  int last = Grey(*m);
  EXPECT_NEAR(last - first, 9 * 20 * 255 / 219, 8);
  EXPECT_FALSE(m->AdvanceTo(60000));
  EXPECT_EQ(Grey(*m), last);
}

TEST_F(MovieDecoderTest, MissingOrDamagedFilesAreRefusedOrCutShort) {
  EXPECT_FALSE(MovieDecoder::Open((dir / "none.wmv").string().c_str()));
  EXPECT_FALSE(MovieDecoder::Open(nullptr));

  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const char* name, const std::string& content) {
    std::string p = (dir / name).string();
    std::ofstream(p, std::ios::binary) << content;
    return p;
  };
  EXPECT_FALSE(MovieDecoder::Open(write("empty.wmv", "").c_str()));
  EXPECT_FALSE(MovieDecoder::Open(write("head.wmv", bytes.substr(0, 200)).c_str()));
  std::string noise(bytes.size(), '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919u) >> 3);
  EXPECT_FALSE(MovieDecoder::Open(write("noise.wmv", noise).c_str()));

  // Cut in half: what is there plays, then the picture holds.
  auto half = MovieDecoder::Open(write("half.wmv", bytes.substr(0, bytes.size() / 2)).c_str());
  if (half) {
    half->AdvanceTo(60000);
    EXPECT_TRUE(half->Ended());
  }
  // Scribbled over past the headers: no crash, no endless decoding.
  std::string scribbled = bytes;
  for (size_t i = bytes.size() / 3; i < bytes.size(); i += 7) scribbled[i] = char(i);
  if (auto m = MovieDecoder::Open(write("scribbled.wmv", scribbled).c_str())) {
    m->AdvanceTo(60000);
    EXPECT_TRUE(m->Ended());
  }
}

}  // namespace
