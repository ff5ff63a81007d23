// MP3 decoding, the volume curve and the mixer's voices, without a device.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sound_decode.h"
#include "platform/sound_mixer.h"
#include "test_sound_mp3.h"

namespace {

// Encoder delay and padding add at most a few frames of 1,152 samples.
constexpr int64_t kSlack = 3 * 1152;

TEST(SoundDecode, ToneHasItsLengthAndPitchAtEveryRate) {
  struct Case {
    int rate;
    double frequency;
  };
  for (Case c : {Case{44100, 440.0}, Case{22050, 440.0}, Case{48000, 1000.0}}) {
    SCOPED_TRACE(c.rate);
    auto data = LoadSoundData(MakeMp3Tone(c.frequency, 1.0, c.rate));
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->Streamed());
    EXPECT_GE(data->frames, kMixRate - 1152);
    EXPECT_LE(data->frames, kMixRate + kSlack);
    EXPECT_NEAR(MeasureFrequency(data->pcm.data(), 4000, 40000, kMixRate), c.frequency,
                c.frequency * 0.01);
    // Mono comes out on both channels.
    EXPECT_EQ(data->pcm[20000 * 2], data->pcm[20000 * 2 + 1]);
  }
}

TEST(SoundDecode, DamagedFilesGiveAShorterSoundOrNone) {
  std::vector<uint8_t> mp3 = MakeMp3Tone(440.0, 2.0);
  auto whole = LoadSoundData(mp3);
  ASSERT_TRUE(whole);

  std::vector<uint8_t> half(mp3.begin(), mp3.begin() + mp3.size() / 2);
  auto truncated = LoadSoundData(half);
  ASSERT_TRUE(truncated);
  EXPECT_LT(truncated->frames, whole->frames * 2 / 3);
  EXPECT_GT(truncated->frames, whole->frames / 3);

  std::vector<uint8_t> noise(20000);
  uint32_t x = 12345;
  for (auto& b : noise) b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
  EXPECT_FALSE(LoadSoundData(noise));
  EXPECT_FALSE(LoadSoundData({}));
  EXPECT_FALSE(LoadSoundData(std::vector<uint8_t>(mp3.begin(), mp3.begin() + 40)));

  // Garbage in the middle: at least the part before it plays.
  std::vector<uint8_t> holed = mp3;
  std::memset(holed.data() + holed.size() / 2, 0x55, 3000);
  auto mended = LoadSoundData(holed);
  ASSERT_TRUE(mended);
  EXPECT_GE(mended->frames, whole->frames * 2 / 5);
  EXPECT_LE(mended->frames, whole->frames);
}

TEST(SoundDecode, StreamedSoundPlaysTheSameSamplesAsDecodedWhole) {
  std::vector<uint8_t> mp3 = MakeMp3Tone(300.0, 1.5);
  auto whole = LoadSoundData(mp3);
  auto streamed = LoadSoundData(mp3, 0);
  ASSERT_TRUE(whole && streamed);
  ASSERT_TRUE(streamed->Streamed());
  EXPECT_TRUE(streamed->pcm.empty());
  EXPECT_EQ(streamed->frames, whole->frames);

  Mixer a, b;
  int sa = a.Add(whole, 1), sb = b.Add(streamed, 1);
  ASSERT_TRUE(a.Play(sa, false, true));
  ASSERT_TRUE(b.Play(sb, false, true));
  std::vector<int16_t> outA(4410 * 2), outB(4410 * 2);
  for (int block = 0; block < 20; ++block) {
    a.Mix(outA.data(), 4410);
    b.Mix(outB.data(), 4410);
    ASSERT_EQ(outA, outB) << "block " << block;
  }
}

TEST(SoundVolume, FollowsTheDecibelCurve) {
  struct Case {
    int volume, hundredthsDb;
  };
  for (Case c : {Case{0, -10000}, Case{-5, -10000}, Case{1, -2406}, Case{128, -299},
                 Case{200, -105}, Case{254, -1}, Case{255, 0}, Case{300, 0}}) {
    EXPECT_EQ(SoundVolumeToHundredthsDb(c.volume), c.hundredthsDb) << c.volume;
  }
  EXPECT_FLOAT_EQ(SoundGainOfHundredthsDb(0), 1.0f);
  EXPECT_NEAR(SoundGainOfHundredthsDb(-600), 0.501f, 0.001f);
  EXPECT_EQ(SoundGainOfHundredthsDb(-10000), 0.0f);
}

// A mixer fixture with a short synthetic sound of known samples: frame i
// holds the value i on both channels.
struct MixerTest : ::testing::Test {
  static std::shared_ptr<const SoundData> Ramp(int64_t frames) {
    auto d = std::make_shared<SoundData>();
    d->frames = frames;
    for (int64_t i = 0; i < frames; ++i) {
      d->pcm.push_back(int16_t(i));
      d->pcm.push_back(int16_t(i));
    }
    return d;
  }
  Mixer mixer;
};

TEST_F(MixerTest, OncePlayStopsAtItsEnd) {
  int s = mixer.Add(Ramp(1000), 3);
  EXPECT_EQ(mixer.IsPlaying(s), 0);
  ASSERT_TRUE(mixer.Play(s, false, true));
  mixer.Advance(999);
  EXPECT_EQ(mixer.IsPlaying(s), 1);
  mixer.Advance(1);
  EXPECT_EQ(mixer.IsPlaying(s), 0);

  // Mixing ends it in the same place and then gives silence.
  ASSERT_TRUE(mixer.Play(s, false, true));
  std::vector<int16_t> out(1200 * 2);
  mixer.Mix(out.data(), 1200);
  EXPECT_EQ(out[999 * 2], 999);
  EXPECT_EQ(out[1000 * 2], 0);
  EXPECT_EQ(mixer.IsPlaying(s), 0);
}

TEST_F(MixerTest, LoopKeepsPlayingAndRestartsAtItsLoopPoint) {
  int s = mixer.Add(Ramp(1000), 1);
  ASSERT_TRUE(mixer.SetLoopPoint(s, 300));
  ASSERT_TRUE(mixer.Play(s, true, true));
  mixer.Advance(2000);
  EXPECT_EQ(mixer.IsPlaying(s), 1);
  // 1000 to the end, then 700 per pass from 300: 2000 lands on 300 + 300.
  EXPECT_EQ(mixer.Position(s), 600);
  // A huge step (a long stall of the clock) stays on the loop.
  mixer.Advance(int64_t{1} << 40);
  EXPECT_GE(mixer.Position(s), 300);
  EXPECT_LT(mixer.Position(s), 1000);

  ASSERT_TRUE(mixer.Play(s, true, true));
  std::vector<int16_t> out(1400 * 2);
  mixer.Mix(out.data(), 1400);
  EXPECT_EQ(out[999 * 2], 999);
  EXPECT_EQ(out[1000 * 2], 300);
  EXPECT_EQ(out[1399 * 2 + 1], 699);
}

TEST_F(MixerTest, LoopPointPastTheEndLoopsTheWholeSound) {
  int s = mixer.Add(Ramp(1000), 1);
  ASSERT_TRUE(mixer.SetLoopPoint(s, 5000));
  ASSERT_TRUE(mixer.Play(s, true, true));
  mixer.Advance(1250);
  EXPECT_EQ(mixer.Position(s), 250);
}

TEST_F(MixerTest, StopResumeAndOverlappingPlays) {
  int s = mixer.Add(Ramp(1000), 2);
  ASSERT_TRUE(mixer.Play(s, false, true));
  mixer.Advance(400);
  ASSERT_TRUE(mixer.Stop(s));
  EXPECT_EQ(mixer.IsPlaying(s), 0);
  // Not from the start: where it stopped.
  ASSERT_TRUE(mixer.Play(s, false, false));
  EXPECT_EQ(mixer.Position(s), 400);
  // Playing and asked again without fromStart: it just goes on.
  ASSERT_TRUE(mixer.Play(s, false, false));
  EXPECT_EQ(mixer.Position(s), 400);

  // A second play overlaps on the free voice; both are heard.
  ASSERT_TRUE(mixer.Play(s, false, true));
  std::vector<int16_t> out(2 * 2);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out[2], 400 + 1 + 0 + 1);
  // With every voice busy the oldest restarts.
  ASSERT_TRUE(mixer.Play(s, false, true));
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 2 + 0);
}

TEST_F(MixerTest, VolumeScalesAndSilentVoicesKeepTime) {
  int s = mixer.Add(Ramp(1000), 1);
  ASSERT_TRUE(mixer.SetVolume(s, 128));
  ASSERT_TRUE(mixer.Play(s, false, true));
  std::vector<int16_t> out(600 * 2);
  mixer.Mix(out.data(), 600);
  EXPECT_NEAR(out[500 * 2], 500 * std::pow(10.0, -299 / 2000.0), 1.0);
  ASSERT_TRUE(mixer.SetVolume(s, 0));
  mixer.Mix(out.data(), 300);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(mixer.Position(s), 900);
}

TEST_F(MixerTest, InvalidAndDeletedHandlesAreRefused) {
  int s = mixer.Add(Ramp(100), 1);
  EXPECT_EQ(mixer.Add(nullptr, 1), -1);
  ASSERT_TRUE(mixer.Play(s, true, true));
  ASSERT_TRUE(mixer.Remove(s));
  for (int h : {0, -1, s, s + 1}) {
    EXPECT_FALSE(mixer.Play(h, false, true)) << h;
    EXPECT_FALSE(mixer.Stop(h)) << h;
    EXPECT_EQ(mixer.IsPlaying(h), -1) << h;
    EXPECT_FALSE(mixer.SetVolume(h, 10)) << h;
    EXPECT_FALSE(mixer.Remove(h)) << h;
  }
  // Handles are not reused.
  EXPECT_EQ(mixer.Add(Ramp(10), 1), s + 1);
}

}  // namespace
