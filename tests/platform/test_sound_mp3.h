// Test fixtures for sound: MP3 tones made with the LAME encoder, and simple
// measures of decoded samples.
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <vector>

// A sine tone as MP3 bytes (mono, constant bit rate).
inline std::vector<uint8_t> MakeMp3Tone(double frequency, double seconds, int rate = 44100,
                                        short amplitude = 12000) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  lame_set_quality(lame, 7);
  lame_set_bWriteVbrTag(lame, 0);
  lame_init_params(lame);
  size_t count = size_t(seconds * rate);
  std::vector<short> pcm(count);
  for (size_t i = 0; i < count; ++i) {
    pcm[i] = short(amplitude * std::sin(2 * M_PI * frequency * double(i) / rate));
  }
  std::vector<uint8_t> mp3(count * 5 / 4 + 7200 + 7200);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(count), mp3.data(), int(mp3.size()));
  int m = lame_encode_flush(lame, mp3.data() + n, int(mp3.size()) - n);
  lame_close(lame);
  mp3.resize(size_t(n + m));
  return mp3;
}

// Frequency of the left channel of interleaved stereo, from its upward zero
// crossings over the frames [begin, end).
inline double MeasureFrequency(const int16_t* stereo, int64_t begin, int64_t end, int rate) {
  int crossings = 0;
  int64_t first = -1, last = -1;
  for (int64_t i = begin + 1; i < end; ++i) {
    if (stereo[(i - 1) * 2] < 0 && stereo[i * 2] >= 0) {
      if (first < 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return double(crossings - 1) * rate / double(last - first);
}
