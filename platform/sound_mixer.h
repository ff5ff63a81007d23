// The software mixer behind the sound handles: each sound has a few voices
// (overlapping plays of the same effect), each voice a position, a loop flag
// and the sound's gain. Every method is safe to call from the game thread
// while the audio thread mixes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound_decode.h"

// The volume curve: 0..255 heard as trunc(1000 x log10(volume / 255))
// hundredths of a decibel, never below -10,000.
int SoundVolumeToHundredthsDb(int volume);
float SoundGainOfHundredthsDb(int hundredthsDb);

class Mixer {
 public:
  static constexpr int kMaxVoicesPerSound = 8;

  // A handle from 1; handles are never reused, so a stale one stays invalid.
  int Add(std::shared_ptr<const SoundData> data, int voices);
  bool Remove(int sound);

  // Starts a play: fromStart takes a free voice (or the oldest one) from the
  // start; otherwise a stopped sound resumes where it stopped and a playing
  // one goes on. `decoder` is a decoder opened beforehand for streamed sounds
  // so that the audio thread does not open one; it may be null.
  bool Play(int sound, bool loop, bool fromStart, std::unique_ptr<Mp3Stream> decoder = nullptr);
  bool Stop(int sound);
  int IsPlaying(int sound) const;  // 1, 0, or -1 for an invalid handle
  bool SetLoopPoint(int sound, int64_t frame);
  bool SetVolume(int sound, int volume);
  // Frame position of the most recently started playing voice, -1 when none.
  int64_t Position(int sound) const;
  // True while a voice of a streamed sound has no decoder of its own yet.
  bool NeedsDecoder(int sound) const;
  std::shared_ptr<const SoundData> Data(int sound) const;

  // Moves every playing voice on without producing sound (no device, or the
  // virtual clock of a headless run).
  void Advance(int64_t frames);
  // Mixes the next `frames` stereo frames of every playing voice into out.
  void Mix(int16_t* out, int frames);

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    int64_t position = 0;
    uint64_t serial = 0;  // start order, to pick the oldest voice
    std::unique_ptr<Mp3Stream> decoder;
  };
  struct Sound {
    std::shared_ptr<const SoundData> data;
    int64_t loopStart = 0;
    float gain = 1.0f;
    int64_t resumePosition = 0;
    std::vector<Voice> voices;
  };

  Sound* Find(int sound);
  const Sound* Find(int sound) const;
  static int64_t LoopStartOf(const Sound& s);
  static void Step(const Sound& s, Voice& v, int64_t frames);
  void MixVoice(Sound& s, Voice& v, float* accumulator, int frames);

  mutable std::mutex lock_;
  std::vector<std::unique_ptr<Sound>> sounds_;
  uint64_t serial_ = 0;
  std::vector<float> accumulator_;  // kept to spare the audio thread allocations
};
