// Assets that are there but cannot be used are named on standard error, once
// per file, when the game's load takes them; a missing file stays silent.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_loader.h"
#include "platform/sound.h"
#include "test_sound_mp3.h"
#include "video_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test adds a fresh directory under /tmp to the headless video fixture; the assets whose load
// reports are captured are written there.
class LoadReport : public HeadlessVideo {
 protected:
  void SetUp() override {
    HeadlessVideo::SetUp();
    char pattern[] = "/tmp/lanterns_report_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ImageLoaderSetWorkers(4);  // announced images go to the decode workers
  }
  void TearDown() override {
    HeadlessVideo::TearDown();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    return dir_ + "/" + name;
  }
  // This is a whole 64×32 PNG made by the platform's own encoder; cut to 60 bytes, it is the case
  // expected to fail as bad data rather than as not a PNG.
  std::string Png() {
    std::string path = dir_ + "/whole.png";
    EXPECT_EQ(VidWritePng(AT_FDCWD, path.c_str(), std::vector<uint32_t>(64 * 32, 0xFF336699u), 64, 32), 0);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // This is the exact standard-error text expected for path, or the empty string when why is null
  // and the load must print nothing.
  std::string Line(const std::string& path, const char* why) {
    return why ? "lanterns: " + path + " not loaded: " + why + "\n" : "";
  }
  std::string dir_;
};

TEST_F(LoadReport, EachUnusableFileIsNamedOnceWithTheReason) {
  fs::create_directory(dir_ + "/folder.png");
  fs::create_directory(dir_ + "/back\\slash.png");  // an absolute path: the backslash is part of the name
  std::string mp3 = [] {
    std::vector<uint8_t> tone = MakeMp3Tone(440.0, 0.2);
    return std::string(tone.begin(), tone.end());
  }();
  struct Case {
    std::string path;
    const char* why;  // null: nothing said
  } cases[] = {
      {dir_ + "/missing.png", nullptr},
      {dir_ + "/folder.png", "unreadable"},
      {dir_ + "/back\\slash.png", "unreadable"},
      {dir_ + "/back\\missing.png", nullptr},
      {Write("text.png", "not a picture"), "not a PNG"},
      {Write("empty.png", ""), "not a PNG"},
      {Write("cut.png", Png().substr(0, 60)), "bad data"},
      {dir_ + "/missing.mp3", nullptr},
      {Write("noise.mp3", std::string(3000, '\x5A')), "bad data"},
      {Write("cut.mp3", mp3.substr(0, mp3.size() / 2)), nullptr},  // plays what is there
      {dir_ + "/missing.wmv", nullptr},
      {Write("text.wmv", "not a movie"), "bad data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    bool sound = c.path.ends_with(".mp3");
    testing::internal::CaptureStderr();
    // Each file is loaded twice, yet the captured output must hold at most one line, so a file is
    // reported only once however often its load fails.
    for (int load = 0; load < 2; ++load) {
      if (sound) {
        int handle = SndLoad(c.path.c_str(), 3, -1);
        // A cut MP3 plays the part that decodes, so its handle is checked only in the cases that
        // give a reason.
        if (c.why) {
          EXPECT_EQ(handle, -1);
        }
      } else {
        // Every image case must fail, but only the cases with a reason may print.
        EXPECT_EQ(GfxLoadImage(c.path.c_str()), -1);
      }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Line(c.path, c.why));
  }
}

// A name with a control character in it is named on one line, escaped.
TEST_F(LoadReport, AControlCharacterInTheNameIsEscaped) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"two\nlines.png", "two\\nlines.png"},
      {"red\x1b[31m.png", "red\\x1b[31m.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string path = Write(c.name, "not a picture");
    testing::internal::CaptureStderr();
    // Newline is shown as \n and the escape byte as \x1b, so the report stays on one line and
    // sends no terminal control sequence.
    EXPECT_EQ(GfxLoadImage(path.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Line(dir_ + "/" + c.shown, "not a PNG"));
  }
}

TEST_F(LoadReport, AnImageReadAheadIsNamedOnlyWhenTheLoadTakesIt) {
  std::string bad = Write("bad.png", "not a picture");
  std::string good = Write("good.png", Png());
  testing::internal::CaptureStderr();
  // Announcing gives both files to the decode workers before any load asks for them; the bad
  // file's failure is not printed at that point.
  GfxAnnounceImage(bad.c_str());
  GfxAnnounceImage(good.c_str());
  EXPECT_GT(GfxLoadImage(good.c_str()), 0);  // the bad one is dropped unasked
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  // Announced again and then loaded, the same bad file is reported once, by the load.
  GfxAnnounceImage(bad.c_str());
  EXPECT_EQ(GfxLoadImage(bad.c_str()), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), Line(bad, "not a PNG"));
}

}  // namespace
