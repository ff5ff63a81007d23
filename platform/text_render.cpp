// SDL2_ttf rendering and the fontconfig look-up of a Japanese face.
#include "platform/text_render.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

// The glyphs a Japanese face must hold: hiragana a, katakana a, a kanji.
constexpr FcChar32 kJapaneseProbe[] = {0x3042, 0x30A2, 0x6F22};

// Started once and never stopped: fonts held by other static objects may be
// closed during exit, after any static of this file would have gone.
bool TtfReady() {
  static const bool ok = TTF_Init() == 0;
  return ok;
}

struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

SDL_Color ToSdl(uint32_t color) {
  return SDL_Color{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255};
}

// A blended rendering as straight-alpha pixels into `b` (its storage is
// reused); a hard edge without anti-aliasing.
void RenderOne(TTF_Font* font, const std::string& utf8, uint32_t color, bool antialias, TextBitmap& b) {
  b.width = b.height = 0;
  SurfacePtr s(TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdl(color)));
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (!s) return;
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  if (!s || SDL_LockSurface(s.get()) != 0) return;
  b.width = s->w;
  b.height = s->h;
  b.pixels.resize(size_t(b.width) * size_t(b.height));
  for (int y = 0; y < b.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    std::copy(row, row + b.width, b.pixels.begin() + ptrdiff_t(y) * b.width);
  }
  SDL_UnlockSurface(s.get());
  if (!antialias) {
    for (auto& p : b.pixels) p = (p >> 24) >= 128 ? (p | 0xFF000000u) : 0;
  }
}

// Source-over of `top` onto `base` at (dx, dy), straight alpha.
void Composite(TextBitmap& base, const TextBitmap& top, int dx, int dy) {
  for (int y = 0; y < top.height; ++y) {
    int by = y + dy;
    if (by < 0 || by >= base.height) continue;
    for (int x = 0; x < top.width; ++x) {
      int bx = x + dx;
      if (bx < 0 || bx >= base.width) continue;
      uint32_t t = top.pixels[size_t(y) * size_t(top.width) + size_t(x)];
      uint32_t ta = t >> 24;
      if (ta == 0) continue;
      uint32_t& d = base.pixels[size_t(by) * size_t(base.width) + size_t(bx)];
      uint32_t da = d >> 24;
      // Most pixels are inside a glyph or outside the edge.
      if (ta == 255 || da == 0) {
        d = t;
        continue;
      }
      uint32_t under = da * (255 - ta) / 255;
      uint32_t oa = ta + under;
      uint32_t out = oa << 24;
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t tc = (t >> shift) & 255, dc = (d >> shift) & 255;
        out |= std::min((tc * ta + dc * under) / oa, 255u) << shift;
      }
      d = out;
    }
  }
}

}  // namespace

FontFile FindJapaneseFont(const std::string& family, std::string* error) {
  FontFile found;
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!config || !pattern) {
    *error = "fontconfig could not be started";
    return found;
  }
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
  // The best match that can really draw Japanese: a named face without it
  // falls back to one that can.
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* candidate = fonts->fonts[i];
    FcBool scalable = FcFalse;
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
    if (!std::all_of(std::begin(kJapaneseProbe), std::end(kJapaneseProbe),
                     [chars](FcChar32 c) { return FcCharSetHasChar(chars, c); })) {
      continue;
    }
    if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) continue;
    found.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(candidate, FC_INDEX, 0, &found.index) != FcResultMatch) found.index = 0;
    return found;
  }
  *error = "no font with Japanese characters was found; install the Debian package fonts-ipafont-gothic";
  return found;
}

struct TextFace::Fonts {
  FontPtr glyphs;
  FontPtr outline;  // the same face with an outline, for edged text
};

TextFace::TextFace(std::unique_ptr<Fonts> fonts, const TextFaceOptions& options)
    : fonts_(std::move(fonts)), options_(options) {}
TextFace::~TextFace() = default;

std::unique_ptr<TextFace> TextFace::Open(const FontFile& file, const TextFaceOptions& options) {
  if (!TtfReady() || file.path.empty() || options.size <= 0) return nullptr;
  int style = (options.bold ? TTF_STYLE_BOLD : 0) | (options.italic ? TTF_STYLE_ITALIC : 0);
  auto fonts = std::make_unique<Fonts>();
  fonts->glyphs.reset(TTF_OpenFontIndex(file.path.c_str(), options.size, file.index));
  if (!fonts->glyphs) return nullptr;
  TTF_SetFontStyle(fonts->glyphs.get(), style);
  if (options.edge > 0) {
    fonts->outline.reset(TTF_OpenFontIndex(file.path.c_str(), options.size, file.index));
    if (!fonts->outline) return nullptr;
    TTF_SetFontStyle(fonts->outline.get(), style);
    TTF_SetFontOutline(fonts->outline.get(), options.edge);
  }
  return std::unique_ptr<TextFace>(new TextFace(std::move(fonts), options));
}

int TextFace::Measure(const std::string& utf8) const {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(fonts_->glyphs.get(), utf8.c_str(), &w, &h) != 0) return 0;
  return w + 2 * options_.edge;
}

int TextFace::LineHeight() const { return TTF_FontLineSkip(fonts_->glyphs.get()) + 2 * options_.edge; }

void TextFace::Render(const std::string& utf8, uint32_t color, uint32_t edgeColor, TextBitmap* out) const {
  out->width = out->height = 0;
  if (utf8.empty()) return;
  if (!fonts_->outline) {
    RenderOne(fonts_->glyphs.get(), utf8, color, options_.antialias, *out);
    return;
  }
  // Rendered once per line drawn for the first time: keep the storage.
  static thread_local TextBitmap glyphs;
  RenderOne(fonts_->glyphs.get(), utf8, color, options_.antialias, glyphs);
  if (glyphs.width == 0) return;
  RenderOne(fonts_->outline.get(), utf8, edgeColor, options_.antialias, *out);
  if (out->width == 0) {
    std::swap(*out, glyphs);
    return;
  }
  // The outlined rendering is 2 x edge larger; the glyphs sit edge pixels in.
  Composite(*out, glyphs, options_.edge, options_.edge);
}

TextBitmap TextFace::Render(const std::string& utf8, uint32_t color, uint32_t edgeColor) const {
  TextBitmap b;
  Render(utf8, color, edgeColor, &b);
  return b;
}
