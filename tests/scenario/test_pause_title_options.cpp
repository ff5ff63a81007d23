// The title's options from end to end: the BGM volume raised with a held
// key and saved on leaving, then the fourteen joypad bindings captured one
// button at a time and saved when the configuration is left.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(TitleOptionsScenario, HeldVolumeAndJoypadCaptureReachTheSettingsFiles) {
  TitleRun run;
  std::string input;
  input += "50 pad 1 2147483648\n";  // the joypad is found before the capture reads it
  for (int f : {kSkipMovie, kSkipMovie + 5}) input += std::to_string(f) + " key Z\n";
  input += "100 key DOWN\n105 key Z\n110 key DOWN\n115 key Z\n120 key Z\n";
  input += "125-160 key RIGHT\n";  // the press, then counts 31..36 repeat
  input += "165 key X\n170 key X\n175 key Z\n180 key Z\n";
  // Buttons 0..13 (bits 4..17), the common actions after the longer pause.
  std::vector<int> frames;
  for (int i = 0; i < 10; ++i) frames.push_back(200 + 15 * i);
  for (int i = 0; i < 4; ++i) frames.push_back(370 + 15 * i);
  for (int k = 0; k < 14; ++k) input += std::to_string(frames[k]) + " pad 1 " + std::to_string(1 << (4 + k)) + "\n";
  input += "430 key X\n";
  run.Start(440, input, {172, 300, 440});

  EXPECT_EQ(Field(run.Json(172), "title.state"), 8) << run.Json(172);
  EXPECT_EQ(Field(run.Json(300), "title.state"), 11) << run.Json(300);
  EXPECT_EQ(Field(run.Json(440), "title.state"), 8) << run.Json(440);

  std::string volume = core_test::ReadBytes(run.SaveFolder() / "Volume.dat");
  ASSERT_EQ(volume.size(), 8u);
  int32_t levels[2];
  std::memcpy(levels, volume.data(), sizeof levels);
  EXPECT_EQ(levels[0], 10 + 7);
  EXPECT_EQ(levels[1], 10);

  std::string config = core_test::ReadBytes(run.SaveFolder() / "ButtonConfig.dat");
  ASSERT_EQ(config.size(), 256u);
  int32_t words[64];
  std::memcpy(words, config.data(), sizeof words);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(words[k], 4 + k) << k;
  EXPECT_EQ(words[32 + 10], 0x2C);  // the keyboard's decide stays Z
}

}  // namespace
