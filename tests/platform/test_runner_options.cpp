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

// An output not written at its frame is named with the system's reason:
// here the folder its link leads into is gone since the start.
TEST_F(Runner, AnOutputNotWrittenSaysTheSystemsReason) {
  fs::create_directory(dir_ + "/sub");
  fs::create_symlink("sub/target.json", dir_ + "/link.json");
  ASSERT_EQ(Parse({"--headless", "--dump-state", "1:" + dir_ + "/link.json"}), -1);
  fs::remove(dir_ + "/sub");
  testing::internal::CaptureStderr();
  RunnerFrameEnded(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lanterns: cannot write the state dump " + dir_ + "/link.json: No such file or directory\n");
  EXPECT_TRUE(RunnerOutputFailed());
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

// A NUL anywhere in a line refuses the file, with the line's number: it
// would otherwise end the word it stands in (Z<NUL>junk read as Z).
TEST_F(Runner, ANulByteRefusesItsLine) {
  const std::string nul(1, '\0');
  const std::string lines[] = {
      "2 key Z" + nul + "junk\n",
      "2 key Z # a comment" + nul + "\n",
      nul + "\n",
      "2" + nul + " key Z\n",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line));
    std::string script = Write("nul.txt", "1 key X\n" + line + "3 key C\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--input", script}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanterns: " + script + ":2: a NUL byte in the line\n(see lanterns --help)\n");
  }
}

// A value echoed in a message is quoted and cut after 64 bytes with "...",
// never inside a UTF-8 character, whether the input file or the command line
// gave it.
TEST_F(Runner, EchoedValuesAreCutToSixtyFourBytes) {
  const std::string digits(1000000, '1');
  const std::string nines(1000000, '9');
  const std::string at64(64, 'k');
  const std::string e = "\xC3\xA9";               // two bytes
  const std::string kana = "\xE3\x81\x8B";       // three bytes
  const std::string emoji = "\xF0\x9F\x8F\xAE";  // four bytes
  struct Case {
    std::vector<std::string> args;  // "@" stands for the script
    std::string script;
    std::string message;  // after the script's "PATH:LINE: "
  } cases[] = {
      {{"--input", "@"}, "1 key " + digits + "\n", "unknown key '" + digits.substr(0, 64) + "'..."},
      {{"--input", "@"}, digits + " key Z\n", "bad frame range '" + digits.substr(0, 64) + "'..."},
      {{"--input", "@"}, "1 key Z " + digits + "\n", "unexpected '" + digits.substr(0, 64) + "'..."},
      // A pad line names the word that is wrong: the pad's number or its bits.
      {{"--input", "@"}, "1 pad 1 " + nines + "\n", "bad pad bits '" + nines.substr(0, 64) + "'...: expected"},
      {{"--input", "@"}, "1 pad 1 0x100000000\n", "bad pad bits '0x100000000': expected"},
      {{"--input", "@"}, "1 pad 1 left\n", "bad pad bits 'left': expected"},
      {{"--input", "@"}, "1 pad 1\n", "no pad bits"},
      {{"--input", "@"}, "1 pad 7 1\n", "bad pad number '7': expected 'pad N BITS' with N 1..3"},
      {{"--input", "@"}, "1 pad " + digits + " 1\n", "bad pad number '" + digits.substr(0, 64) + "'...: expected"},
      {{"--input", "@"}, "1 key " + at64 + "\n", "unknown key '" + at64 + "'"},
      {{"--input", "@"}, "1 key " + at64 + "k\n", "unknown key '" + at64 + "'..."},
      {{"--input", "@"}, "1 key " + std::string(63, 'k') + e + "\n", "unknown key '" + std::string(63, 'k') + "'..."},
      {{"--input", "@"}, "1 key " + std::string(62, 'k') + e + "k\n", "unknown key '" + std::string(62, 'k') + e + "'..."},
      {{"--input", "@"}, "1 key " + std::string(62, 'k') + kana + "\n", "unknown key '" + std::string(62, 'k') + "'..."},
      {{"--input", "@"}, "1 key " + std::string(61, 'k') + emoji + "\n", "unknown key '" + std::string(61, 'k') + "'..."},
      {{"--input", "@"}, "1 key " + std::string(60, 'k') + emoji + "k\n", "unknown key '" + std::string(60, 'k') + emoji + "'..."},
      {{"--" + digits}, "", "unknown option '--" + digits.substr(0, 62) + "'..."},
      {{"--screenshot", digits}, "", "--screenshot '" + digits.substr(0, 64) + "'...: expected FRAME:FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 80));
    std::string script = Write("long.txt", c.script);
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == "@") a = script;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(args), 2);
    std::string errors = testing::internal::GetCapturedStderr();
    std::string expected = "lanterns: " + (c.script.empty() ? "" : script + ":1: ") + c.message;
    EXPECT_EQ(errors.substr(0, expected.size()), expected) << errors.substr(0, 300);
    EXPECT_LT(errors.size(), script.size() + 200);
  }
}

// A name or value with a control character in it stays on the message's one
// line, the character escaped; the pointer to --help keeps its own line.
TEST_F(Runner, AnEchoedControlCharacterIsEscaped) {
  const std::string script = Write("in\nput.txt", "1 key Z\x1b[2J\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--input", script}, dir_ + "/in\\nput.txt:1: unknown key 'Z\\x1b[2J'"},
      {{"--data", dir_ + "/no\nfolder\r"}, "cannot read the content folder " + dir_ + "/no\\nfolder\\r"},
      {{"--a\tb\x7f"}, "unknown option '--a\\tb\\x7f'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(c.args), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lanterns: " + c.message + "\n(see lanterns --help)\n");
  }
}

// The digits 0 to 9 alone are the digit keys' names; a scan code of one
// digit is written with a leading 0 or in hexadecimal.
TEST_F(Runner, ADigitAloneIsTheDigitKey) {
  struct Case {
    const char* key;
    int code;  // the scan code held
  } cases[] = {
      {"1", 0x02}, {"9", 0x0A}, {"0", 0x0B}, {"01", 1}, {"0x1", 1}, {"010", 10}, {"44", 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(Parse({"--input", Write("digit.txt", std::string("1 key ") + c.key + "\n")}), -1);
    unsigned char keys[256] = {};
    RunnerScriptedKeys(1, keys);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], code == c.code ? 1 : 0) << code;
  }
  EXPECT_EQ(Parse({"--input", Write("zero.txt", "1 key 00\n")}), 2) << "scan code 0 is no key";
}

// The content folder is a Linux path: a backslash is a character of its
// name, never a separator, whatever folder the '/' reading would name.
TEST_F(Runner, TheContentFolderIsTakenAsWritten) {
  char before[4096];
  ASSERT_EQ(SysGetCurrentDir(before, sizeof before), 0);
  fs::create_directories(dir_ + "/x/y");
  fs::create_directories(dir_ + "/x\\y");
  fs::create_directories(dir_ + "/a/b");
  struct Case {
    std::string data;
    int result;
    std::string folder;  // the working folder after it
  } cases[] = {
      {dir_ + "/x\\y", -1, dir_ + "/x\\y"},
      {dir_ + "/a\\b", 2, before},  // no such folder, though a/b exists
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--data", c.data}), c.result);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.empty(), c.result == -1) << errors;
    char now[4096];
    ASSERT_EQ(SysGetCurrentDir(now, sizeof now), 0);
    EXPECT_EQ(fs::canonical(now), fs::canonical(c.folder));
    ASSERT_EQ(SysSetCurrentDir(before), 0);
  }
}

}  // namespace
