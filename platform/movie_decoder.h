// Decoding a movie file's pictures with libavformat and libavcodec, read
// through the stream functions (so archive entries play too). The sound
// track is ignored: the game plays the movie's sound from its own file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class MovieDecoder {
 public:
  // Opens the file and decodes its first picture; nullptr when the file is
  // missing or no picture can be decoded.
  static std::unique_ptr<MovieDecoder> Open(const char* path);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Moves to the picture due `ms` after the start; after the last picture it
  // stays on that one. True when the picture changed.
  bool AdvanceTo(int64_t ms);
  // The current picture, 0xAARRGGBB, opaque, rows of Width().
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  bool Ended() const { return ended_; }

 private:
  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);
  bool DecodeNext();  // into the pending picture; false at the end
  void TakePending();

  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  bool ended_ = false;
};
