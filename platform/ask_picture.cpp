// The question window's picture: a heading band with the caption, a question
// icon drawn in code, the question wrapped to the window, and two buttons,
// the focused one outlined.
#include <algorithm>
#include <functional>

#include "platform/ask_window.h"
#include "platform/bitmap_font.h"
#include "platform/text_render.h"

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
// The question starts right of the icon with a 12-pixel gap, at x = 16 + 32 + 12 = 60, so it wraps
// to 460 - 60 - 16 = 384 pixels.
constexpr int kTextLeft = kMargin + kIconSize + 12;
constexpr int kButtonW = 100, kButtonH = 30, kButtonGap = 8;

// Colours are 0xFFRRGGBB with full alpha, the form the picture's pixels hold.
constexpr uint32_t kPaper = 0xFFF0F0F0;
constexpr uint32_t kBand = 0xFFDCE3EC;
constexpr uint32_t kInk = 0xFF202020;
constexpr uint32_t kIcon = 0xFF2A6FDB;
constexpr uint32_t kButton = 0xFFFDFDFD;
constexpr uint32_t kButtonEdge = 0xFF8A8A8A;
constexpr uint32_t kFocusFill = 0xFFE3EEFB;
constexpr uint32_t kFocusEdge = 0xFF2A6FDB;

// Characters that may not begin a line: they stay at the end of the one
// before it.
const char* const kNoLineStart[] = {"、", "。", "，", "．", "）", "」", "』", "！", "？", ")", ",", ".", "!", "?"};

using Measure = std::function<int(const std::string&)>;

// The UTF-8 characters of a string.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The byte count comes from the lead byte alone: "。" begins with 0xE3, so it takes three
    // bytes, and ASCII takes one.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Greedy wrap: Latin words stay whole where a line holds a space, other
// text breaks between any two characters.
std::vector<std::string> Wrap(const std::string& text, int width, const Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& c : Characters(text)) {
    bool hangs = std::find(std::begin(kNoLineStart), std::end(kNoLineStart), c) != std::end(kNoLineStart);
    // A character joins the line when the line is empty, so an over-wide character still gets a
    // line of its own; when it may not begin a line, so it hangs past the width; or when it still
    // fits. A space at the start of a line is dropped.
    if (line.empty() || hangs || measure(line + c) <= width) {
      if (!(line.empty() && c == " ")) line += c;
      continue;
    }
    size_t space = line.rfind(' ');
    // Only an ASCII character that is not a space, on a line holding a space, carries the partial
    // word after that space down with it, so the word stays whole.
    if (c != " " && space != std::string::npos && static_cast<unsigned char>(c[0]) < 0x80) {
      lines.push_back(line.substr(0, space));
      line = line.substr(space + 1) + c;
    } else {
      // Otherwise the line breaks here, and a space that caused the break is dropped rather than
      // beginning the next line.
      lines.push_back(line);
      line = c == " " ? "" : c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class Canvas {
 public:
  Canvas(AskPicture& p) : p_(p) {}
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    // Fill clips to the picture, and a zero or negative width or height fills nothing.
    for (int yy = std::max(y, 0); yy < std::min(y + h, p_.height); ++yy) {
      for (int xx = std::max(x, 0); xx < std::min(x + w, p_.width); ++xx) p_.pixels[size_t(yy) * p_.width + xx] = colour;
    }
  }
  // A straight-alpha pixel over the opaque picture.
  void Blend(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
    uint32_t a = argb >> 24;
    if (a == 0) return;
    uint32_t& d = p_.pixels[size_t(y) * p_.width + x];
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      uint32_t s = (argb >> shift) & 255, b = (d >> shift) & 255;
      // Each of blue, green and red is mixed with rounding to nearest, and alpha stays 0xFF. For
      // example, s = 255, b = 0 and a = 128 give (32640 + 127) / 255 = 128.
      out |= ((s * a + b * (255 - a) + 127) / 255) << shift;
    }
    d = out;
  }
  void Frame(const AskRect& r, int thickness, uint32_t edge, uint32_t fill) {
    Fill(r.x, r.y, r.w, r.h, edge);
    // The inner fill is inset by `thickness` on every side, so only a border of `edge` remains.
    Fill(r.x + thickness, r.y + thickness, r.w - 2 * thickness, r.h - 2 * thickness, fill);
  }

 private:
  AskPicture& p_;
};

// The two ways of drawing text: the face, or the bitmap font.
class Writer {
 public:
  explicit Writer(const TextFace* face) : face_(face) {}
  int Width(const std::string& s) const {
    if (face_) return face_->Measure(s);
    // Each glyph takes 5 columns plus a 1-column gap, times the scale, less the last gap: "Yes" is
    // 3 × 6 × 2 − 2 = 34 pixels.
    return s.empty() ? 0 : int(s.size()) * (BITMAP_GLYPH_WIDTH + 1) * kAskBitmapScale - kAskBitmapScale;
  }
  int LineHeight() const { return face_ ? face_->LineHeight() : (BITMAP_GLYPH_HEIGHT + 2) * kAskBitmapScale; }
  void Draw(AskPicture& p, Canvas& canvas, const std::string& s, int x, int y, uint32_t ink, uint32_t paper) const {
    // The line is recorded with its ink and its paper before its glyphs are drawn.
    p.lines.push_back({s, x, y, ink, paper});
    if (face_) {
      TextBitmap b = face_->Render(s, ink, 0);
      for (int yy = 0; yy < b.height; ++yy) {
        for (int xx = 0; xx < b.width; ++xx) canvas.Blend(x + xx, y + yy, b.pixels[size_t(yy) * b.width + xx]);
      }
      return;
    }
    for (size_t i = 0; i < s.size(); ++i) {
      const uint8_t* glyph = BitmapGlyph(s[i]);
      int gx = x + int(i) * (BITMAP_GLYPH_WIDTH + 1) * kAskBitmapScale;
      for (int col = 0; col < BITMAP_GLYPH_WIDTH; ++col) {
        for (int row = 0; row < BITMAP_GLYPH_HEIGHT; ++row) {
          // Bit `row` of column `col` is set where the glyph has ink, and each set bit becomes a
          // square of kAskBitmapScale pixels.
          if (glyph[col] & (1 << row)) {
            canvas.Fill(gx + col * kAskBitmapScale, y + row * kAskBitmapScale, kAskBitmapScale, kAskBitmapScale, ink);
          }
        }
      }
    }
  }

 private:
  const TextFace* face_;
};

// A filled circle with a question mark in the bitmap font, drawn large.
void DrawIcon(Canvas& canvas, int x, int y) {
  const int r = kIconSize / 2;
  for (int yy = 0; yy < kIconSize; ++yy) {
    for (int xx = 0; xx < kIconSize; ++xx) {
      // Doubled coordinates test each pixel's centre, xx + 0.5, against the radius in whole
      // numbers: dx² + dy² ≤ (2r)².
      int dx = 2 * (xx - r) + 1, dy = 2 * (yy - r) + 1;
      if (dx * dx + dy * dy <= 4 * r * r) canvas.Fill(x + xx, y + yy, 1, 1, kIcon);
    }
  }
  const int scale = 3;
  const uint8_t* glyph = BitmapGlyph('?');
  // The scaled glyph, 15 × 21 pixels, is centred in the 32-pixel square at offsets 8 and 5.
  int gx = x + (kIconSize - BITMAP_GLYPH_WIDTH * scale) / 2, gy = y + (kIconSize - BITMAP_GLYPH_HEIGHT * scale) / 2;
  for (int col = 0; col < BITMAP_GLYPH_WIDTH; ++col) {
    for (int row = 0; row < BITMAP_GLYPH_HEIGHT; ++row) {
      if (glyph[col] & (1 << row)) canvas.Fill(gx + col * scale, gy + row * scale, scale, scale, 0xFFFFFFFF);
    }
  }
}

}  // namespace

AskPicture DrawAskPicture(const AskText& text, const TextFace* face, int focus) {
  Writer writer(face);
  const int lineH = writer.LineHeight();
  std::vector<std::string> question =
      Wrap(text.question, kWidth - kTextLeft - kMargin, [&writer](const std::string& s) { return writer.Width(s); });
  // The band holds one line with 8 pixels above and below, which is why the caption is drawn at y
  // = 8.
  const int bandH = lineH + 2 * 8;
  const int bodyY = bandH + kMargin;
  const int bodyH = std::max(kIconSize, int(question.size()) * lineH);
  // With the bitmap font and one question line, lineH is 18, bandH 34, bodyY 50, bodyH 32 and
  // buttonY 102, so the picture is 148 pixels high.
  const int buttonY = bodyY + bodyH + kMargin + 4;

  AskPicture p;
  p.width = kWidth;
  p.height = buttonY + kButtonH + kMargin;
  p.pixels.assign(size_t(p.width) * p.height, kPaper);
  Canvas canvas(p);
  canvas.Fill(0, 0, p.width, bandH, kBand);
  writer.Draw(p, canvas, text.caption, kMargin, 8, kInk, kBand);
  DrawIcon(canvas, kMargin, bodyY);
  for (size_t i = 0; i < question.size(); ++i) {
    writer.Draw(p, canvas, question[i], kTextLeft, bodyY + int(i) * lineH, kInk, kPaper);
  }
  // No sits at the right margin at x = 344, and Yes sits 8 pixels to its left at x = 236.
  p.buttons[ASK_NO] = {p.width - kMargin - kButtonW, buttonY, kButtonW, kButtonH};
  p.buttons[ASK_YES] = {p.buttons[ASK_NO].x - kButtonGap - kButtonW, buttonY, kButtonW, kButtonH};
  // The labels are indexed by ASK_YES (0) and ASK_NO (1), like the buttons.
  const std::string* labels[2] = {&text.yes, &text.no};
  for (int b = ASK_YES; b <= ASK_NO; ++b) {
    const AskRect& r = p.buttons[b];
    bool focused = b == focus;
    uint32_t fill = focused ? kFocusFill : kButton;
    // The focused button gets a 2-pixel edge in the focus colour, and the other button a 1-pixel
    // grey edge.
    canvas.Frame(r, focused ? 2 : 1, focused ? kFocusEdge : kButtonEdge, fill);
    // The label is centred with integer division, so an odd remainder puts the extra pixel on the
    // right or below. Its paper is the button's fill, so the recorded line names the colour behind
    // it.
    writer.Draw(p, canvas, *labels[b], r.x + (r.w - writer.Width(*labels[b])) / 2, r.y + (r.h - lineH) / 2, kInk,
                fill);
  }
  return p;
}
