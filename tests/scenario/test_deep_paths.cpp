// Deep folders with the binary: a content folder as deep as the runner takes
// plays from its archive and gets SaveData.lnk inside it; a data folder with
// room for the longest save name saves, a longer one ends the start with 2.
#include <sys/stat.h>
#include <sys/wait.h>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;
using core_test::PathOfLength;
using core_test::ReadBytes;
using core_test::TempDir;

struct Result {
  int code;
  std::string output;
};

// A headless run with the environment given, its output kept in out.txt.
Result RunGame(const TempDir& dir, const std::string& environment, const fs::path& content, const std::string& args) {
  dir.Write("input.txt", std::to_string(kSkipMovie) + " key Z\n" + std::to_string(kSkipMovie + 5) + " key Z\n");
  fs::path out = dir.path() / "out.txt";
  std::string command = "env -u XDG_DATA_HOME -u HOME " + environment + " '" LANTERNS_BINARY
                        "' --headless --window-scale 1 --data '" + content.string() + "' --input '" +
                        (dir.path() / "input.txt").string() + "' " + args + " > '" + out.string() + "' 2>&1";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out)};
}

fs::path SaveDir(const fs::path& data) { return data / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }

// What a link points at, and a file's size; empty and -1 when missing.
fs::path LinkTarget(const fs::path& link) {
  std::error_code none;
  return fs::read_symlink(link, none);
}
uintmax_t SizeOf(const fs::path& file) {
  std::error_code none;
  return fs::file_size(file, none);
}

// The movie skipped and the press-button screen left: the option files and
// the ten slots are written.
TEST(DeepPaths, AContentFolderOfAnyDepthPlaysAndGetsItsLinkInside) {
  struct stat info;
  ASSERT_NE(::lstat("/SaveData.lnk", &info), 0);
  for (size_t depth : {300, 1100, 4000}) {
    SCOPED_TRACE(depth);
    TempDir dir;
    fs::path content = PathOfLength(dir.path() / "content", depth);
    fs::create_directories(content);
    fs::create_symlink(fs::path(kContent) / "img.mgd", content / "img.mgd");
    Result run = RunGame(dir, "XDG_DATA_HOME='" + dir.path().string() + "'", content,
                     "--frames " + std::to_string(kSkipMovie + 30));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(LinkTarget(content / "SaveData.lnk"), SaveDir(dir.path()));
    EXPECT_EQ(SizeOf(SaveDir(dir.path()) / "SaveData09.dat"), 32896u);
  }
  EXPECT_NE(::lstat("/SaveData.lnk", &info), 0);
}

TEST(DeepPaths, ADataFolderTooLongForTheSaveNamesEndsTheStartWithTwo) {
  TempDir dir;
  fs::path content = dir.path() / "content";
  fs::create_directories(content);
  fs::create_symlink(fs::path(kContent) / "img.mgd", content / "img.mgd");
  const std::string home = "HOME='" + dir.path().string() + "'";
  auto data = [&](size_t length) { return PathOfLength(dir.path() / "data", length); };
  const std::string local = "/.local/share";
  const struct {
    std::string environment;
    fs::path saves;  // where the saves go; empty when the start is refused
  } cases[] = {
      {"XDG_DATA_HOME='" + data(250).string() + "'", data(250)},
      {"XDG_DATA_HOME='" + data(4034).string() + "'", data(4034)},
      {"HOME='" + data(4034 - local.size()).string() + "'", data(4034 - local.size()).string() + local},
      {"XDG_DATA_HOME='" + data(4035).string() + "'", {}},
      {"XDG_DATA_HOME='" + data(4035).string() + "' " + home, {}},  // no turning to HOME
      {"XDG_DATA_HOME='" + data(6000).string() + "'", {}},
      {"HOME='" + data(4035 - local.size()).string() + "'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.substr(0, 20) + "... of " + std::to_string(c.environment.size()) + " bytes");
    fs::remove_all(dir.path() / "data");
    fs::remove(content / "SaveData.lnk");
    Result run = RunGame(dir, c.environment, content, "--frames " + std::to_string(kSkipMovie + 30));
    if (c.saves.empty()) {
      EXPECT_EQ(run.code, 2);
      EXPECT_EQ(run.output,
                "lanterns: the folder for the save data is too long: XDG_DATA_HOME (or HOME followed by "
                "/.local/share) must be at most 4034 bytes\n");
      EXPECT_FALSE(fs::exists(dir.path() / "data"));
      EXPECT_FALSE(fs::is_symlink(content / "SaveData.lnk"));
      continue;
    }
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(SizeOf(SaveDir(c.saves) / "ButtonConfig.dat"), 256u);
    EXPECT_EQ(SizeOf(SaveDir(c.saves) / "SaveData09.dat"), 32896u);
    EXPECT_EQ(LinkTarget(content / "SaveData.lnk"), SaveDir(c.saves));
  }
}

}  // namespace
