// A temporary file is never more open than the file it replaces: made open
// to its writer alone, it takes the replaced file's mode only once it is the
// writer's to give, so no one opens it meanwhile and reads the new bytes
// through that descriptor later. A new name is made as a plain write makes
// it. A save that cannot give its new file the replaced file's access list
// is not made at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "open_mode.h"
#include "platform/access_list.h"
#include "platform/internal.h"
#include "platform/other_user.h"
#include "platform/platform.h"

namespace {

struct Made {
  std::string name;
  mode_t mode;  // the permission bits it had as it appeared
};
bool gWatching = false;
std::vector<Made> gMade;
// Set: an access list can be neither given to a file nor taken from it, as
// on a file system that refuses them.
bool gAccessListsRefused = false;
constexpr char kAccessList[] = "system.posix_acl_access";

}  // namespace

// Every fsetxattr and fremovexattr of this test program passes through here.
extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  if (gAccessListsRefused && std::strcmp(name, kAccessList) == 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}
extern "C" int fremovexattr(int fd, const char* name) {
  if (gAccessListsRefused && std::strcmp(name, kAccessList) == 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fremovexattr, fd, name));
}

// Every openat of this test program passes through here.
extern "C" int openat(int folder, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = OpenModeArgument(flags, args);
  va_end(args);
  struct stat info {};
  bool absent = gWatching && (flags & O_CREAT) != 0 && ::fstatat(folder, path, &info, AT_SYMLINK_NOFOLLOW) != 0;
  int fd = static_cast<int>(::syscall(SYS_openat, folder, path, flags, mode));
  if (absent && fd >= 0 && ::fstat(fd, &info) == 0) {
    gMade.push_back({std::filesystem::path(path).filename().string(), info.st_mode & 07777});
  }
  return fd;
}

namespace {

namespace fs = std::filesystem;

class TemporaryMode : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lanterns_mode_XXXXXX";
    dir_ = mkdtemp(pattern);
    chmod(dir_.c_str(), 0755);
    umask_ = umask(022);
  }
  void TearDown() override {
    gWatching = false;
    gAccessListsRefused = false;
    umask(umask_);
    fs::remove_all(dir_);
  }
  std::string dir_;
  mode_t umask_ = 0;
};

TEST_F(TemporaryMode, IsOpenToItsWriterAloneUntilItHoldsTheReplacedMode) {
  struct Case {
    std::string what;
    mode_t old;  // 0: nothing at the name
    bool others;  // the old file is another user's, given back by root
    bool save;
  } cases[] = {
      {"an output over a private file", 0600, false, false},
      {"a save over a private file", 0600, false, true},
      {"an output over a file its group may read", 0640, false, false},
      {"an output over another user's private file", 0600, true, false},
      {"an output over a file all may read", 0644, false, false},
      {"an output under a new name", 0, false, false},
      {"a save under a new name", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.others && geteuid() != 0) continue;
    const std::string name = dir_ + "/out.json";
    fs::remove(name);
    if (c.old != 0) {
      std::ofstream(name) << "old";
      chmod(name.c_str(), c.old);
      if (c.others) other_user::Give(name);
    }
    gMade.clear();
    gWatching = true;
    int result = c.save ? FileWriteWhole(name.c_str(), "new", 3, true)
                        : FileWriteOutput(AT_FDCWD, name.c_str(), "new", 3);
    gWatching = false;
    ASSERT_EQ(result, 0);
    ASSERT_EQ(gMade.size(), 1u);
    EXPECT_EQ(gMade[0].name.rfind("out.json.tmp.", 0), 0u) << gMade[0].name;
    // A new name is made as `cat > NAME` makes it: 0666 less the umask.
    EXPECT_EQ(gMade[0].mode, c.old != 0 ? 0600u : 0644u);
    struct stat after {};
    ASSERT_EQ(stat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.old != 0 ? c.old : 0644u);
    EXPECT_EQ(after.st_uid, c.others ? other_user::kNobody : geteuid());
  }
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give a file to another user: its case was not run";
}

// A save whose new file would be open to someone the replaced file kept
// out fails as on a full disk: the old file stays whole, and no temporary
// file is left. Here the system refuses to give the new file the old one's
// list (refusing one user), or to take from it the list its folder gives
// every new file (letting that user read).
TEST_F(TemporaryMode, ASaveThatCannotKeepItsAccessListIsNotMade) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to set the access lists";
  using namespace access_list;
  constexpr uint32_t kNobody = other_user::kNobody;
  // user::rw-, user:nobody:---, group::r--, mask::r--, other::r--
  const std::string refusing =
      Make({{kUserObj, 6, kNoId}, {kUser, 0, kNobody}, {kGroupObj, 4, kNoId}, {kMask, 4, kNoId}, {kOther, 4, kNoId}});
  // A folder's default: user::rwx, user:nobody:r--, group::r-x, mask::r-x, other::---
  const std::string nobodyReads =
      Make({{kUserObj, 7, kNoId}, {kUser, 4, kNobody}, {kGroupObj, 5, kNoId}, {kMask, 5, kNoId}, {kOther, 0, kNoId}});
  const std::string file = dir_ + "/Volume.dat";
  struct Case {
    std::string what;
    const char* attribute;  // set on the file, or on its folder
    const std::string& list;
    int error;  // what the failed save tells
  } cases[] = {
      {"a file refusing one user", kAccessList, refusing, EOPNOTSUPP},
      // The list the new file was given stays, which the check then finds.
      {"a file in a folder whose default list lets that user read", "system.posix_acl_default", nobodyReads, EPERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removexattr(dir_.c_str(), "system.posix_acl_default");
    fs::remove(file);
    std::ofstream(file) << "old";
    chmod(file.c_str(), 0640);
    const std::string& on = c.attribute == std::string(kAccessList) ? file : dir_;
    if (setxattr(on.c_str(), c.attribute, c.list.data(), c.list.size(), 0) != 0) {
      GTEST_SKIP() << "this file system keeps no access lists";
    }
    struct stat before {}, after {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    gAccessListsRefused = true;
    errno = 0;
    EXPECT_EQ(FileWriteWhole(file.c_str(), "new", 3, true), -1);
    EXPECT_EQ(errno, c.error);
    gAccessListsRefused = false;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Volume.dat"});
  }
}

}  // namespace
