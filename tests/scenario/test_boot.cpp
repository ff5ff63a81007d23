// A headless run from a fixture content folder: the logo letters, the
// loading screen, the title, and the three option files of a first start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "game/core_fixture.h"

using core_test::MakePng;
using core_test::ReadBytes;
using core_test::TempDir;
namespace fs = std::filesystem;

namespace {

// Returns the first integer after "name": in the dump, or -999 when there is none, so a missing
// key fails any real comparison.
long Field(const std::string& json, const std::string& name) {
  std::smatch m;
  std::regex pattern("\"" + name + "\":(-?[0-9]+)");
  if (!std::regex_search(json, m, pattern)) return -999;
  return std::stol(m[1]);
}

TEST(BootScenario, LogoLettersLoadingAndTitleOnAFirstStart) {
  TempDir content;
  TempDir data;
  // Writes the thirteen logo letters, CampanyLogo_01 to _13, as small pictures.
  for (int i = 1; i <= 13; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "img/title/CPLG/CampanyLogo_%02d.png", i);
    content.Write(name, MakePng(40, 100));
  }
  // The fixture has no opening movie, so the title ends the run after its
  // first frame, with 1.
  const int dumpFrames[] = {1, 5, 6, 7, 12, 13, 78, 79, 84, 85};
  // XDG_DATA_HOME points at the temporary folder so the saves land there, and each listed frame
  // adds a --dump-state option writing <frame>.json.
  std::string command = "XDG_DATA_HOME='" + data.path().string() + "' '" LANTERNS_BINARY
                        "' --headless --window-scale 1 --frames 95 --data '" + content.path().string() + "'";
  for (int f : dumpFrames) {
    command += " --dump-state " + std::to_string(f) + ":'" + (data.path() / (std::to_string(f) + ".json")).string() + "'";
  }
  int status = std::system(command.c_str());
  // The run must end by itself with exit code 1, as the title does without a movie.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;

  bool sawTitle = false;
  for (int f : dumpFrames) {
    std::string json = ReadBytes(data.path() / (std::to_string(f) + ".json"));
    ASSERT_FALSE(json.empty()) << f;
    long frameCount = Field(json, "frameCount");
    long scene = Field(json, "scene");
    if (scene == 5) {
      // The boot pass that ran with gFrameCount n shows n / 6 letters.
      long shown = (frameCount - 1) / 6;
      EXPECT_EQ(Field(json, "logoLetterCount"), shown > 13 ? 13 : shown) << json;
      EXPECT_EQ(Field(json, "loadingStep"), 0) << json;
    } else {
      // Any dump not in the boot scene must be the title, late in the run, with resources loaded
      // and loading past its third step.
      EXPECT_EQ(scene, 0) << json;
      EXPECT_GE(frameCount, 85) << json;
      EXPECT_EQ(Field(json, "resourcesLoaded"), 1) << json;
      EXPECT_GT(Field(json, "loadingStep"), 3) << json;
      sawTitle = true;
    }
  }
  EXPECT_TRUE(sawTitle);

  // The first start creates these option files under the data folder.
  fs::path saves = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(saves)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ButtonConfig.dat", "Trophy.dat", "Volume.dat"}));
  // The option files are compared byte for byte with the first-start defaults.
  std::string config = ReadBytes(saves / "ButtonConfig.dat");
  ASSERT_EQ(config.size(), 256u);
  EXPECT_EQ(config.substr(0, 8), std::string("\x03\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(config.substr(128 + 16, 4), std::string("\x2C\0\0\0", 4));
  EXPECT_EQ(ReadBytes(saves / "Volume.dat"), std::string("\x0A\0\0\0\x0A\0\0\0", 8));
  EXPECT_EQ(ReadBytes(saves / "Trophy.dat"), std::string(128, '\0'));
  EXPECT_TRUE(fs::is_symlink(content.path() / "SaveData.lnk"));
}

TEST(BootScenario, NoDataFolderRefusesToStart) {
  TempDir content;
  fs::create_directory(content.path() / "img");  // content enough to pass the content check
  // Remembered first, so the final check only asks that the run created no such folder.
  const bool rootHadIt = fs::exists("/MOSSGATE_LABS");
  // Unset, empty and relative folders and homes: nowhere to keep saves.
  const char* const environments[] = {
      "env -u XDG_DATA_HOME -u HOME",
      "env XDG_DATA_HOME= HOME=",
      "env -u HOME XDG_DATA_HOME=relative/share",
      "env -u XDG_DATA_HOME HOME=relative/home",
  };
  // Each environment must end with code 2 and the game's message, and must not create a folder
  // named relative in the content folder.
  for (const char* environment : environments) {
    std::string command = std::string(environment) + " '" LANTERNS_BINARY "' --headless --window-scale 1 --frames 30 --data '" +
                          content.path().string() + "' > '" + (content.path() / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << environment;
    std::string output = ReadBytes(content.path() / "out.txt");
    EXPECT_NE(output.find("set XDG_DATA_HOME or HOME to an absolute path\n"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(content.path() / "relative")) << environment;
  }
  if (!rootHadIt) {
    EXPECT_FALSE(fs::exists("/MOSSGATE_LABS"));
  }
}

}  // namespace
