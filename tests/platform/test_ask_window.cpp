// The window-size question's picture: every line in the text layer's face
// exactly where it is listed, the question wrapped inside the window, the
// focus outline, and the plain ASCII form in the built-in bitmap font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ask_window.h"
#include "platform/bitmap_font.h"
#include "platform/text_render.h"

namespace {

const AskText kJapanese{"ウインドウサイズ選択",
                        "1280x720で起動しますか？（「いいえ」を選択すると800x450で起動します※非推奨）", "はい",
                        "いいえ"};
const AskText kPlain{"Window size", "Start in a 1280x720 window? (No: 800x450, not recommended)", "Yes", "No"};

uint32_t At(const AskPicture& p, int x, int y) { return p.pixels[size_t(y) * p.width + x]; }

std::unique_ptr<TextFace> JapaneseFace() {
  std::string error;
  FontFile file = FindJapaneseFont("", &error);
  TextFaceOptions options;
  options.size = kAskTextSize;
  return file.path.empty() ? nullptr : TextFace::Open(file, options);
}

// Every line as the text layer renders it: opaque glyph pixels in the ink,
// clear ones the paper, the rest between the two.
TEST(AskWindow, EachLineIsTheTextLayersRenderingOfItInTheSameFace) {
  std::unique_ptr<TextFace> face = JapaneseFace();
  ASSERT_NE(face, nullptr) << "the build machine has fonts-ipafont-gothic";
  AskPicture p = DrawAskPicture(kJapanese, face.get(), ASK_YES);
  std::vector<TextBitmap> rendered;
  for (const AskLine& line : p.lines) rendered.push_back(face->Render(line.text, line.ink, 0));
  // Clear pixels of one line may hold the glyphs of the line above or below.
  auto neighbour = [&](size_t self, int x, int y) {
    for (size_t i = 0; i < p.lines.size(); ++i) {
      const AskLine& l = p.lines[i];
      if (i != self && x >= l.x && x < l.x + rendered[i].width && y >= l.y && y < l.y + rendered[i].height) return true;
    }
    return false;
  };
  for (size_t i = 0; i < p.lines.size(); ++i) {
    const AskLine& line = p.lines[i];
    const TextBitmap& b = rendered[i];
    ASSERT_GT(b.width, 0) << line.text;
    ASSERT_LE(line.x + b.width, p.width) << line.text;
    ASSERT_LE(line.y + b.height, p.height) << line.text;
    int mismatches = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        uint32_t alpha = b.pixels[size_t(y) * b.width + x] >> 24, got = At(p, line.x + x, line.y + y);
        if (alpha == 255) mismatches += got != line.ink;
        if (alpha == 0 && !neighbour(i, line.x + x, line.y + y)) mismatches += got != line.paper;
        for (int shift = 0; shift <= 16 && alpha > 0 && alpha < 255; shift += 8) {
          uint32_t c = (got >> shift) & 255, lo = (line.ink >> shift) & 255, hi = (line.paper >> shift) & 255;
          mismatches += c < std::min(lo, hi) || c > std::max(lo, hi);
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << line.text;
  }
  // The caption, the question's lines, the two labels.
  ASSERT_GE(p.lines.size(), 5u);
  EXPECT_EQ(p.lines.front().text, kJapanese.caption);
  std::string question;
  for (size_t i = 1; i + 2 < p.lines.size(); ++i) question += p.lines[i].text;
  EXPECT_EQ(question, kJapanese.question) << "wrapped, nothing lost";
  EXPECT_EQ(p.lines[p.lines.size() - 2].text, "はい");
  EXPECT_EQ(p.lines.back().text, "いいえ");
}

TEST(AskWindow, TheFocusedButtonIsOutlinedAndYesComesFirst) {
  AskPicture yes = DrawAskPicture(kPlain, nullptr, ASK_YES), no = DrawAskPicture(kPlain, nullptr, ASK_NO);
  const AskRect& y = yes.buttons[ASK_YES];
  const AskRect& n = yes.buttons[ASK_NO];
  EXPECT_LT(y.x + y.w, n.x) << "yes left of no";
  // The inner ring of the border shows only around the focused button.
  EXPECT_NE(At(yes, y.x + 1, y.y + y.h / 2), At(no, y.x + 1, y.y + y.h / 2));
  EXPECT_EQ(At(yes, y.x + 1, y.y + y.h / 2), At(no, n.x + 1, n.y + n.h / 2));
  EXPECT_EQ(At(yes, n.x + 1, n.y + n.h / 2), At(no, y.x + 1, y.y + y.h / 2));
}

TEST(AskWindow, WithoutAJapaneseFaceThePlainTextIsDrawnInTheBitmapFont) {
  AskPicture p = DrawAskPicture(kPlain, nullptr, ASK_YES);
  for (const AskLine& line : p.lines) {
    const int cell = (BITMAP_GLYPH_WIDTH + 1) * kAskBitmapScale;
    ASSERT_LE(line.x + int(line.text.size()) * cell - kAskBitmapScale, p.width) << line.text;
    int mismatches = 0;
    for (size_t i = 0; i < line.text.size(); ++i) {
      ASSERT_TRUE(line.text[i] >= 0x20 && line.text[i] < 0x7F) << line.text;
      const uint8_t* glyph = BitmapGlyph(line.text[i]);
      for (int col = 0; col < BITMAP_GLYPH_WIDTH; ++col) {
        for (int row = 0; row < BITMAP_GLYPH_HEIGHT; ++row) {
          uint32_t want = (glyph[col] >> row) & 1 ? line.ink : line.paper;
          int x = line.x + int(i) * cell + col * kAskBitmapScale, y = line.y + row * kAskBitmapScale;
          mismatches += At(p, x, y) != want || At(p, x + 1, y + 1) != want;
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << line.text;
  }
  ASSERT_GE(p.lines.size(), 5u);
  EXPECT_EQ(p.lines.front().text, "Window size");
  std::string question;
  for (size_t i = 1; i + 2 < p.lines.size(); ++i) question += (i > 1 ? " " : "") + p.lines[i].text;
  EXPECT_EQ(question, kPlain.question) << "broken between words";
  EXPECT_EQ(p.lines[p.lines.size() - 2].text, "Yes");
  EXPECT_EQ(p.lines.back().text, "No");
}

}  // namespace
