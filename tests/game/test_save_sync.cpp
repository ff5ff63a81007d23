// A save outlives a crash: the file is synced before its rename and the
// folder after it, and a folder that cannot be synced fails the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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
  ino_t named;  // the file the watched name held at that moment, 0 for none
};
std::vector<Synced> gSynced;
std::string gWatchedName;
bool gFailFolderSync = false;

}  // namespace

// Every sync of this test program passes through here.
extern "C" int fsync(int fd) {
  struct stat info {};
  ::fstat(fd, &info);
  struct stat named {};
  bool held = !gWatchedName.empty() && ::stat(gWatchedName.c_str(), &named) == 0;
  gSynced.push_back({S_ISDIR(info.st_mode), info.st_ino, held ? named.st_ino : 0});
  if (gFailFolderSync && S_ISDIR(info.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

TEST(SaveSync, TheFileIsSyncedBeforeItsRenameAndTheFolderAfterIt) {
  core_test::TempDir data;
  core_test::TempDir work;
  core_test::ScopedChdir inWork(work.path());  // the boot's link goes in here, and goes with it
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  InitSavePaths();
  ReadButtonConfig();
  fs::path folder = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData";
  fs::path file = folder / "SaveData00.dat";
  struct stat folderInfo {};
  ASSERT_EQ(::stat(folder.c_str(), &folderInfo), 0);
  ResetSaveSlot(0);
  ASSERT_EQ(WriteSaveData(0), 0);
  struct stat oldInfo {};
  ASSERT_EQ(::stat(file.c_str(), &oldInfo), 0);

  gWatchedName = file.string();
  gSynced.clear();
  ASSERT_EQ(WriteSaveData(0), 0);
  gWatchedName.clear();
  struct stat fileInfo {};
  ASSERT_EQ(::stat(file.c_str(), &fileInfo), 0);
  ASSERT_EQ(gSynced.size(), 2u);
  // The new file, while its name still held the old one: not yet renamed.
  EXPECT_FALSE(gSynced[0].folder);
  EXPECT_EQ(gSynced[0].inode, fileInfo.st_ino);
  EXPECT_EQ(gSynced[0].named, oldInfo.st_ino);
  // Then the folder, once the name held the new file.
  EXPECT_TRUE(gSynced[1].folder);
  EXPECT_EQ(gSynced[1].inode, folderInfo.st_ino);
  EXPECT_EQ(gSynced[1].named, fileInfo.st_ino);

  GfxDebugClear();
  gFailFolderSync = true;
  EXPECT_EQ(WriteVolume(), -1);
  gFailFolderSync = false;
  EXPECT_EQ(std::string(GfxDebugText()),
            "音量のセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n");
  // Every write cleared its temporary file away.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ButtonConfig.dat", "SaveData00.dat", "Volume.dat"}));
}

}  // namespace
