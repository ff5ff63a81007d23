// Media costs: memory of a loaded soundtrack, a frame of edged Japanese text
// (cached and not), and the mixer's work per 10 ms of audio.
#include <benchmark/benchmark.h>
#include <lame/lame.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/internal.h"
#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/sound_mixer.h"
#include "platform/sound_internal.h"
#include "platform/sys.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

// A stereo chord as MP3 at 128 kbit/s, like a music track or an effect.
std::vector<uint8_t> EncodeChord(double seconds, double root) {
  const int rate = 44100;
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_num_channels(lame, 2);
  lame_set_brate(lame, 128);
  lame_set_quality(lame, 7);
  lame_init_params(lame);
  size_t count = size_t(seconds * rate);
  std::vector<short> left(count), right(count);
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / rate;
    left[i] = short(6000 * std::sin(2 * M_PI * root * t) + 3000 * std::sin(2 * M_PI * root * 1.5 * t));
    right[i] = short(6000 * std::sin(2 * M_PI * root * 1.25 * t));
  }
  std::vector<uint8_t> mp3(count * 5 / 4 + 14400);
  int n = lame_encode_buffer(lame, left.data(), right.data(), int(count), mp3.data(), int(mp3.size()));
  n += lame_encode_flush(lame, mp3.data() + n, int(mp3.size()) - n);
  lame_close(lame);
  mp3.resize(size_t(n));
  return mp3;
}

double RssMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

fs::path Scratch() {
  fs::path dir = fs::temp_directory_path() / ("lanterns_bench_media_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

// Memory after loading 10 three-minute tracks and 60 effects, as the loader does.
void BM_SoundtrackMemory(benchmark::State& state) {
  PlatformSetHeadless(true);
  fs::path dir = Scratch();
  std::vector<uint8_t> track = EncodeChord(180.0, 220.0);
  for (int i = 0; i < 10; ++i) WriteFile(dir / ("bgm" + std::to_string(i) + ".mp3"), track);
  for (int i = 0; i < 60; ++i) WriteFile(dir / ("se" + std::to_string(i) + ".mp3"), EncodeChord(0.4 + 0.02 * i, 300.0 + 10 * i));
  track.clear();
  track.shrink_to_fit();
  for (auto _ : state) {
    double before = RssMegabytes();
    std::vector<int> handles;
    for (int i = 0; i < 10; ++i) handles.push_back(SndLoad((dir / ("bgm" + std::to_string(i) + ".mp3")).c_str()));
    for (int i = 0; i < 60; ++i) handles.push_back(SndLoad((dir / ("se" + std::to_string(i) + ".mp3")).c_str()));
    double after = RssMegabytes();
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = after;
    state.counters["loaded_MB"] = after - before;
    int failed = 0;
    for (int h : handles) failed += h <= 0;
    state.counters["failed_loads"] = failed;
    SndShutdown();
    if (failed != 0) state.SkipWithError("some sounds did not load");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SoundtrackMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of 40 lines of edged Japanese text; state.range(0) = 1 draws the
// same lines every frame (cached), 0 new lines every frame (rendered).
void BM_EdgedTextFrame(benchmark::State& state) {
  PlatformSetHeadless(true);
  SysInit();
  GfxSetRenderTarget(SCREEN_BACK);
  int font = CreateFontToHandle(nullptr, 24, 8, FONT_TYPE_ANTIALIAS_EDGE, -1, 2, 0);
  if (font <= 0) {
    state.SkipWithError("no font with Japanese glyphs");
    SysShutdown();
    return;
  }
  bool cached = state.range(0) == 1;
  unsigned white = GfxMakeColor(255, 255, 255), black = GfxMakeColor(0, 0, 0);
  int frame = 0;
  char line[128];
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      std::snprintf(line, sizeof line, "翠影の剣士は今日も街道を行く 第%d話 %d", i, cached ? 0 : frame);
      GfxDrawText(20, 16 * i, line, white, font, black);
    }
    ++frame;
  }
  state.counters["lines_per_frame"] = 40;
  GfxDeleteFont(font);
  SysShutdown();
}
BENCHMARK(BM_EdgedTextFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The audio callback's work for 10 ms (441 frames) of 16 looping voices;
// state.range(0) of them are streamed music, the rest decoded effects.
void BM_Mix16Voices(benchmark::State& state) {
  auto effect = LoadSoundData(EncodeChord(1.0, 440.0));
  auto music = LoadSoundData(EncodeChord(20.0, 220.0), 0);
  if (!effect || !music) {
    state.SkipWithError("the test sounds did not decode");
    return;
  }
  Mixer mixer;
  int streamed = int(state.range(0));
  for (int i = 0; i < 16; ++i) {
    bool isMusic = i < streamed;
    int s = mixer.Add(isMusic ? music : effect, 1);
    mixer.SetVolume(s, 200);
    mixer.Play(s, true, true, isMusic ? Mp3Stream::Open(music->mp3) : nullptr);
    mixer.Advance(i * 997);  // voices at different places
  }
  std::vector<int16_t> out(441 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), 441);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix16Voices)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Opening a decoder for a three-minute track (done on the game thread when a
// voice of the track plays for the first time).
void BM_OpenMusicDecoder(benchmark::State& state) {
  auto music = LoadSoundData(EncodeChord(180.0, 220.0), 0);
  for (auto _ : state) {
    auto decoder = Mp3Stream::Open(music->mp3);
    benchmark::DoNotOptimize(decoder.get());
  }
}
BENCHMARK(BM_OpenMusicDecoder)->Unit(benchmark::kMillisecond);

}  // namespace
