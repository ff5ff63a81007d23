// A save outlives a crash: the file is synced before its rename and the
// folder after it, and a folder that cannot be synced fails the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "core_fixture.h"

namespace {

struct Synced {
  bool folder;
  ino_t inode;
};
std::vector<Synced> gSynced;
bool gFailFolderSync = false;

}  // namespace

// Every sync of this test program passes through here.
extern "C" int fsync(int fd) {
  struct stat info {};
  ::fstat(fd, &info);
  gSynced.push_back({S_ISDIR(info.st_mode), info.st_ino});
  if (gFailFolderSync && S_ISDIR(info.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

TEST(SaveSync, TheFolderIsSyncedAfterTheRenameAndItsFailureIsReported) {
  core_test::TempDir data;
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  InitSavePaths();
  ReadButtonConfig();
  fs::path folder = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData";
  struct stat folderInfo {};
  ASSERT_EQ(::stat(folder.c_str(), &folderInfo), 0);

  ResetSaveSlot(0);
  gSynced.clear();
  ASSERT_EQ(WriteSaveData(0), 0);
  struct stat fileInfo {};
  ASSERT_EQ(::stat((folder / "SaveData00.dat").c_str(), &fileInfo), 0);
  ASSERT_EQ(gSynced.size(), 2u);
  EXPECT_FALSE(gSynced[0].folder);
  EXPECT_EQ(gSynced[0].inode, fileInfo.st_ino);
  EXPECT_TRUE(gSynced[1].folder);
  EXPECT_EQ(gSynced[1].inode, folderInfo.st_ino);

  GfxDebugClear();
  gFailFolderSync = true;
  EXPECT_EQ(WriteVolume(), -1);
  gFailFolderSync = false;
  EXPECT_EQ(std::string(GfxDebugText()),
            "音量のセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n");
}

}  // namespace
