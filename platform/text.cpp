// Font handles and text drawing. Rendered lines are kept as images, keyed by
// font, colours and bytes, so a screen of menu text costs one image draw per
// line once it has been seen; the cache is bounded and drops the least
// recently drawn lines first.
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx.h"
#include "platform/sys.h"
#include "platform/text_convert.h"
#include "platform/text_internal.h"
#include "platform/text_render.h"
#include "platform/video_internal.h"

namespace {

constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kDefaultEdge = 1;
constexpr int kMaxSize = 256;
constexpr int kMaxEdge = 16;
// Heavier than the default thickness is drawn bold.
constexpr int kBoldThickness = 7;

constexpr size_t kCacheMaxLines = 1024;
constexpr size_t kCacheMaxPixels = size_t{8} << 20;  // 32 MB of pixels

struct Font {
  std::unique_ptr<TextFace> face;
  bool edged = false;
};

struct CachedLine {
  int image = -1;
  int width = 0;
  int height = 0;
  std::list<std::string>::iterator age;
};

struct TextState {
  std::vector<std::unique_ptr<Font>> fonts;  // handle - 1; never reused
  std::map<std::string, FontFile> faceFiles;
  bool reportedMissing = false;
  std::unordered_map<std::string, CachedLine> cache;
  std::list<std::string> ages;  // most recently drawn first
  size_t cachedPixels = 0;
  std::unique_ptr<Font> overlay;
  bool overlayTried = false;
};

TextState& State() {
  static TextState state;
  return state;
}

Font* FindFont(int font) {
  TextState& s = State();
  if (font < 1 || size_t(font) > s.fonts.size()) return nullptr;
  return s.fonts[size_t(font) - 1].get();
}

// The font file of a family, looked up once; the missing-font message is
// given once, on the first font the game asks for.
const FontFile* FaceFile(const std::string& family) {
  TextState& s = State();
  auto it = s.faceFiles.find(family);
  if (it == s.faceFiles.end()) {
    std::string error;
    it = s.faceFiles.emplace(family, FindJapaneseFont(family, &error)).first;
    if (it->second.path.empty() && !s.reportedMissing) {
      s.reportedMissing = true;
      SysLogError("lanterns: %s\n", error.c_str());
    }
  }
  return it->second.path.empty() ? nullptr : &it->second;
}

std::unique_ptr<Font> MakeFont(const char* face, int size, int thickness, int fontType, int edgeSize,
                               int italic) {
  if (fontType < FONT_TYPE_NORMAL || fontType > FONT_TYPE_ANTIALIAS_EDGE) return nullptr;
  std::string family = face ? Cp932ToUtf8(face, std::strlen(face)) : std::string();
  const FontFile* file = FaceFile(family);
  if (!file) return nullptr;
  TextFaceOptions o;
  o.size = size < 0 ? kDefaultSize : std::clamp(size, 1, kMaxSize);
  o.bold = (thickness < 0 ? kDefaultThickness : thickness) >= kBoldThickness;
  o.italic = italic != 0;
  o.antialias = fontType == FONT_TYPE_ANTIALIAS || fontType == FONT_TYPE_ANTIALIAS_EDGE;
  bool edged = fontType == FONT_TYPE_EDGE || fontType == FONT_TYPE_ANTIALIAS_EDGE;
  o.edge = edged ? (edgeSize < 0 ? kDefaultEdge : std::clamp(edgeSize, 1, kMaxEdge)) : 0;
  auto font = std::make_unique<Font>();
  font->face = TextFace::Open(*file, o);
  if (!font->face) return nullptr;
  font->edged = edged;
  return font;
}

void Evict(TextState& s, std::unordered_map<std::string, CachedLine>::iterator it) {
  GfxDeleteImage(it->second.image);
  s.cachedPixels -= size_t(it->second.width) * size_t(it->second.height);
  s.ages.erase(it->second.age);
  s.cache.erase(it);
}

// The image of one line, rendered on first use.
const CachedLine* Line(int fontId, const Font& font, std::string_view bytes, unsigned int color,
                       unsigned int edgeColor) {
  TextState& s = State();
  std::string key;
  key.reserve(bytes.size() + 12);
  key.append(reinterpret_cast<const char*>(&fontId), sizeof fontId);
  key.append(reinterpret_cast<const char*>(&color), sizeof color);
  if (font.edged) key.append(reinterpret_cast<const char*>(&edgeColor), sizeof edgeColor);
  key.append(bytes);
  auto it = s.cache.find(key);
  if (it != s.cache.end()) {
    // The video module frees every image when the platform stops; a line
    // whose image is gone is rendered again.
    int w = 0, h = 0;
    GfxGetImageSize(it->second.image, &w, &h);
    if (w > 0) {
      s.ages.splice(s.ages.begin(), s.ages, it->second.age);
      return &it->second;
    }
    Evict(s, it);
  }
  // Storage kept from line to line: a screen of new text allocates nothing.
  static TextBitmap b;
  font.face->Render(Cp932ToUtf8(bytes.data(), bytes.size()), color, edgeColor, &b);
  if (b.width == 0 || b.height == 0) return nullptr;
  int image = VidCreateImage(b.width, b.height);
  if (image <= 0) return nullptr;
  VidUploadImage(image, b.pixels.data(), b.width);
  size_t pixels = size_t(b.width) * size_t(b.height);
  while (!s.ages.empty() && (s.cache.size() >= kCacheMaxLines || s.cachedPixels + pixels > kCacheMaxPixels)) {
    Evict(s, s.cache.find(s.ages.back()));
  }
  s.ages.push_front(key);
  CachedLine line{image, b.width, b.height, s.ages.begin()};
  s.cachedPixels += pixels;
  return &s.cache.emplace(std::move(key), line).first->second;
}

void DropFontLines(int fontId) {
  TextState& s = State();
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    int owner;
    std::memcpy(&owner, it->first.data(), sizeof owner);
    auto next = std::next(it);
    if (owner == fontId) Evict(s, it);
    it = next;
  }
}

// Draws text line by line ('\n' starts a line below).
void DrawLines(int x, int y, const char* text, unsigned int color, int fontId, const Font& font,
               unsigned int edgeColor) {
  std::string_view all(text);
  int lineHeight = font.face->LineHeight();
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    if (end > start) {
      if (const CachedLine* line = Line(fontId, font, all.substr(start, end - start), color, edgeColor)) {
        GfxDrawImage(x, y, line->image, 1);
      }
    }
    y += lineHeight;
    start = end + 1;
  }
}

// The overlay's font is the platform's own, outside the game's handles.
constexpr int kOverlayFontId = 0;

}  // namespace

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int, int edgeSize,
                       int italic) {
  auto font = MakeFont(face, size, thickness, fontType, edgeSize, italic);
  if (!font) return -1;
  TextState& s = State();
  s.fonts.push_back(std::move(font));
  return int(s.fonts.size());
}

int GfxDeleteFont(int font) {
  if (!FindFont(font)) return -1;
  DropFontLines(font);
  State().fonts[size_t(font) - 1].reset();
  return 0;
}

int GfxDrawText(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor,
                int) {
  Font* f = FindFont(font);
  if (!f || !text) return -1;
  DrawLines(x, y, text, color, font, *f, edgeColor);
  return 0;
}

int GfxMeasureText(const char* text, int byteLength, int font) {
  Font* f = FindFont(font);
  if (!f || !text || byteLength <= 0) return f && text ? 0 : -1;
  // Never past the string's end, whatever length is given.
  size_t length = strnlen(text, size_t(byteLength));
  std::string_view all(text, length);
  int widest = 0;
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    widest = std::max(widest, f->face->Measure(Cp932ToUtf8(line.data(), line.size())));
    start = end + 1;
  }
  return widest;
}

namespace {

// The overlay in real text instead of the video module's bitmap font.
void DrawOverlay(const char* text) {
  TextState& s = State();
  if (!s.overlayTried) {
    s.overlayTried = true;
    s.overlay = MakeFont(nullptr, kDefaultSize, kDefaultThickness, FONT_TYPE_ANTIALIAS_EDGE, 1, 0);
  }
  if (!text) return;
  if (!s.overlay) {
    OverlayDrawBitmapText(text);  // no font: the messages must still show
    return;
  }
  DrawLines(0, 0, text, GfxMakeColor(255, 255, 255), kOverlayFontId, *s.overlay, GfxMakeColor(0, 0, 0));
}

const bool kOverlayInstalled = (VidSetOverlayDrawer(DrawOverlay), true);

}  // namespace

void TextShutdown() {
  TextState& s = State();
  while (!s.cache.empty()) Evict(s, s.cache.begin());
  s.fonts.clear();
  s.overlay.reset();
  s.overlayTried = false;
}
