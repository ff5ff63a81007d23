// The sound a player hears: a windowed run (on an X server of the test's
// own) plays through SDL's disk audio driver, which writes what the mixer
// gives the device into a file. That driver runs on the wall clock, so the
// file is read in order rather than at sample positions: silence until the
// first logo letter, the logo's tone, and the title music at the end of the
// run; with both volumes at 0, silence throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scenario/title_scenario.h"
#include "scenario/window_scenario.h"

namespace {

using namespace title_scenario;
using namespace window_scenario;

// The mixer's device format: 16-bit stereo at 44.1 kHz.
constexpr int kRate = 44100;
constexpr int kBlock = kRate / 100;  // 10 ms
// A block is silent up to this peak and holds sound from the next one on;
// the demo sounds at the default volumes peak in the hundreds.
constexpr int kSilentPeak = 2, kSoundPeak = 40;
// The logo letters' tone (a triangle at 880 Hz).
constexpr double kLogoHz = 880.0;

// Left and right samples of the file, interleaved.
std::vector<int16_t> ReadSamples(const fs::path& file) {
  std::string bytes = core_test::ReadBytes(file);
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The highest magnitude in each 10 ms block.
std::vector<int> BlockPeaks(const std::vector<int16_t>& samples) {
  std::vector<int> peaks;
  for (size_t at = 0; at + 2 * kBlock <= samples.size(); at += 2 * kBlock) {
    int peak = 0;
    for (size_t i = at; i < at + 2 * kBlock; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    peaks.push_back(peak);
  }
  return peaks;
}

// The pitch of `blocks` blocks of the left channel from block `first`: the
// rises through zero counted from the first to the last. A rise must cross
// a band around zero, so the decoder's faint noise adds none, and a quiet
// end of the stretch makes no difference.
double PitchHz(const std::vector<int16_t>& samples, size_t first, size_t blocks) {
  constexpr int kBand = 16;
  long firstRise = -1, lastRise = -1, rises = 0;
  bool low = false;
  for (size_t i = first * kBlock; i < (first + blocks) * kBlock && 2 * i < samples.size(); ++i) {
    int s = samples[2 * i];
    if (s <= -kBand) low = true;
    if (s >= kBand && low) {
      if (firstRise < 0) firstRise = long(i);
      lastRise = long(i);
      ++rises;
      low = false;
    }
  }
  return rises > 1 ? double(rises - 1) * kRate / double(lastRise - firstRise) : 0.0;
}

class AudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server_.connection(), nullptr) << server_.failure();
  }
  void TearDown() override { KillGame(game_); }

  // The boot with its logo, the opening movie skipped, then the
  // press-button screen with the title music for a second.
  std::vector<int16_t> Play() {
    std::ofstream(run_.Out("input.txt")) << kSkipMovie << " key Z\n";
    game_ = StartGame(server_.name(), run_.Home(), run_.Out("log.txt"),
                      {"--window-scale", "1", "--frames", std::to_string(kSkipMovie + 70), "--data",
                       run_.WorkFolder().string(), "--input", run_.Out("input.txt").string()},
                      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", run_.Out("audio.raw").string()}});
    EXPECT_EQ(Describe(WaitForEnding(game_)), "exit code 0") << Log();
    EXPECT_EQ(Log().find("lanterns: no audio"), std::string::npos) << Log();
    return ReadSamples(run_.Out("audio.raw"));
  }
  std::string Log() const { return core_test::ReadBytes(run_.Out("log.txt")); }

  XServer server_;
  TitleRun run_;
  pid_t game_ = -1;
};

TEST_F(AudioDevice, SilenceThenTheLogoToneThenTheTitleMusic) {
  std::vector<int16_t> samples = Play();
  std::vector<int> peaks = BlockPeaks(samples);
  ASSERT_GE(peaks.size(), 200u) << "two seconds at least";

  // Silence from the device's opening (the first frame) until the first
  // letter's sound (the sixth).
  auto firstSound = std::find_if(peaks.begin(), peaks.end(), [](int p) { return p > kSilentPeak; });
  ASSERT_NE(firstSound, peaks.end()) << "no sound at all";
  size_t logo = size_t(firstSound - peaks.begin());
  EXPECT_GT(logo, 0u) << "sound from the first block on";
  auto loud = std::find_if(firstSound, peaks.end(), [](int p) { return p >= kSoundPeak; });
  ASSERT_LE(loud - firstSound, 5) << "a faint start, then the tone";
  double pitch = PitchHz(samples, size_t(loud - peaks.begin()), 6);
  EXPECT_NEAR(pitch, kLogoHz, 0.05 * kLogoHz) << "the logo letters' tone first";

  // The title music plays to the end: the last half second holds sound, in a
  // lower register than the logo's tone. Not every 100 ms of it: a slow run
  // reaches the track's loop, and a window there can fall between two notes.
  size_t tail = peaks.size() - 50;
  EXPECT_GE(*std::max_element(peaks.begin() + tail, peaks.end()), kSoundPeak) << "no music at the end";
  double music = PitchHz(samples, tail, 50);
  EXPECT_LT(music, 0.7 * kLogoHz);
  std::printf("%zu ms of sound: silence for the first %zu ms, the logo at %.0f Hz, the music at the end peaking at %d "
              "(%.0f Hz by its zero crossings)\n",
              peaks.size() * 10, logo * 10, pitch, *std::max_element(peaks.begin() + tail, peaks.end()), music);
}

TEST_F(AudioDevice, BothVolumesAtZeroAreSilentThroughout) {
  const int32_t volume[2] = {0, 0};  // music, effects
  std::ofstream(run_.SaveFolder() / "Volume.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(volume), sizeof volume);
  std::vector<int16_t> samples = Play();
  ASSERT_GE(samples.size(), size_t(2 * 2 * kRate)) << "two seconds at least";
  size_t loud = size_t(std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }));
  EXPECT_EQ(loud, 0u) << "samples that are not 0";
  std::printf("%zu ms of sound, %zu samples not 0\n", samples.size() / 2 / (kRate / 1000), loud);
}

// A machine whose sound library finds no device: the game's own line says
// so, and the library's lines (one for each device it looked for) stay off
// the output. An empty configuration makes the library fail the same way
// wherever the test runs.
TEST_F(AudioDevice, NoDeviceIsTheGamesOneLine) {
  std::ofstream(run_.Out("empty.conf"));
  game_ = StartGame(server_.name(), run_.Home(), run_.Out("log.txt"),
                    {"--window-scale", "1", "--frames", "10", "--data", run_.WorkFolder().string()},
                    {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", run_.Out("empty.conf").string()}});
  EXPECT_EQ(Describe(WaitForEnding(game_)), "exit code 0") << Log();
  EXPECT_NE(Log().find("lanterns: no audio device ("), std::string::npos) << Log();
  EXPECT_EQ(Log().find("ALSA lib"), std::string::npos) << Log();
}

}  // namespace
