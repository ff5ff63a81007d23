// Rendering text with system fonts: fontconfig finds the face, SDL2_ttf
// draws it, anti-aliased or not, with an optional edge (an outline in its own
// colour under the glyphs).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pixels 0xAARRGGBB with straight alpha, rows of `width`.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct TextFaceOptions {
  int size = 16;  // pixels per em
  bool bold = false;
  bool italic = false;
  bool antialias = true;
  int edge = 0;  // outline width in pixels, 0 for none
};

// The font file that fontconfig picks for a family (UTF-8; empty for the
// default), among faces that hold Japanese. Empty with `error` set when
// there is none.
struct FontFile {
  std::string path;
  int index = 0;
};
FontFile FindJapaneseFont(const std::string& family, std::string* error);

class TextFace {
 public:
  static std::unique_ptr<TextFace> Open(const FontFile& file, const TextFaceOptions& options);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  // Width of the drawn text, edge included.
  int Measure(const std::string& utf8) const;
  int LineHeight() const;
  int Edge() const { return options_.edge; }
  // The text's bitmap; the glyphs start `Edge()` pixels in from its corner.
  TextBitmap Render(const std::string& utf8, uint32_t color, uint32_t edgeColor) const;
  // The same into `out`, reusing its storage.
  void Render(const std::string& utf8, uint32_t color, uint32_t edgeColor, TextBitmap* out) const;

 private:
  struct Fonts;
  TextFace(std::unique_ptr<Fonts> fonts, const TextFaceOptions& options);
  std::unique_ptr<Fonts> fonts_;
  TextFaceOptions options_;
};
