// A small RGBA picture with the few drawing operations the demo art needs,
// a built-in digit font for the labels, and PNG output through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentgen/catalog.h"

namespace content {

struct Rgba {
  uint8_t r, g, b, a;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Fill(Rgba colour);
  void FillRect(int x, int y, int w, int h, Rgba colour);
  void FrameRect(int x, int y, int w, int h, int thickness, Rgba colour);
  void FillEllipse(int x, int y, int w, int h, Rgba colour);
  // Vertical gradient from top to bottom colour.
  void Gradient(Rgba top, Rgba bottom);
  // Digits (and '/', '-', ':') in a 3 x 5 font scaled by `scale`, with a
  // dark outline so they read on any colour.
  void DrawLabel(int x, int y, const std::string& text, int scale, Rgba colour);
  // Centred label that fits the picture.
  void DrawCentredLabel(const std::string& text, Rgba colour);
  // PNG bytes, the same for the same picture (no time chunk).
  std::vector<uint8_t> EncodePng() const;

 private:
  void Blend(int x, int y, Rgba colour);
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// Base colour of a kind of picture.
Rgba KindColour(Kind kind);
// The same colour turned by a number, so neighbours in a series differ.
Rgba Shade(Rgba base, int number);

// A labelled picture of a kind: a rounded shape in the kind's colour with the
// number on it, transparent around it. Full-screen pictures are opaque.
Canvas MakeLabelledPicture(int width, int height, Kind kind, int number, const std::string& label);

void WritePng(const std::string& path, const Canvas& canvas);

}  // namespace content
