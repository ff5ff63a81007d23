// Continuing a slot saved in block 13 (region 2) of the demo content: the
// block is entered at its left end with its camera band, the region's
// sparkles fall from the top of the view, and its backdrop is drawn.
#include "scenario/title_scenario.h"

#include <regex>

#include "platform/internal.h"

namespace {

using namespace title_scenario;

TEST(BlockRegionScenario, ContinuingIntoBlock13) {
  TitleRun run;
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;     // in use
  words[1] = 1;     // Normal
  words[2] = 100;   // life
  words[3] = 100;   // maximum life
  words[6] = 3;     // react units
  words[11] = 14;   // attack
  words[21] = 13;   // save block
  words[22] = 0;    // entered from the left
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;
  std::ofstream(run.SaveFolder() / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  const int frame = kSkipMovie + 40;
  run.Start(frame, input, {frame}, {frame});

  std::string json = run.Json(frame);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "block"), 13) << json;
  EXPECT_EQ(Field(json, "region"), 2) << json;
  EXPECT_EQ(Field(json, "entrySide"), 0) << json;
  EXPECT_EQ(Field(json, "cameraX"), 256) << json;
  EXPECT_EQ(Field(json, "cameraY"), 64) << json;  // the band below x 333 holds y at 64
  EXPECT_EQ(Field(json, "player.posX"), 356) << json;
  EXPECT_EQ(Field(json, "player.facing"), 1) << json;
  // One sparkle every third stage frame along the top of the view.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(json, m, std::regex("\"liveByEffectKind\":\\{[^}]*\"2\":([0-9]+)"))) << json;
  EXPECT_GE(std::stoi(m[1]), 1);

  // Region 2's backdrop is drawn unscaled at (0, 0): its top-left pixels
  // inside the picture's frame show the sky of the picture itself.
  std::vector<uint32_t> shot, sky;
  int w = 0, h = 0, bw = 0, bh = 0;
  ASSERT_EQ(VidDecodePng(run.Shot(frame).c_str(), shot, w, h), 0);
  ASSERT_EQ(VidDecodePng((kContent + "/img/bg/bg02_00.png").c_str(), sky, bw, bh), 0);
  ASSERT_GT(bw, 700);
  uint32_t want = sky[size_t(4) * bw + 640] & 0xFFFFFF;
  uint32_t got = shot[size_t(4) * 1280 + 640] & 0xFFFFFF;
  // The additive layers of the region may brighten it a little, never darken.
  for (int shift : {0, 8, 16}) EXPECT_GE(got >> shift & 0xFF, want >> shift & 0xFF) << std::hex << got << " " << want;
  EXPECT_NE(got, 0xEAEAEAu);
}

}  // namespace
