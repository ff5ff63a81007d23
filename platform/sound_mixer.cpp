// The software mixer: float accumulation of every playing voice, clipped to
// 16 bits once at the end.
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

// Example: volume 128 gives log10(128/255) ≈ -0.2993, so -299.3, truncated to -299; volume 1 gives
// -2406; only 0 reaches -10000.
int SoundVolumeToHundredthsDb(int volume) {
  volume = std::clamp(volume, 0, 255);
  if (volume == 0) return -10000;
  int db = static_cast<int>(std::trunc(1000.0 * std::log10(volume / 255.0)));
  return std::max(db, -10000);
}

// Hundredths of a decibel over 2000 is decibels over 20, the amplitude ratio: -299 gives
// 10^-0.1495 ≈ 0.709, and 0 gives 1.0.
float SoundGainOfHundredthsDb(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Voices are clamped to 1..kMaxVoicesPerSound, so 0 gives one and 20 gives eight; the handle is
// the slot index plus one, and removed slots stay as null so later handles never shift.
int Mixer::Add(std::shared_ptr<const SoundData> data, int voices) {
  if (!data || data->frames <= 0) return -1;
  auto s = std::make_unique<Sound>();
  s->data = std::move(data);
  s->voices.resize(size_t(std::clamp(voices, 1, kMaxVoicesPerSound)));
  std::lock_guard guard(lock_);
  sounds_.push_back(std::move(s));
  return int(sounds_.size());
}

// Callers hold lock_. A removed handle lands on its null slot and gets nullptr, as an out-of-range
// one does.
Mixer::Sound* Mixer::Find(int sound) {
  if (sound < 1 || size_t(sound) > sounds_.size()) return nullptr;
  return sounds_[size_t(sound) - 1].get();
}

const Mixer::Sound* Mixer::Find(int sound) const {
  if (sound < 1 || size_t(sound) > sounds_.size()) return nullptr;
  return sounds_[size_t(sound) - 1].get();
}

bool Mixer::Remove(int sound) {
  std::unique_ptr<Sound> doomed;
  {
    std::lock_guard guard(lock_);
    if (!Find(sound)) return false;
    // Moving out leaves the slot null instead of erasing it, keeping other handles' indexes;
    // doomed dies after the guard, so the sound and its decoders are freed unlocked.
    doomed = std::move(sounds_[size_t(sound) - 1]);
  }
  return true;  // the decoders are freed here, outside the lock
}

int64_t Mixer::LoopStartOf(const Sound& s) {
  // A loop point at or past the end loops the whole sound.
  return s.loopStart < s.data->frames ? s.loopStart : 0;
}

bool Mixer::Play(int sound, bool loop, bool fromStart, std::unique_ptr<Mp3Stream> decoder) {
  // Declared before the guard, so it is destroyed after the unlock: a decoder this call does not
  // keep is freed outside the lock.
  std::unique_ptr<Mp3Stream> unused;
  std::lock_guard guard(lock_);
  Sound* s = Find(sound);
  if (!s) return false;
  Voice* v = nullptr;
  if (fromStart) {
    for (auto& candidate : s->voices) {
      if (!candidate.active) {
        v = &candidate;
        break;
      }
    }
    // With every voice busy, the one with the lowest serial, started earliest, restarts at 0; it
    // keeps its decoder, which MixVoice seeks back.
    if (!v) {
      v = &*std::min_element(s->voices.begin(), s->voices.end(),
                             [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
    }
    v->position = 0;
  } else {
    // If any voice is playing, only its loop flag changes; otherwise voice 0 takes up
    // resumePosition.
    for (auto& candidate : s->voices) {
      if (candidate.active) {
        candidate.loop = loop;
        unused = std::move(decoder);
        return true;
      }
    }
    v = &s->voices[0];
    v->position = s->resumePosition;
  }
  v->active = true;
  v->loop = loop;
  v->serial = ++serial_;
  if (!v->decoder) v->decoder = std::move(decoder);
  unused = std::move(decoder);
  return true;
}

bool Mixer::Stop(int sound) {
  std::lock_guard guard(lock_);
  Sound* s = Find(sound);
  if (!s) return false;
  const Voice* newest = nullptr;
  for (auto& v : s->voices) {
    if (v.active && (!newest || v.serial > newest->serial)) newest = &v;
  }
  // With no voice playing the earlier resume point is kept, so a second Stop does not lose it.
  if (newest) s->resumePosition = newest->position;
  for (auto& v : s->voices) v.active = false;
  return true;
}

int Mixer::IsPlaying(int sound) const {
  std::lock_guard guard(lock_);
  const Sound* s = Find(sound);
  if (!s) return -1;
  for (const auto& v : s->voices) {
    if (v.active) return 1;
  }
  return 0;
}

bool Mixer::SetLoopPoint(int sound, int64_t frame) {
  std::lock_guard guard(lock_);
  Sound* s = Find(sound);
  if (!s) return false;
  s->loopStart = std::max<int64_t>(frame, 0);
  return true;
}

bool Mixer::SetVolume(int sound, int volume) {
  std::lock_guard guard(lock_);
  Sound* s = Find(sound);
  if (!s) return false;
  s->gain = SoundGainOfHundredthsDb(SoundVolumeToHundredthsDb(volume));
  return true;
}

int64_t Mixer::Position(int sound) const {
  std::lock_guard guard(lock_);
  const Sound* s = Find(sound);
  if (!s) return -1;
  const Voice* newest = nullptr;
  for (const auto& v : s->voices) {
    if (v.active && (!newest || v.serial > newest->serial)) newest = &v;
  }
  return newest ? newest->position : -1;
}

bool Mixer::NeedsDecoder(int sound) const {
  std::lock_guard guard(lock_);
  const Sound* s = Find(sound);
  if (!s || !s->data->Streamed()) return false;
  for (const auto& v : s->voices) {
    if (!v.decoder) return true;
  }
  return false;
}

std::shared_ptr<const SoundData> Mixer::Data(int sound) const {
  std::lock_guard guard(lock_);
  const Sound* s = Find(sound);
  return s ? s->data : nullptr;
}

// Example: length 1000, loop start 200, position 950 moved by 100 gives 1050, wrapped to 200 + 50
// % 800 = 250. LoopStartOf keeps start below length, so the modulus is never zero.
void Mixer::Step(const Sound& s, Voice& v, int64_t frames) {
  int64_t length = s.data->frames;
  v.position += frames;
  if (v.position < length) return;
  if (!v.loop) {
    v.active = false;
    v.position = 0;
    return;
  }
  int64_t start = LoopStartOf(s);
  v.position = start + (v.position - length) % (length - start);
}

void Mixer::Advance(int64_t frames) {
  // Zero or negative steps, as when the clock has not moved, change nothing.
  if (frames <= 0) return;
  std::lock_guard guard(lock_);
  for (auto& s : sounds_) {
    if (!s) continue;
    for (auto& v : s->voices) {
      if (v.active) Step(*s, v, frames);
    }
  }
}

void Mixer::MixVoice(Sound& s, Voice& v, float* accumulator, int frames) {
  const SoundData& data = *s.data;
  int done = 0;
  int16_t chunk[1024 * 2];
  while (done < frames && v.active) {
    // A pass never crosses the sound's end, so Step can wrap or end the voice and a loop carries
    // on from its loop start in the same call.
    int n = int(std::min<int64_t>(frames - done, data.frames - v.position));
    const int16_t* source;
    if (!data.Streamed()) {
      source = data.pcm.data() + v.position * 2;
    } else {
      // Streamed passes take at most 1024 frames, the size of chunk; a decoder is opened here only
      // when Play supplied none.
      n = std::min(n, 1024);
      if (!v.decoder) v.decoder = Mp3Stream::Open(data.mp3);
      size_t got = 0;
      if (v.decoder) {
        // Seek only after a jump, such as a loop wrap or restart; consecutive passes read straight
        // on.
        if (v.decoder->Position() != v.position) v.decoder->Seek(v.position);
        got = v.decoder->Read(chunk, size_t(n));
      }
      // What the decoder cannot give (damaged data) is silence, so a play
      // always takes the length the sound was loaded with.
      std::fill(chunk + got * 2, chunk + n * 2, int16_t{0});
      source = chunk;
    }
    float* out = accumulator + done * 2;
    for (int i = 0; i < n * 2; ++i) out[i] += source[i] * s.gain;
    done += n;
    Step(s, v, n);
  }
}

void Mixer::Mix(int16_t* out, int frames) {
  std::lock_guard guard(lock_);
  accumulator_.assign(size_t(frames) * 2, 0.0f);
  for (auto& s : sounds_) {
    if (!s) continue;
    for (auto& v : s->voices) {
      // A voice at zero gain is neither decoded nor mixed, but Step keeps it in time.
      if (v.active && s->gain > 0.0f) {
        MixVoice(*s, v, accumulator_.data(), frames);
      } else if (v.active) {
        Step(*s, v, frames);  // silent voices still keep time
      }
    }
  }
  // Two voices at 20000 each sum to 40000, which clamps to 32767.
  for (size_t i = 0; i < accumulator_.size(); ++i) {
    out[i] = int16_t(std::clamp(accumulator_[i], -32768.0f, 32767.0f));
  }
}
