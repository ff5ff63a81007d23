// MP3 decoding for the mixer: every sound comes out as 16-bit stereo at the
// mixer's rate, whatever its own rate and channel count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int kMixRate = 44100;

// One loaded sound, shared by the game thread and the audio thread and never
// changed after loading. Short sounds keep their samples; long ones keep only
// their compressed bytes and are decoded while they play.
struct SoundData {
  std::vector<uint8_t> mp3;  // empty when pcm holds the samples
  std::vector<int16_t> pcm;  // interleaved left/right
  int64_t frames = 0;        // length in sample frames at kMixRate
  bool Streamed() const { return pcm.empty(); }
};

// Sounds up to this length are decoded whole at load (a few seconds of
// effects); anything longer (music) is streamed.
constexpr int64_t kWholeDecodeLimitFrames = int64_t{kMixRate} * 10;

// Decodes or indexes the bytes of an MP3 file; nullptr when not one frame of
// it can be decoded. A truncated file gives the part before the damage.
std::shared_ptr<const SoundData> LoadSoundData(std::vector<uint8_t> bytes,
                                               int64_t wholeDecodeLimitFrames = kWholeDecodeLimitFrames);

// A decoder reading compressed bytes that outlive it (the SoundData's).
class Mp3Stream {
 public:
  static std::unique_ptr<Mp3Stream> Open(const std::vector<uint8_t>& bytes);
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  // Length in frames as far as the frame headers tell.
  int64_t Length() const;
  // Moves to a frame; the next Read starts there.
  bool Seek(int64_t frame);
  // Up to `frames` stereo frames; fewer only at the end or on damaged data.
  size_t Read(int16_t* stereo, size_t frames);
  int64_t Position() const { return position_; }

 private:
  struct Impl;
  explicit Mp3Stream(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int64_t position_ = 0;
};
