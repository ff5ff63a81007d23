// Paths held whole: the link to the save folder lies inside the working
// folder however deep that is, and nowhere when it cannot be read; every data
// folder short enough for the longest save name saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/game.h"
#include "core_fixture.h"

using core_test::PathOfLength;
using core_test::ReadBytes;
using core_test::ScopedChdir;
using core_test::TempDir;
namespace fs = std::filesystem;

namespace {

fs::path SaveDir(const fs::path& data) { return data / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }

// lstat looks at the link itself, so a link at the root counts even if its target is gone.
bool RootLinkExists() {
  struct stat info;
  return ::lstat("/SaveData.lnk", &info) == 0;
}

TEST(SavePaths, TheLinkLiesInsideAWorkingFolderOfAnyDepth) {
  ASSERT_FALSE(RootLinkExists());
  TempDir data;
  TempDir root;
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  // The deepest case, 4000 characters, comes close to the 4096-byte path limit common on Linux.
  for (size_t depth : {300, 1100, 4000}) {
    SCOPED_TRACE(depth);
    fs::path work = PathOfLength(root.path(), depth);
    fs::create_directories(work);
    // The guard lives inside the loop, so each depth leaves the working folder where it found it.
    ScopedChdir in(work);
    InitSavePaths();
    EXPECT_EQ(CreateSaveDataShortcut("SaveData.lnk"), 1);
    std::error_code none;
    // The error_code form gives an empty path for a missing link instead of throwing, so the
    // comparison simply fails.
    EXPECT_EQ(fs::read_symlink(work / "SaveData.lnk", none), SaveDir(data.path()));
  }
  EXPECT_FALSE(RootLinkExists());
}

TEST(SavePaths, AWorkingFolderThatCannotBeReadGetsNoLink) {
  ASSERT_FALSE(RootLinkExists());
  TempDir data;
  TempDir root;
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  fs::create_directory(root.path() / "gone");
  ScopedChdir in(root.path() / "gone");
  // The process stays inside a folder that no longer exists, so its working folder has no path
  // that can be read.
  fs::remove(root.path() / "gone");
  InitSavePaths();
  ReadButtonConfig();
  // A link that cannot be made does not stop the saves: the 256-byte button configuration is still
  // written.
  EXPECT_EQ(ReadBytes(SaveDir(data.path()) / "ButtonConfig.dat").size(), 256u) << "the saves go on";
  EXPECT_EQ(CreateSaveDataShortcut("SaveData.lnk"), 0);
  EXPECT_FALSE(RootLinkExists());
}

TEST(SavePaths, EveryDataFolderWithRoomForTheLongestSaveNameSaves) {
  const struct {
    size_t length;
    bool saves;
  } cases[] = {{250, true}, {1000, true}, {4034, true}, {4035, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    TempDir root;
    fs::path data = PathOfLength(root.path(), c.length);
    // The boundary cases only mean something if the path has exactly the length asked for.
    ASSERT_EQ(data.string().size(), c.length);
    std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.c_str());
    ScopedChdir in(root.path());
    InitSavePaths();
    GfxDebugClear();
    gCurrentSlot = 0;
    ReadButtonConfig();
    ReadVolume();
    ReadTrophies();
    ReadSaveData(0);
    EXPECT_EQ(fs::exists(SaveDir(data) / "ButtonConfig.dat"), c.saves);
    EXPECT_EQ(fs::exists(SaveDir(data) / "Volume.dat"), c.saves);
    EXPECT_EQ(fs::exists(SaveDir(data) / "Trophy.dat"), c.saves);
    EXPECT_EQ(fs::exists(SaveDir(data) / "SaveData00.dat"), c.saves);
    if (!c.saves) {
      EXPECT_FALSE(fs::exists(data)) << "nothing is made under a folder too long";
      continue;
    }
    EXPECT_STREQ(GfxDebugText(), "");
    if (c.length != 4034) continue;
    ASSERT_TRUE(fs::is_directory(SaveDir(data)));
    // The longest name of all: an unreadable file moved aside for the 999th time.
    fs::path config = SaveDir(data) / "ButtonConfig.dat";
    fs::remove(config);
    fs::create_directory(config);
    std::ofstream(config.string() + ".unreadable");
    // A folder in the file's place cannot be read, and .unreadable plus .unreadable.2 through .998
    // are taken, so .999 is the only name left.
    for (int n = 2; n < 999; ++n) std::ofstream(config.string() + ".unreadable." + std::to_string(n));
    ReadButtonConfig();
    EXPECT_EQ(WriteButtonConfig(), 0);
    EXPECT_TRUE(fs::is_directory(config.string() + ".unreadable.999"));
    // The folder moved aside leaves room for a fresh 256-byte file under the usual name.
    EXPECT_EQ(ReadBytes(config).size(), 256u);
  }
}

}  // namespace
