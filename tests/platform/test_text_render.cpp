// Shift-JIS conversion, the font look-up and the rendering of edged text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text_convert.h"
#include "platform/text_render.h"

namespace {

TEST(TextConvert, ShiftJisBytesBecomeUtf8) {
  struct Case {
    std::string sjis, utf8;
  };
  // Each Case is converted with its own size(), not up to a terminator. The literal "\xff" "B" is
  // split so that B is not read as another hex digit of the escape. Per the cases, a lead byte
  // left without its trail byte at the end is dropped, while a byte that maps to nothing becomes
  // "?" and conversion goes on with the next byte.
  for (const Case& c : {
           Case{"abc 123", "abc 123"},
           Case{"\x82\xa0\x82\xa2", "\xe3\x81\x82\xe3\x81\x84"},         // hiragana a, i
           Case{"\xb1", "\xef\xbd\xb1"},                                  // half-width katakana a
           Case{"\x87\x40", "\xe2\x91\xa0"},                              // circled 1 (a code page 932 extra)
           Case{"\x81\x60", "\xef\xbd\x9e"},                              // wave dash as code page 932 maps it
           Case{"A\x82", "A"},                                            // a lead byte cut at the end
           Case{"\xff" "B", "?B"},                                        // no such character
       }) {
    EXPECT_EQ(Cp932ToUtf8(c.sjis.data(), c.sjis.size()), c.utf8);
  }
  // A null pointer with a non-zero length must give an empty string, without reading the three
  // bytes.
  EXPECT_EQ(Cp932ToUtf8(nullptr, 3), "");
}

TEST(TextFont, FindsAJapaneseFaceEvenForAnUnknownFamily) {
  std::string error;
  // An empty family asks for the standard face. error is only printed when this first look-up
  // fails.
  FontFile standard = FindJapaneseFont("", &error);
  ASSERT_FALSE(standard.path.empty()) << error;
  // An unknown family must still give some font file, so the look-up falls back instead of
  // failing.
  FontFile unknown = FindJapaneseFont("No Such Family 42", &error);
  EXPECT_FALSE(unknown.path.empty());
}

TEST(TextFont, WithoutJapaneseFontsTheMessageNamesThePackage) {
  // In a folder of the test's own: runs at once must not share the file.
  std::string dir = ::testing::TempDir() + "lanterns_no_fonts_XXXXXX";
  // mkdtemp rewrites the trailing XXXXXX inside dir's own buffer, so afterwards dir names the
  // folder it made.
  ASSERT_NE(mkdtemp(dir.data()), nullptr) << dir;
  const std::string conf = dir + "/fonts.conf";
  // A fontconfig file with no elements lists no font folders, so the look-up below can find no
  // face at all.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* before = getenv("FONTCONFIG_FILE");
  std::string saved = before ? before : "";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  std::string error;
  FontFile none = FindJapaneseFont("", &error);
  // FONTCONFIG_FILE is restored and the folder removed before any check, so a failing expectation
  // cannot leave the variable pointing at a deleted file for later tests.
  if (before) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(none.path.empty());
  // The message must contain the package name it is expected to suggest.
  EXPECT_NE(error.find("fonts-ipafont-gothic"), std::string::npos) << error;
}

// SetUp stops the test through ASSERT when no Japanese font exists, so Open is only reached with a
// found file. Callers check the pointer Open returns.
struct TextFaceTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    file = FindJapaneseFont("", &error);
    ASSERT_FALSE(file.path.empty()) << error;
  }
  std::unique_ptr<TextFace> Open(int size, int edge, bool antialias = true) {
    TextFaceOptions o;
    o.size = size;
    o.edge = edge;
    o.antialias = antialias;
    return TextFace::Open(file, o);
  }
  FontFile file;
  // TextFace takes UTF-8, so the sample is written in UTF-8.
  const std::string kJapanese = "\xe3\x81\x82\xe6\xbc\xa2";  // hiragana a, a kanji
};

TEST_F(TextFaceTest, WidthsAreStableAndGrowWithTextAndEdge) {
  auto plain = Open(24, 0);
  auto edged = Open(24, 3);
  ASSERT_TRUE(plain && edged);
  int w = plain->Measure(kJapanese);
  EXPECT_GT(w, 30);
  EXPECT_EQ(plain->Measure(kJapanese), w);
  // The edge is added on both sides: an edge of 3 makes the width w + 3 + 3.
  EXPECT_EQ(edged->Measure(kJapanese), w + 6);
  EXPECT_LT(plain->Measure("\xe3\x81\x82"), w);
  EXPECT_EQ(plain->Measure(""), 0);
}

TEST_F(TextFaceTest, EdgeColourSurroundsTheGlyphs) {
  auto edged = Open(32, 2);
  ASSERT_TRUE(edged);
  const uint32_t white = 0xFFFFFF, red = 0xFF0000;
  TextBitmap b = edged->Render(kJapanese, white, red);
  ASSERT_GT(b.width, 0);
  EXPECT_EQ(b.width, edged->Measure(kJapanese));
  int glyph = 0, edge = 0;
  int edgeLeft = b.width, glyphLeft = b.width;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      uint32_t p = b.pixels[size_t(y * b.width + x)];
      // Only fully opaque pixels are counted, so anti-aliased pixels where glyph and edge colours
      // mix are skipped.
      if ((p >> 24) < 255) continue;
      if ((p & 0xFFFFFF) == white) ++glyph, glyphLeft = std::min(glyphLeft, x);
      if ((p & 0xFFFFFF) == red) ++edge, edgeLeft = std::min(edgeLeft, x);
    }
  }
  EXPECT_GT(glyph, 50);
  EXPECT_GT(edge, 50);
  // The edge reaches out further than the glyphs.
  EXPECT_LT(edgeLeft, glyphLeft);
}

TEST_F(TextFaceTest, WithoutAntialiasingPixelsAreOnOrOff) {
  auto hard = Open(24, 0, false);
  ASSERT_TRUE(hard);
  TextBitmap b = hard->Render(kJapanese, 0x00FF00, 0);
  ASSERT_GT(b.width, 0);
  int on = 0;
  for (uint32_t p : b.pixels) {
    uint32_t a = p >> 24;
    // With antialiasing off, every pixel's alpha must be exactly 0 or 255.
    EXPECT_TRUE(a == 0 || a == 255);
    on += a == 255;
  }
  EXPECT_GT(on, 20);
}

}  // namespace
