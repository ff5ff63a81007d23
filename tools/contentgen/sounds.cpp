// Sound effects, music and the logo and movie sounds: short tones and chords
// made with integer oscillators (the same samples on every machine) and
// encoded as MP3 with LAME.
#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/contentgen/catalog.h"
#include "tools/contentgen/files.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

constexpr int kRate = 22050;

// Pitch of a semitone above A2 (110 Hz), in millihertz; integer table so the
// samples never depend on the maths library.
uint32_t NoteMilliHz(int semitone) {
  static const uint32_t octave[12] = {110000, 116541, 123471, 130813, 138591, 146832,
                                      155563, 164814, 174614, 184997, 195998, 207652};
  uint32_t f = octave[((semitone % 12) + 12) % 12];
  for (int o = semitone / 12; o > 0; --o) f *= 2;
  return f;
}

// Adds a triangle tone of `ms` milliseconds at `startMs` with a linear decay.
void AddTone(std::vector<int32_t>* mix, int startMs, int ms, int semitone, int amplitude) {
  uint64_t step = (static_cast<uint64_t>(NoteMilliHz(semitone)) << 32) / (1000ull * kRate);
  uint32_t phase = 0;
  size_t first = static_cast<size_t>(startMs) * kRate / 1000;
  size_t count = static_cast<size_t>(ms) * kRate / 1000;
  if (mix->size() < first + count) mix->resize(first + count, 0);
  for (size_t i = 0; i < count; ++i) {
    int32_t p = static_cast<int32_t>(phase >> 16);  // 0..65535
    int32_t tri = p < 32768 ? p * 2 - 32768 : 98303 - p * 2;  // -32768..32767
    int32_t env = static_cast<int32_t>((count - i) * 1024 / count);
    size_t attack = std::min<size_t>(count, kRate / 200);
    if (i < attack) env = env * static_cast<int32_t>(i) / static_cast<int32_t>(attack);
    (*mix)[first + i] += tri / 64 * amplitude / 512 * env / 1024;
    phase += static_cast<uint32_t>(step);
  }
}

void EncodeMp3(const std::string& path, const std::vector<int32_t>& mix) {
  std::vector<short> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) pcm[i] = static_cast<short>(std::clamp(mix[i], -32767, 32767));
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 32);
  lame_set_VBR(lame, vbr_off);
  lame_set_bWriteVbrTag(lame, 0);
  lame_set_quality(lame, 5);
  if (lame_init_params(lame) < 0) {
    std::fprintf(stderr, "MP3 encoder set-up failed\n");
    std::exit(1);
  }
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
  int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(), static_cast<int>(out.size()));
  if (n < 0) {
    std::fprintf(stderr, "MP3 encoding failed for %s\n", path.c_str());
    std::exit(1);
  }
  int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(lame);
  if (tail < 0) {
    std::fprintf(stderr, "MP3 encoding failed for %s\n", path.c_str());
    std::exit(1);
  }
  WriteFileBytes(path, out.data(), static_cast<size_t>(n + tail));
}

// Sound effect n: a short chord whose root rises with n, so each is distinct.
std::vector<int32_t> SoundEffect(int n) {
  std::vector<int32_t> mix;
  int root = 12 + (n * 5) % 30;
  int ms = 120 + (n % 4) * 60;
  AddTone(&mix, 0, ms, root, 400);
  AddTone(&mix, 0, ms, root + 4 + (n % 2), 300);
  if (n % 3 == 0) AddTone(&mix, ms / 3, ms, root + 7, 300);
  return mix;
}

// Music: a four-chord progression repeated for the track's length; the loop
// point lies inside it.
std::vector<int32_t> Music(int track, int lengthMs) {
  static const int progressions[4][4] = {{0, 5, 7, 3}, {0, 8, 3, 10}, {0, 3, 5, 7}, {0, 7, 9, 5}};
  const int* chords = progressions[track % 4];
  int beat = 250 + (track % 3) * 50;
  std::vector<int32_t> mix;
  for (int t = 0, k = 0; t + beat <= lengthMs; t += beat, ++k) {
    int root = 12 + track + chords[(k / 4) % 4];
    AddTone(&mix, t, beat, root, 260);
    AddTone(&mix, t, beat, root + 12 + ((k % 4) == 3 ? 7 : 4), 200);
    if (k % 2 == 0) AddTone(&mix, t, beat * 2 <= lengthMs - t ? beat * 2 : beat, root - 12, 260);
  }
  mix.resize(static_cast<size_t>(lengthMs) * kRate / 1000, 0);
  return mix;
}

}  // namespace

void WriteSounds(const std::string& root) {
  for (int n = 0; n < kSeCount; ++n) EncodeMp3(root + Format("/img/se/se%02d.mp3", n), SoundEffect(n));
  for (int t = 0; t < kBgmCount; ++t) EncodeMp3(root + Format("/img/bgm/%02d.mp3", t), Music(t, BgmLengthMs(t)));
  std::vector<int32_t> blip;
  AddTone(&blip, 0, 90, 36, 400);
  EncodeMp3(root + "/img/title/CPLG/Sound.mp3", blip);
  std::vector<int32_t> chime;
  for (int k = 0; k < 3; ++k) AddTone(&chime, k * 80, 1200 - k * 80, 24 + k * 4 + (k == 2 ? -1 : 0), 300);
  EncodeMp3(root + "/img/title/CPLG/sound2.mp3", chime);
  EncodeMp3(root + "/img/se/00.mp3", Music(11, 4000));
}

}  // namespace content
