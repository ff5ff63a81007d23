// The runner inside the process: scripted input by frame, --frames, and
// screenshots and dumps taken at the end of their frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/runner.h"

namespace fs = std::filesystem;

namespace {

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lanterns_runner_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    RunnerReset();
    SysSetStateDumper(nullptr);
    fs::remove_all(dir_);
  }
  int Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lanterns");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return SysParseCommandLine(int(argv.size()), argv.data());
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(Runner, ScriptedInputFollowsTheFrames) {
  std::string script = Write("in.txt",
                             "# attack, then walk right\n"
                             "2 key Z\n"
                             "3-4 key 0xCD   # right arrow\n"
                             "4 pad 2 0x11\n");
  ASSERT_EQ(Parse({"--headless", "--input", script, "--frames", "5"}), -1);
  ASSERT_EQ(SysInit(), 0);
  std::vector<std::string> seen;
  int passes = 0;
  while (SysPumpMessages() == 0) {
    ++passes;
    unsigned char keys[256];
    InpReadKeyboard(keys);
    std::string s = std::to_string(keys[0x2C]) + std::to_string(keys[0xCD]) + "/" +
                    std::to_string(InpReadPad(2)) + std::to_string(InpReadPad(1));
    seen.push_back(s);
  }
  SysShutdown();
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"00/00", "10/00", "01/00", "01/170", "00/00"}));
}

TEST_F(Runner, ScreenshotsAndDumpsAreTakenAtTheEndOfTheirFrame) {
  std::string shot = dir_ + "/f2.png", dump = dir_ + "/f3.json";
  ASSERT_EQ(Parse({"--headless", "--frames=3", "--screenshot", "2:" + shot, "--dump-state",
                   "3:" + dump, "--seed", "7"}),
            -1);
  SysSetStateDumper([](std::string& json) { json = "{\"scene\": 5}"; });
  ASSERT_EQ(SysInit(), 0);
  int seeded = SysRandom(1000);
  int frame = 0;
  while (SysPumpMessages() == 0) {
    ++frame;
    GfxClearScreen();
    // Frame 2 is red, the others green: the screenshot must be frame 2's.
    GfxDrawRect(0, 0, 1280, 720, frame == 2 ? GfxMakeColor(255, 0, 0) : GfxMakeColor(0, 255, 0), 1);
    GfxPresent();
  }
  SysShutdown();
  EXPECT_EQ(frame, 3);
  SysSeedRandom(7);
  EXPECT_EQ(SysRandom(1000), seeded);  // --seed seeds SysInit
  ASSERT_TRUE(fs::exists(shot));
  // Decode it again to check the colour.
  PlatformSetHeadless(true);
  ASSERT_EQ(SysInit(), 0);
  int image = GfxLoadImage(shot.c_str());
  ASSERT_GT(image, 0);
  GfxDrawImage(0, 0, image, 0);
  std::vector<uint32_t> px;
  ASSERT_TRUE(VidReadScreen(px));
  EXPECT_EQ(px[360 * 1280 + 640], 0xFFFF0000u);
  SysShutdown();
  std::string json = Read(dump);
  EXPECT_NE(json.find("\"frame\": 3"), std::string::npos) << json;
  EXPECT_NE(json.find("\"state\": {\"scene\": 5}"), std::string::npos) << json;
}

TEST_F(Runner, FramesZeroRunsNoPass) {
  ASSERT_EQ(Parse({"--headless", "--frames", "0"}), -1);
  ASSERT_EQ(SysInit(), 0);
  EXPECT_NE(SysPumpMessages(), 0);
  SysShutdown();
}

TEST_F(Runner, BadCommandLinesEndWithCodeTwo) {
  std::string badScript = Write("bad.txt", "5 key NOSUCHKEY\n");
  std::string badRange = Write("range.txt", "9-3 key Z\n");
  std::string badPad = Write("pad.txt", "1 pad 4 1\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--seed", "x"},
      {"--window-scale", "2"},
      {"--input", dir_ + "/missing.txt"},
      {"--input", badScript},
      {"--input", badRange},
      {"--input", badPad},
      {"--screenshot", "nocolon.png"},
      {"--screenshot", "0:" + dir_ + "/x.png"},
      {"--screenshot", "3:/no/such/folder/x.png"},
      {"--dump-state", "x:" + dir_ + "/d.json"},
      {"--data", dir_ + "/nowhere"},
      {"--headless=1"},
      {"--decode-workers", "0"},
      {"--decode-workers", "257"},
      // Numbers are decimal digits only.
      {"--frames", "0x10"},
      {"--frames", " 12"},
      {"--frames", "+12"},
      {"--frames", "-0"},
      {"--seed", "0x10"},
      {"--seed", "-1"},
      {"--decode-workers", "0x10"},
      {"--decode-workers", "+4"},
      {"--screenshot", "0x2:" + dir_ + "/x.png"},
      {"--dump-state", "+3:" + dir_ + "/d.json"},
      {"--input", Write("hexframe.txt", "0x10 key Z\n")},
      {"--input", Write("hexlast.txt", "1-0x10 key Z\n")},
      {"--input", Write("signedlast.txt", "1-+3 key Z\n")},
      {"--input", Write("hexpad.txt", "1 pad 0x1 16\n")},
      {"--input", Write("signedbits.txt", "1 pad 1 +16\n")},
      {"--input", Write("signedkey.txt", "1 key +44\n")},
      {"--input", Write("emptyhex.txt", "1 key 0x\n")},
      // Only a regular file is a script.
      {"--input", dir_},
      {"--input", "/dev/null"},
  };
  for (const auto& args : cases) EXPECT_EQ(Parse(args), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  EXPECT_EQ(Parse({"--help"}), 0);
}

// Leading zeros do not make a number octal: every count and frame below is
// ten, and the key code 010 is key 10. Codes and bits also take 0x.
TEST_F(Runner, NumbersWithLeadingZerosAreDecimal) {
  std::string script = Write("zeros.txt", "009-010 key 010\n010 pad 03 0x0010\n010 pad 02 0010\n");
  std::string dump = dir_ + "/d.json";
  ASSERT_EQ(Parse({"--headless", "--frames", "010", "--seed", "010", "--input", script, "--dump-state",
                   "010:" + dump}),
            -1);
  uint32_t seed = 0;
  ASSERT_TRUE(RunnerSeed(&seed));
  EXPECT_EQ(seed, 10u);
  ASSERT_EQ(SysInit(), 0);
  std::vector<std::string> seen;
  while (SysPumpMessages() == 0) {
    unsigned char keys[256];
    InpReadKeyboard(keys);
    seen.push_back(std::to_string(keys[10]) + std::to_string(keys[8]) + "/" + std::to_string(InpReadPad(3)) +
                   "," + std::to_string(InpReadPad(2)));
  }
  SysShutdown();
  std::vector<std::string> expected(8, "00/0,0");
  expected.push_back("10/0,0");
  expected.push_back("10/16,10");
  EXPECT_EQ(seen, expected);
  EXPECT_NE(Read(dump).find("\"frame\": 10"), std::string::npos) << Read(dump);
}

// A script of exactly 16 MiB is read; a byte more is refused.
TEST_F(Runner, TheInputFileIsTakenUpToSixteenMiB) {
  const size_t limit = 16u << 20;
  std::string text = "1 key Z\n#";
  text.append(limit - text.size() - 1, ' ');
  text += '\n';
  std::string script = Write("large.txt", text);
  ASSERT_EQ(fs::file_size(script), limit);
  EXPECT_EQ(Parse({"--input", script}), -1);
  std::ofstream(script, std::ios::app) << '\n';
  EXPECT_EQ(Parse({"--input", script}), 2);
}

TEST_F(Runner, WindowScaleDataAndUpdateUrl) {
  char before[4096];
  ASSERT_EQ(SysGetCurrentDir(before, sizeof before), 0);
  ASSERT_EQ(Parse({"--window-scale", "0.625", "--data", dir_, "--update-url", "http://example.invalid/v.txt"}), -1);
  EXPECT_EQ(SysPresetWindowScale(), 0.625);
  EXPECT_STREQ(SysGetUpdateUrl(), "http://example.invalid/v.txt");
  char now[4096];
  ASSERT_EQ(SysGetCurrentDir(now, sizeof now), 0);
  EXPECT_EQ(fs::canonical(now), fs::canonical(dir_));
  ASSERT_EQ(SysSetCurrentDir(before), 0);
  ASSERT_EQ(Parse({"--headless"}), -1);
  EXPECT_EQ(SysPresetWindowScale(), 1.0);  // headless never asks
  SysSetUpdateUrl("");
}

}  // namespace
