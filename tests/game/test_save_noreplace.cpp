// Keeping an unreadable file aside where the filesystem has no no-replace
// rename: a hard link and an unlink keep the meaning (never over a file kept
// earlier), and a link that fails for another reason refuses the write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/game.h"
#include "core_fixture.h"
#include "unreadable_fixture.h"

namespace {

int gNoReplaceError = 0;  // what a no-replace rename fails with; 0: the kernel's own answer
int gNoReplaceCalls = 0;

}  // namespace

// Every renameat2 of this test program passes through here.
extern "C" int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
                         unsigned int flags) noexcept {
  if (gNoReplaceError != 0 && (flags & RENAME_NOREPLACE) != 0) {
    ++gNoReplaceCalls;
    errno = gNoReplaceError;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldPath, newFolder, newPath, flags));
}

namespace {

namespace fs = std::filesystem;
using core_test::ReadBytes;

TEST(SaveNoReplace, WithoutTheFlagALinkKeepsTheFileAside) {
  core_test::TempDir data;
  core_test::TempDir work;
  core_test::ScopedChdir inWork(work.path());
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  InitSavePaths();
  ReadButtonConfig();
  const fs::path file = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData" / "Volume.dat";
  const std::string player(8, '\x21');
  struct Case {
    const char* what;
    bool folder;       // a folder in the file's place: it cannot be linked
    bool firstTaken;   // ".unreadable" holds a file kept earlier
    int32_t written;
    const char* keptAs;
  };
  const Case cases[] = {
      {"file", false, false, 0, ".unreadable"},
      {"file, first name taken", false, true, 0, ".unreadable.2"},
      {"folder", true, false, -1, nullptr},
  };
  for (int error : {EINVAL, ENOSYS}) {
    for (const Case& c : cases) {
      std::string what = std::string(c.what) + (error == EINVAL ? ", EINVAL" : ", ENOSYS");
      for (const char* suffix : {"", ".unreadable", ".unreadable.2"}) fs::remove_all(file.string() + suffix);
      if (c.folder) {
        fs::create_directory(file);
      } else {
        std::ofstream(file, std::ios::binary) << player;
      }
      if (c.firstTaken) std::ofstream(file.string() + ".unreadable") << "earlier";
      core_test::WithoutPermissionOverride noOverride;
      if (!c.folder) core_test::MakeUnreadable(file);
      ReadVolume();
      gNoReplaceError = error;
      gNoReplaceCalls = 0;
      GfxDebugClear();
      EXPECT_EQ(WriteVolume(), c.written) << what;
      gNoReplaceError = 0;
      EXPECT_GT(gNoReplaceCalls, 0) << what;
      if (c.keptAs != nullptr) {
        fs::path kept = file.string() + c.keptAs;
        fs::permissions(kept, fs::perms::owner_read);
        EXPECT_EQ(ReadBytes(kept), player) << what;
        EXPECT_EQ(ReadBytes(file), std::string("\x0A\0\0\0\x0A\0\0\0", 8)) << what;
        EXPECT_EQ(std::string(GfxDebugText()),
                  "読み込めなかったVolume.datを" + kept.filename().string() + "として残しました\n")
            << what;
      } else {
        EXPECT_TRUE(fs::is_directory(file)) << what;
        EXPECT_FALSE(fs::exists(file.string() + ".unreadable")) << what;
        EXPECT_EQ(std::string(GfxDebugText()),
                  "音量のセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n")
            << what;
      }
      if (c.firstTaken) {
        EXPECT_EQ(ReadBytes(file.string() + ".unreadable"), "earlier") << what;
      }
    }
  }
}

}  // namespace
