// The town street (block 0) of the demo content through the headless game: a
// new game enters it at the heroine's home; the state dump shows the block,
// camera and heroine, and the screenshot its backgrounds and pieces, checked
// against the content's own piece table and pictures.
#include "scenario/title_scenario.h"

#include <sstream>

#include "platform/internal.h"

namespace {

using namespace title_scenario;

struct Piece {
  int x, y, anime;
};

std::vector<Piece> ReadPieces(const std::string& path) {
  std::istringstream in(core_test::ReadBytes(path));
  std::vector<Piece> pieces;
  std::string line;
  for (int skip = 0; skip < 3; ++skip) std::getline(in, line);
  while (std::getline(in, line)) {
    Piece p{};
    if (std::sscanf(line.c_str(), "%d,%d,%d", &p.x, &p.y, &p.anime) == 3) pieces.push_back(p);
  }
  return pieces;
}

TEST(BlockStreetScenario, ANewGameEntersTheStreetWithItsSceneryDrawn) {
  TitleRun run;
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  // The wake-up monologue at home first: five pages after its first 60 frames.
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  const int frame = home + 100;
  run.Start(frame, input, {frame}, {frame});

  // The new game restarts at the street's home end (side 1).
  std::string json = run.Json(frame);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "block"), 0) << json;
  EXPECT_EQ(Field(json, "region"), 0) << json;
  EXPECT_EQ(Field(json, "cameraX"), 1174) << json;
  EXPECT_EQ(Field(json, "cameraY"), 1904) << json;
  EXPECT_EQ(Field(json, "liveByCategory.player"), 1) << json;
  EXPECT_EQ(Field(json, "player.category"), 1) << json;
  EXPECT_EQ(Field(json, "player.posX"), 1814) << json;
  EXPECT_EQ(Field(json, "player.facing"), 1) << json;  // the street's side 1 faces right
  EXPECT_GE(Field(json, "liveBound"), 1) << json;

  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_EQ(VidDecodePng(run.Shot(frame).c_str(), shot, w, h), 0);
  ASSERT_EQ(w, 1280);
  auto at = [&](int x, int y) { return shot[size_t(y) * 1280 + x] & 0xFFFFFF; };

  // The stair pieces (animation 2, opaque, layer 1) in the lower middle of
  // the view show their picture 1:1 at their world position less the camera,
  // every pixel (something drawn over one of them may spoil that one only).
  std::vector<uint32_t> stair;
  int sw = 0, sh = 0;
  ASSERT_EQ(VidDecodePng((kContent + "/img/block/Block02_00.png").c_str(), stair, sw, sh), 0);
  int tiles = 0, exact = 0;
  for (const Piece& p : ReadPieces(kContent + "/img/script_block/Block00Pos.csv")) {
    int sx = p.x - 1174, sy = p.y - 1904;
    if (p.anime != 2 || sx < 440 || sx + sw > 840 || sy < 0 || sy + sh > 650) continue;
    int same = 0;
    for (int dy = 0; dy < sh; ++dy) {
      for (int dx = 0; dx < sw; ++dx) same += at(sx + dx, sy + dy) == (stair[size_t(dy) * sw + dx] & 0xFFFFFF);
    }
    ++tiles;
    exact += same == sw * sh;
  }
  EXPECT_GT(tiles, 3);
  EXPECT_GE(exact, tiles - 1);

  // Above the pieces, the region's sky layers: blue, not the clear colour.
  uint32_t sky = at(640, 5);
  int r = sky >> 16, b = sky & 0xFF;
  EXPECT_GT(b, r) << std::hex << sky;
  EXPECT_GT(b, 150) << std::hex << sky;
  EXPECT_NE(sky, 0xEAEAEAu);
}

}  // namespace
