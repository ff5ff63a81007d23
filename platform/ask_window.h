// The yes/no question in a small window of our own. A system message box on
// X11 draws with core fonts, which hold no Japanese face: the question would
// be mojibake. Text is UTF-8. Internal to the platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextFace;

struct AskText {
  std::string caption;  // the window's title and the heading inside it
  std::string question;
  std::string yes, no;  // the button labels
};

enum class AskAnswer { kYes, kNo, kClosed, kUnavailable };

// Shows the question and waits for the player: mouse, or Left/Right/Tab to
// move the focus (yes first) and Return/Space to press; Escape gives no
// answer. `japanese` is shown in the text layer's Japanese face; where no
// such face exists, `plain` (ASCII) in the built-in bitmap font. Runs on the
// video subsystem the caller has started (kUnavailable without one).
AskAnswer AskInWindow(const AskText& japanese, const AskText& plain);

// The window's picture, as the window shows it.
enum { ASK_YES = 0, ASK_NO = 1 };
constexpr int kAskTextSize = 16;  // pixels per em of the face
constexpr int kAskBitmapScale = 2;

struct AskRect {
  int x, y, w, h;
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// A line of text where it was drawn: its glyphs in `ink` over `paper`.
struct AskLine {
  std::string text;
  int x, y;
  uint32_t ink, paper;
};
struct AskPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xFFRRGGBB, rows of `width`
  std::vector<AskLine> lines;    // the caption, the wrapped question, the labels
  AskRect buttons[2] = {};       // ASK_YES, ASK_NO
};

// face: the text face (kAskTextSize), or nullptr for the bitmap font.
AskPicture DrawAskPicture(const AskText& text, const TextFace* face, int focus);
