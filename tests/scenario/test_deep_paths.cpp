// Deep folders with the binary: a content folder as deep as the runner takes
// plays from its archive and gets SaveData.lnk inside it, an asset whose whole
// path is too long is named, a folder with a backslash in its name is that
// folder; a data folder with room for the longest save name saves, a longer
// one ends the start with 2.
#include <sys/stat.h>
#include <sys/wait.h>

#include <regex>
#include <set>
#include <sstream>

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

// Past 4,095 bytes for the content folder and an asset's name together, an
// asset of the archive cannot be opened: each is named once, and the run
// goes on. Plain files are opened by their names inside the folder, which
// the system takes at any depth.
TEST(DeepPaths, AnAssetWhoseWholePathIsTooLongIsNamedOnce) {
  const size_t depth = 4070;  // the data-select digits, img/num/DataSelect/NN.png, no longer fit
  for (const char* entry : {"img.mgd", "img"}) {
    SCOPED_TRACE(entry);
    TempDir dir;
    fs::path content = PathOfLength(dir.path() / "content", depth);
    ASSERT_EQ(content.string().size(), depth);
    fs::create_directories(content);
    fs::create_symlink(fs::path(kContent) / entry, content / entry);
    Result run = RunGame(dir, "XDG_DATA_HOME='" + dir.path().string() + "'", content,
                         "--frames " + std::to_string(kSkipMovie + 30));
    EXPECT_EQ(run.code, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(LinkTarget(content / "SaveData.lnk"), SaveDir(dir.path()));
    if (std::string(entry) == "img") {
      EXPECT_EQ(run.output, "");
      continue;
    }
    std::set<std::string> named;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, std::regex("lanterns: (img/[^ ]+) not loaded: path too long"))) << line;
      EXPECT_TRUE(named.insert(m[1]).second) << "named twice: " << m[1];
      EXPECT_GT(depth + 1 + m[1].length(), 4095u) << m[1];
    }
    EXPECT_TRUE(named.count("img/num/DataSelect/00.png")) << run.output.substr(0, 2000);
    EXPECT_FALSE(named.count("img/ui/00.png")) << "short enough to open";
  }
}

// A content folder is a Linux path: x\y is one folder, played as it is
// named from its archive or its plain files, and given its SaveData.lnk,
// while the folder x/y (holding a damaged archive, which would end the start)
// is never touched. A folder a\b that does not exist is refused even
// where a/b holds content.
TEST(DeepPaths, AContentFolderWithABackslashInItsNameIsPlayedAsNamed) {
  std::string damaged = ReadBytes(fs::path(kContent) / "img.mgd").substr(0, 20000);
  struct Case {
    const char* folder;
    const char* entry;  // what it holds of the demo content; null: it does not exist
    int code;
  } cases[] = {
      {"x\\y", "img.mgd", 0},
      {"x\\y", "img", 0},
      {"a\\b", nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " holding " + (c.entry ? c.entry : "nothing"));
    TempDir dir;
    fs::create_directories(dir.path() / "x" / "y");
    std::ofstream(dir.path() / "x" / "y" / "img.mgd", std::ios::binary) << damaged;
    fs::create_directories(dir.path() / "a" / "b");
    fs::create_symlink(fs::path(kContent) / "img.mgd", dir.path() / "a" / "b" / "img.mgd");
    fs::path content = dir.path() / c.folder;
    if (c.entry) {
      fs::create_directory(content);
      fs::create_symlink(fs::path(kContent) / c.entry, content / c.entry);
    }
    Result run = RunGame(dir, "XDG_DATA_HOME='" + dir.path().string() + "'", content,
                         "--frames " + std::to_string(kSkipMovie + 30));
    EXPECT_EQ(run.code, c.code) << run.output;
    for (const char* other : {"x/y", "a/b"}) {
      EXPECT_FALSE(fs::is_symlink(dir.path() / other / "SaveData.lnk")) << other;
    }
    if (c.code == 0) {
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(LinkTarget(content / "SaveData.lnk"), SaveDir(dir.path()));
      EXPECT_EQ(SizeOf(SaveDir(dir.path()) / "SaveData09.dat"), 32896u);
    } else {
      EXPECT_EQ(run.output, "lanterns: cannot read the content folder " + content.string() + "\n(see lanterns --help)\n");
    }
  }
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
