// The sound handles as the game uses them: files read through the stream
// functions, and playback that keeps time with the headless virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/internal.h"
#include "platform/sound.h"
#include "platform/sound_internal.h"
#include "platform/sys.h"
#include "test_sound_mp3.h"

namespace {

namespace fs = std::filesystem;

struct SoundApiTest : ::testing::Test {
  void SetUp() override {
    // Headless mode is set before any sound is loaded, so every test here starts in the same mode.
    PlatformSetHeadless(true);
    // The process id in the folder name keeps test processes running at the same time from sharing
    // files.
    dir = fs::temp_directory_path() / ("lanterns_sound_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    SndShutdown();
    fs::remove_all(dir);
  }
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             std::streamsize(bytes.size()));
    return p.string();
  }
  fs::path dir;
};

TEST_F(SoundApiTest, OncePlayReportsPlayingUntilItsEnd) {
  int s = SndLoad(Write("se.mp3", MakeMp3Tone(440.0, 1.0)).c_str(), 3, -1);
  ASSERT_GT(s, 0);
  EXPECT_EQ(SndIsPlaying(s), 0);
  ASSERT_EQ(SndPlay(s, PLAY_BACKGROUND, 1), 0);
  // 900 ms into a one-second tone it still plays; at 1200 ms it is past the end, even allowing for
  // encoder padding.
  SysWaitMs(900);
  EXPECT_EQ(SndIsPlaying(s), 1);
  SysWaitMs(300);
  EXPECT_EQ(SndIsPlaying(s), 0);
}

TEST_F(SoundApiTest, LoopIsStillPlayingAfterTwiceItsLength) {
  // Long enough to be streamed, like music.
  int s = SndLoad(Write("bgm.mp3", MakeMp3Tone(220.0, 12.0)).c_str());
  ASSERT_GT(s, 0);
  ASSERT_EQ(SndSetLoopPoint(3192, s), 0);
  ASSERT_EQ(SndSetVolume(128, s), 0);
  ASSERT_EQ(SndPlay(s, PLAY_LOOP, 1), 0);
  // 1500 waits of 16 ms come to 24 seconds, twice the 12-second tone, and the sound must report
  // playing after every wait.
  for (int frame = 0; frame < 60 * 25; ++frame) {
    SysWaitMs(16);
    ASSERT_EQ(SndIsPlaying(s), 1) << frame;
  }
  ASSERT_EQ(SndStop(s), 0);
  EXPECT_EQ(SndIsPlaying(s), 0);
}

TEST_F(SoundApiTest, MissingDamagedAndDeletedSounds) {
  EXPECT_EQ(SndLoad((dir / "none.mp3").string().c_str()), -1);
  EXPECT_EQ(SndLoad(Write("empty.mp3", {}).c_str()), -1);
  EXPECT_EQ(SndLoad(Write("text.mp3", std::vector<uint8_t>(5000, 'a')).c_str()), -1);
  std::vector<uint8_t> tone = MakeMp3Tone(440.0, 1.0);
  // Only the first third of the bytes is kept, roughly a third of a second of sound, so the wait
  // of 500 ms reaches past its end.
  tone.resize(tone.size() / 3);
  int cut = SndLoad(Write("cut.mp3", tone).c_str());
  ASSERT_GT(cut, 0);
  ASSERT_EQ(SndPlay(cut, PLAY_BACKGROUND, 1), 0);
  SysWaitMs(500);
  EXPECT_EQ(SndIsPlaying(cut), 0);  // a third of a second of sound

  ASSERT_EQ(SndDelete(cut), 0);
  // Zero, minus one and a handle already deleted are each refused by every call; SndIsPlaying is
  // only required not to report 1.
  for (int h : {0, -1, cut}) {
    EXPECT_EQ(SndPlay(h, PLAY_BACKGROUND, 1), -1);
    EXPECT_EQ(SndStop(h), -1);
    EXPECT_NE(SndIsPlaying(h), 1);
    EXPECT_EQ(SndSetVolume(255, h), -1);
    EXPECT_EQ(SndSetLoopPoint(0, h), -1);
    EXPECT_EQ(SndDelete(h), -1);
  }
}

}  // namespace
