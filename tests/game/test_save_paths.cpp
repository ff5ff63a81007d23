// Paths held whole: the link to the save folder lies inside the working
// folder however deep that is, and nowhere when it cannot be read.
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

bool RootLinkExists() {
  struct stat info;
  return ::lstat("/SaveData.lnk", &info) == 0;
}

TEST(SavePaths, TheLinkLiesInsideAWorkingFolderOfAnyDepth) {
  ASSERT_FALSE(RootLinkExists());
  TempDir data;
  TempDir root;
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  for (size_t depth : {300, 1100, 4000}) {
    SCOPED_TRACE(depth);
    fs::path work = PathOfLength(root.path(), depth);
    fs::create_directories(work);
    ScopedChdir in(work);
    InitSavePaths();
    EXPECT_EQ(CreateSaveDataShortcut("SaveData.lnk"), 1);
    std::error_code none;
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
  fs::remove(root.path() / "gone");
  InitSavePaths();
  ReadButtonConfig();
  EXPECT_EQ(ReadBytes(SaveDir(data.path()) / "ButtonConfig.dat").size(), 256u) << "the saves go on";
  EXPECT_EQ(CreateSaveDataShortcut("SaveData.lnk"), 0);
  EXPECT_FALSE(RootLinkExists());
}

}  // namespace
