// The file layer: FileOpen/FileReadByte/FileClose over the stream functions,
// the raw POSIX layer and its searches, and outputs written whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/access_list.h"
#include "platform/file_size_limit.h"
#include "platform/internal.h"
#include "platform/other_user.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lanterns_file_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string dir_;
};

TEST_F(TempDir, ReadsEveryByteThenFFAtTheEnd) {
  std::string bytes = "a,b\n";
  bytes += char(0xFF);  // a stored 0xFF reads like the end
  bytes += char(0x00);
  bytes += std::string(5000, 'x');  // crosses the reader's chunk size
  std::string path = Write("t.csv", bytes);
  int f = FileOpen(path.c_str());
  ASSERT_GE(f, 1);
  for (unsigned char c : bytes) ASSERT_EQ(FileReadByte(f), int(c));
  EXPECT_EQ(FileReadByte(f), 0xFF);
  EXPECT_EQ(FileReadByte(f), 0xFF);
  EXPECT_EQ(FileClose(f), 0);
}

TEST_F(TempDir, FailuresAndInvalidHandles) {
  EXPECT_EQ(FileOpen((dir_ + "/missing.csv").c_str()), 0);
  EXPECT_EQ(FileOpen(dir_.c_str()), 0);  // a folder is not a file
  EXPECT_EQ(FileOpen(nullptr), 0);
  for (int h : {0, -1, 12345}) {
    EXPECT_EQ(FileReadByte(h), 0xFF) << h;
    EXPECT_EQ(FileClose(h), -1) << h;
  }
  int f = FileOpen(Write("a", "z").c_str());
  ASSERT_GE(f, 1);
  EXPECT_EQ(FileClose(f), 0);
  EXPECT_EQ(FileReadByte(f), 0xFF);  // closed handle
  EXPECT_EQ(FileClose(f), -1);
}

// Anything but a regular file fails at once, at the raw layer and through
// FileOpen: a FIFO would block the game at its open or read. The FIFO here
// has a writer, so that an open that does not refuse it cannot hang the test
// (nothing is read from what should not have opened).
TEST_F(TempDir, OnlyRegularFilesOpen) {
  std::string file = Write("table.csv", "1,2\n");
  std::string fifo = dir_ + "/fifo.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  fs::create_symlink(file, dir_ + "/link.csv");
  struct Case {
    std::string path;
    bool opens;
  } cases[] = {
      {file, true}, {dir_ + "/link.csv", true}, {fifo, false}, {"/dev/null", false}, {dir_, false},
  };
  for (const Case& c : cases) {
    RawFile raw = FileRawOpen(c.path.c_str(), 0, 1, 0);
    EXPECT_EQ(raw != 0, c.opens) << c.path;
    if (raw != 0) FileRawClose(raw);
    int f = FileOpen(c.path.c_str());
    EXPECT_EQ(f != 0, c.opens) << c.path;
    if (f != 0 && c.opens) {
      EXPECT_EQ(FileReadByte(f), '1') << c.path;
    }
    if (f != 0) FileClose(f);
  }
  close(writer);
}

// A table that is there but cannot be opened or read is named once on
// standard error, however often it is opened; a missing one is not. Reading
// our own memory from address 0 fails, as a damaged disk would.
TEST_F(TempDir, FilesThereButUnreadableAreNamedOnce) {
  fs::create_directory(dir_ + "/folder.csv");
  ASSERT_EQ(mkfifo((dir_ + "/fifo.csv").c_str(), 0600), 0);
  fs::create_symlink("/proc/self/mem", dir_ + "/failing.csv");
  struct Case {
    std::string path;
    bool opens;
    std::string bytes;  // what reads before the 0xFF
    int readError;
    bool named;
  } cases[] = {
      {dir_ + "/missing.csv", false, "", 0, false},
      {Write("whole.csv", "1,2\n"), true, "1,2\n", 0, false},
      {dir_ + "/folder.csv", false, "", 0, true},
      {dir_ + "/fifo.csv", false, "", 0, true},
      {dir_ + "/failing.csv", true, "", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    for (int load = 0; load < 2; ++load) {
      int f = FileOpen(c.path.c_str());
      ASSERT_EQ(f != 0, c.opens);
      if (f == 0) continue;
      std::string bytes;
      for (int b = FileReadByte(f); b != 0xFF; b = FileReadByte(f)) bytes += char(b);
      EXPECT_EQ(bytes, c.bytes);
      EXPECT_EQ(FileReadError(f), c.readError);
      EXPECT_EQ(FileClose(f), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.named ? "lanterns: " + c.path + " not loaded: unreadable\n" : "");
  }
  EXPECT_EQ(FileReadError(0), 0);
}

TEST_F(TempDir, RawFileSeekTellAndEof) {
  Write("sub/data.bin", "0123456789");
  RawFile f = FileRawOpen((dir_ + "/sub/data.bin").c_str(), 0, 1, 0);
  ASSERT_NE(f, 0);
  char buf[16] = {};
  EXPECT_EQ(FileRawSeek(f, -4, 2), 0);
  EXPECT_EQ(FileRawTell(f), 6);
  EXPECT_EQ(FileRawEof(f), 0);
  EXPECT_EQ(FileRawRead(buf, 1, 16, f), 4u);
  EXPECT_STREQ(buf, "6789");
  EXPECT_EQ(FileRawEof(f), -1);  // reported once a read met the end
  EXPECT_EQ(FileRawSeek(f, 2, 0), 0);
  EXPECT_EQ(FileRawEof(f), 0);
  EXPECT_EQ(FileRawRead(buf, 3, 2, f), 2u);  // whole elements
  EXPECT_EQ(FileRawIsIdle(f), 1);
  EXPECT_EQ(FileRawSeek(f, 0, 7), -1);
  EXPECT_EQ(FileRawClose(f), 0);
  EXPECT_EQ(FileRawOpen((dir_ + "/nope").c_str(), 0, 1, 0), 0);
}

// The game's asset names are relative to the working folder and may use
// '\' between folders; an absolute path is a Linux path, in which a
// backslash is part of a name, as in the folder x\y or the file
// sub\data.bin beside the folder sub.
TEST_F(TempDir, BackslashesSeparateOnlyInRelativeNames) {
  Write("sub/data.bin", "sub/data.bin");
  Write("sub\\data.bin", "the file sub\\data.bin");
  Write("x/y/f.bin", "x/y/f.bin");
  Write("x\\y/f.bin", "in the folder x\\y");
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  struct Case {
    std::string path, bytes;
  } cases[] = {
      {"sub\\data.bin", "sub/data.bin"},
      {"x\\y\\f.bin", "x/y/f.bin"},
      {dir_ + "/sub\\data.bin", "the file sub\\data.bin"},
      {dir_ + "/x\\y/f.bin", "in the folder x\\y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RawFile f = FileRawOpen(c.path.c_str(), 0, 1, 0);
    EXPECT_NE(f, 0);
    if (f == 0) continue;
    char buf[64] = {};
    EXPECT_EQ(FileRawRead(buf, 1, sizeof buf - 1, f), c.bytes.size());
    EXPECT_EQ(buf, c.bytes);
    EXPECT_EQ(FileRawClose(f), 0);
    // A search lists the same file.
    FileFindInfo info;
    RawFind find = FileRawFindFirst(c.path.c_str(), &info);
    EXPECT_NE(find, -1);
    if (find == -1) continue;
    EXPECT_EQ(info.fileSize, c.bytes.size());
    EXPECT_EQ(FileRawFindClose(find), 0);
  }
  EXPECT_EQ(chdir(before), 0);
}

TEST_F(TempDir, SearchesMatchWildcardsIgnoringCase) {
  Write("img.mgd", "12345");
  Write("IMG2.MGD", "");
  Write("other.txt", "");
  fs::create_directory(dir_ + "/img");
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"/*.mgd", {"IMG2.MGD", "img.mgd"}},
      {"/img?.mgd", {"IMG2.MGD"}},
      {"/IMG", {"img"}},
      {"/*.*", {".", "..", "IMG2.MGD", "img", "img.mgd", "other.txt"}},
      {"/*.png", {}},
  };
  for (const Case& c : cases) {
    FileFindInfo info;
    RawFind find = FileRawFindFirst((dir_ + c.pattern).c_str(), &info);
    std::vector<std::string> got;
    if (find != -1) {
      do got.push_back(info.name);
      while (FileRawFindNext(find, &info) == 0);
      EXPECT_EQ(FileRawFindClose(find), 0);
    }
    EXPECT_EQ(got, c.names) << c.pattern;
  }
  FileFindInfo info;
  RawFind find = FileRawFindFirst((dir_ + "/img.mgd").c_str(), &info);
  ASSERT_NE(find, -1);
  EXPECT_EQ(info.fileSize, 5u);
  EXPECT_EQ(info.isDirectory, 0);
  EXPECT_GE(info.lastWriteDate.year, 2020);
  FileRawFindClose(find);
  EXPECT_EQ(FileRawFindFirst((dir_ + "/nowhere/*").c_str(), &info), -1);
}

// The bytes at path, "(none)" when nothing is there.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(none)";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TemporaryLeftIn(const std::string& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".tmp.") != std::string::npos) return true;
  }
  return false;
}

// The names of the files made in dir while write ran, gone again or not.
std::vector<std::string> NamesMadeIn(const std::string& dir, const std::function<void()>& write) {
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  EXPECT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  write();
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) names.emplace_back(event->name);
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  return names;
}

// An output, and a save, is written whole: one that fails leaves what was
// at the name. A file replaced keeps its permission bits. Both follow a
// link to its file, the link kept; an output follows a dangling one to the
// file it names, which the system makes first and which goes again when
// the write fails, where a save replaces a dangling link. Any name the system takes works: the
// temporary file's name is "NAME.tmp.XXXXXX" where that fits the name limit,
// else NAME cut at a character's start; a path near the path limit is no
// obstacle.
TEST_F(TempDir, AnOutputIsReplacedWholeOrLeftAsItWas) {
  enum At { kNothing, kFile, kLink, kDanglingLink };
  const std::string fresh(4096, 'n');
  // 245 bytes whose cut to 244 would split the last character, an e acute.
  const std::string longName = std::string(243, 'n') + "\xC3\xA9";
  // The folder of a path of 4090 bytes, for the name "out".
  std::string deep = dir_ + "/d";
  while (deep.size() < 4086) deep += "/" + std::string(std::min<size_t>(200, 4086 - deep.size() - 1), 'd');
  struct Name {
    std::string what, folder, name, temporary;  // the temporary name's start
  } names[] = {
      {"a short name", dir_ + "/f", "out", "out.tmp."},
      {"a 245-byte name", dir_ + "/f", longName, std::string(243, 'n') + ".tmp."},
      {"a path of 4090 bytes", deep, "out", "out.tmp."},
  };
  for (const Name& n : names) {
    for (At at : {kNothing, kFile, kLink, kDanglingLink}) {
      for (bool save : {false, true}) {
        for (bool full : {false, true}) {
          SCOPED_TRACE(n.what + (save ? ", a save" : ", an output") + ", " +
                       (at == kNothing ? "nothing" : at == kFile ? "a file" : at == kLink ? "a link" : "a dangling link") +
                       " at the name" + (full ? ", a full disk" : ""));
          fs::remove_all(dir_ + "/f");
          fs::remove_all(dir_ + "/d");
          fs::create_directories(n.folder);
          const std::string out = n.folder + "/" + n.name, target = n.folder + "/target";
          if (at == kFile) std::ofstream(out) << "old";
          if (at == kLink) std::ofstream(target) << "old";
          if (at == kFile || at == kLink) chmod((at == kFile ? out : target).c_str(), 0600);
          if (at == kLink || at == kDanglingLink) fs::create_symlink("target", out);
          int result = 0;
          std::vector<std::string> made = NamesMadeIn(n.folder, [&] {
            std::optional<FileSizeLimit> limit;
            if (full) limit.emplace(64);
            result = save ? FileWriteWhole(out.c_str(), fresh.data(), fresh.size(), true)
                          : FileWriteOutput(AT_FDCWD, out.c_str(), fresh.data(), fresh.size());
          });
          EXPECT_EQ(result, full ? -1 : 0);
          const bool followed = at == kLink || (!save && at == kDanglingLink);
          const std::string lands = followed ? target : out;
          EXPECT_EQ(ReadAll(lands), !full ? fresh : at == kFile || at == kLink ? "old" : "(none)");
          if (at == kLink && !followed) {
            EXPECT_EQ(ReadAll(target), "old");
          }
          EXPECT_EQ(fs::is_symlink(out), (at == kLink || at == kDanglingLink) && (followed || full));
          if (at == kFile || (at == kLink && followed)) {
            EXPECT_EQ(fs::status(lands).permissions(), fs::perms(0600));
          }
          // Beside the file that takes the bytes.
          const std::string temporary = followed ? "target.tmp." : n.temporary;
          if (followed && at == kDanglingLink) {
            ASSERT_FALSE(made.empty());
            EXPECT_EQ(made.front(), "target");
            made.erase(made.begin());
          }
          EXPECT_EQ(made.size(), 1u);
          for (const std::string& name : made) {
            EXPECT_EQ(name.size(), temporary.size() + 6) << name;
            EXPECT_EQ(name.rfind(temporary, 0), 0u) << name;
          }
          EXPECT_FALSE(TemporaryLeftIn(n.folder));
        }
      }
    }
  }
}

// An output keeps what a plain write keeps. Replaced whole, a file keeps its
// owner and group; where a new file could not stand at the name as the old
// one does (an owner the writer cannot give it, a second hard link, a
// folder that refuses the rename, a sticky one included) the file is
// written into in place, as a plain write writes it. What the writer may
// not write is refused at the start, with the system's reason, and kept; a
// save still replaces it as the folder allows, as it always did.
TEST_F(TempDir, AnOutputKeepsWhatAPlainWriteKeeps) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to another user";
  other_user::Give(dir_);
  const std::string shared = dir_ + "/shared", locked = dir_ + "/locked";
  fs::create_directory(shared);
  chmod(shared.c_str(), 01777);
  fs::create_directory(locked);
  const std::string theirs = Write("theirs.json", "old"), linked = Write("linked.json", "old"),
                    sticky = Write("shared/roots.json", "old"), target = Write("locked/target.json", "old"),
                    ro = Write("ro.json", "old"), into = dir_ + "/into.json";
  other_user::Give(theirs);
  ASSERT_EQ(link(linked.c_str(), (dir_ + "/second.json").c_str()), 0);
  chmod(sticky.c_str(), 0666);
  chmod(target.c_str(), 0666);
  chmod(locked.c_str(), 0555);
  fs::create_symlink("locked/target.json", into);
  other_user::Give(into);
  chmod(ro.c_str(), 0444);
  other_user::Give(ro);
  struct Case {
    std::string what, name;
    bool otherUser;
    std::string says;  // the start's check, then the write's result
    bool sameFile;     // written in place
    uid_t owner;
  } cases[] = {
      {"another user's file, by root", theirs, false, "0\n0\n", false, other_user::kNobody},
      {"a file with a second link", linked, false, "0\n0\n", true, 0},
      {"root's file in a sticky folder, by another user", sticky, true, "0\n0\n", true, 0},
      {"a link into a folder the writer may not write", into, true, "0\n0\n", true, 0},
      {"a file the writer may not write", ro, true, "-1 cannot write " + ro + ": Permission denied\n-1\n", true,
       other_user::kNobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat before {}, after {};
    ASSERT_EQ(stat(c.name.c_str(), &before), 0);
    std::string said;
    int code = other_user::RunInChild(
        c.otherUser,
        [&] {
          int check = FileCheckOutput(AT_FDCWD, c.name.c_str());
          std::string why = check == 0 ? "" : " cannot write " + c.name + ": " + std::strerror(errno);
          int result = FileWriteOutput(AT_FDCWD, c.name.c_str(), "new", 3);
          std::printf("%d%s\n%d\n", check, why.c_str(), result);
          return 0;
        },
        &said);
    if (code == 125) GTEST_SKIP() << "no child process could become the user nobody";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(said, c.says);
    const bool written = c.says.rfind("0\n", 0) == 0;
    EXPECT_EQ(ReadAll(c.name), written ? "new" : "old");
    ASSERT_EQ(stat(c.name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.owner);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  }
  EXPECT_EQ(ReadAll(dir_ + "/second.json"), "new");
  EXPECT_EQ(other_user::RunInChild(true, [&] { return FileWriteWhole(ro.c_str(), "new", 3, true) == 0 ? 0 : 1; }), 0);
  EXPECT_EQ(ReadAll(ro), "new");
  chmod(locked.c_str(), 0755);
  for (const std::string& folder : {dir_, shared, locked}) EXPECT_FALSE(TemporaryLeftIn(folder)) << folder;
}

using access_list::kGroupObj, access_list::kMask, access_list::kNoId, access_list::kOther, access_list::kUser,
    access_list::kUserObj;
constexpr auto AccessList = access_list::Make;

// What a file carries besides its bytes and mode, as a listing: its
// extended attributes, names and values, then its inode flags.
std::string CarriedBy(const std::string& path) {
  std::string listing, names(65536, '\0');
  ssize_t size = listxattr(path.c_str(), names.data(), names.size());
  names.resize(size > 0 ? size_t(size) : 0);
  std::vector<std::string> sorted;
  for (size_t at = 0; at < names.size(); at += sorted.back().size() + 1) sorted.emplace_back(names.c_str() + at);
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) {
    std::string value(65536, '\0');
    ssize_t n = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(n > 0 ? size_t(n) : 0);
    listing += name + "=" + value + "\n";
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC), flags = 0;
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  if (fd >= 0) close(fd);
  return listing + "flags=" + std::to_string(flags);
}

// Adds inode flags to path (a file or a folder); false where this machine
// cannot set them.
bool AddFlags(const std::string& path, int added) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags |= added;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

void RemoveFlags(const std::string& path, int removed) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags &= ~removed;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) close(fd);
}

// Whether a process of user uid, in group gid alone, may open path with
// flags (O_RDONLY, O_WRONLY).
bool Opens(uid_t uid, gid_t gid, const std::string& path, int flags) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) _exit(2);
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    _exit(fd >= 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Writes(uid_t uid, gid_t gid, const std::string& path) { return Opens(uid, gid, path, O_WRONLY); }

// A file that carries what a new file put in its place would not (an
// access list, a user attribute, an inode flag, a set-id or sticky bit) is
// written into in place, as a plain write keeps it all; one whose new file
// would carry the same, the access list its folder gives every new file
// among them, is still replaced whole. The access list that names one user
// and refuses the file's group keeps doing both.
TEST_F(TempDir, AnOutputKeepsWhatARenameWouldDrop) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to set the set-id bits and check other users' access";
  constexpr gid_t kUsers = 100;
  constexpr uid_t kGroupMember = 4242;
  // user::rw-, user:nobody:rwx, group::---, mask::rwx, other::---
  const std::string refusingGroup = AccessList({{kUserObj, 6, kNoId},
                                                {kUser, 7, other_user::kNobody},
                                                {kGroupObj, 0, kNoId},
                                                {kMask, 7, kNoId},
                                                {kOther, 0, kNoId}});
  // A folder's default: user::rwx, user:nobody:rwx, group::r-x, mask::rwx, other::r-x
  const std::string everyNewFile = AccessList({{kUserObj, 7, kNoId},
                                              {kUser, 7, other_user::kNobody},
                                              {kGroupObj, 5, kNoId},
                                              {kMask, 7, kNoId},
                                              {kOther, 5, kNoId}});
  auto setAttribute = [](const std::string& path, const char* name, const std::string& value) {
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
  };
  struct Case {
    std::string what;
    std::function<bool(const std::string& folder, const std::string& file)> give;  // false: cannot be set here
    bool replaced;
  } cases[] = {
      {"nothing but its mode", [](auto&, auto&) { return true; }, true},
      {"an access list naming a user and refusing the group",
       [&](auto&, const std::string& file) {
         return chown(file.c_str(), 0, kUsers) == 0 && chmod(file.c_str(), 0600) == 0 &&
                setAttribute(file, "system.posix_acl_access", refusingGroup);
       },
       false},
      {"a user attribute", [&](auto&, const std::string& file) { return setAttribute(file, "user.origin", "test"); },
       false},
      {"the nodump flag", [](auto&, const std::string& file) { return AddFlags(file, FS_NODUMP_FL); }, false},
      {"the set-user-ID bit", [](auto&, const std::string& file) { return chmod(file.c_str(), 04755) == 0; }, false},
      {"the set-group-ID bit", [](auto&, const std::string& file) { return chmod(file.c_str(), 02755) == 0; }, false},
      {"the sticky bit", [](auto&, const std::string& file) { return chmod(file.c_str(), 01644) == 0; }, false},
      {"the access list its folder gives every new file",
       [&](const std::string& folder, const std::string& file) {
         fs::remove(file);
         bool given = setAttribute(folder, "system.posix_acl_default", everyNewFile);
         std::ofstream(file) << "old";
         return given && CarriedBy(file).find("system.posix_acl_access=") != std::string::npos;
       },
       true},
  };
  chmod(dir_.c_str(), 0755);  // searchable by the users that try the access list
  std::string notSet;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir_ + "/" + std::to_string(++row), file = folder + "/out.json";
    fs::create_directory(folder);
    std::ofstream(file) << "old";
    if (!c.give(folder, file)) {
      notSet += " " + c.what + ";";
      continue;
    }
    struct stat before {}, after {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    const std::string carried = CarriedBy(file);
    EXPECT_EQ(FileWriteOutput(AT_FDCWD, file.c_str(), "new", 3), 0);
    EXPECT_EQ(ReadAll(file), "new");
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (!c.replaced) {
      EXPECT_EQ(CarriedBy(file), carried);
    }
    if (c.what.find("refusing the group") != std::string::npos) {
      EXPECT_TRUE(Writes(other_user::kNobody, other_user::kNobody, file));
      EXPECT_FALSE(Writes(kGroupMember, kUsers, file));
    }
    EXPECT_FALSE(TemporaryLeftIn(folder));
    RemoveFlags(file, FS_NODUMP_FL);
  }
  if (!notSet.empty()) GTEST_SKIP() << "this machine could not set:" << notSet;
}

// Every name under dir, folders first, each with its kind.
std::vector<std::string> NamesUnder(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const fs::file_type type = entry.symlink_status().type();
    names.push_back(entry.path().lexically_relative(dir).string() + (type == fs::file_type::symlink     ? " (link)"
                                                                : type == fs::file_type::directory ? " (folder)"
                                                                                                   : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A save keeps who may read it. Replaced whole, it takes the replaced
// file's owner and group wherever the writer may give them, its mode and
// exactly its access list (none where it had none, whatever the folder's
// default list gives new names), and its other attributes and flags. A file
// of another user that the writer may not give back becomes the writer's;
// where its group cannot be kept, the new group and others get only what
// the old group and others both had, in the mode and in an access list's
// owning-group and other entries.
// A link at the name leads to the file the save replaces, the link kept; a
// dangling one, or one to anything but a file, is replaced itself.
TEST_F(TempDir, ASaveKeepsWhoMayReadIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users and check their access";
  constexpr uid_t kNobody = other_user::kNobody;
  constexpr gid_t kUsers = 100;
  constexpr uid_t kMember = 4242;  // of the group kUsers, as the reader tries
  // user::rw-, user:nobody:---, group::r--, mask::r--, other::r--
  const std::string refusingNobody = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 0, kNobody}, {kGroupObj, 4, kNoId}, {kMask, 4, kNoId}, {kOther, 4, kNoId}});
  // user::rw-, user:4242:r--, group::---, mask::r--, other::---
  const std::string memberReads = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 4, kMember}, {kGroupObj, 0, kNoId}, {kMask, 4, kNoId}, {kOther, 0, kNoId}});
  // A folder's default: user::rwx, user:nobody:r--, group::r-x, mask::r-x, other::---
  const std::string nobodyReadsNewFiles = AccessList(
      {{kUserObj, 7, kNoId}, {kUser, 4, kNobody}, {kGroupObj, 5, kNoId}, {kMask, 5, kNoId}, {kOther, 0, kNoId}});
  // Another user's file and group, and a third group, none the writer's.
  constexpr uid_t kOwner = 1001;
  constexpr gid_t kGroup = 1002, kThird = 2000;
  // user::rw-, user:nobody:rw-, group::r--, mask::rw-, other::---, and the
  // same with the group's read taken away, as others had none.
  const std::string writerIn = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 6, kNobody}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});
  const std::string writerInNarrowed = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 6, kNobody}, {kGroupObj, 0, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});
  auto setAttribute = [](const std::string& path, const char* name, const std::string& value) {
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
  };
  const mode_t mask = umask(0);
  umask(mask);
  struct Reader {
    uid_t uid;
    gid_t gid;
    bool reads;
  };
  struct Case {
    std::string what;
    // Makes the save "Volume.dat" ("old") in the folder; false where this
    // machine cannot.
    std::function<bool(const std::string& folder, const std::string& save)> make;
    bool byNobody;      // written by the user nobody, else by root
    std::string lands;  // where the bytes go, under the folder
    bool keeps;         // owner, group, mode and all it carries as before
    struct stat becomes;  // else: its owner, group and mode after
    Reader reader;        // who then may read it, or may not
    std::string list{};   // else: the access list after, "" for none
  };
  auto owned = [](uid_t uid, gid_t gid, mode_t mode) {
    struct stat info {};
    info.st_uid = uid;
    info.st_gid = gid;
    info.st_mode = mode;
    return info;
  };
  const Case cases[] = {
      {"root over another user's private file",
       [](auto&, const std::string& save) { return lchown(save.c_str(), kNobody, kNobody) == 0; }, false,
       "Volume.dat", true, {}, {kNobody, kNobody, true}},
      {"root over its own file in a set-group-ID folder of a group it kept out",
       [](const std::string& folder, const std::string& save) {
         return chown(folder.c_str(), 0, kUsers) == 0 && chmod(folder.c_str(), 02775) == 0 &&
                chown(save.c_str(), 0, 0) == 0 && chmod(save.c_str(), 0640) == 0;
       },
       false, "Volume.dat", true, {}, {kMember, kUsers, false}},
      {"root over its file of a group it shuts out",
       [](auto&, const std::string& save) {
         return chown(save.c_str(), 0, kUsers) == 0 && chmod(save.c_str(), 0007) == 0;
       },
       false, "Volume.dat", true, {}, {kMember, kUsers, false}},
      {"an access list refusing one user",
       [&](auto&, const std::string& save) { return setAttribute(save, "system.posix_acl_access", refusingNobody); },
       false, "Volume.dat", true, {}, {kNobody, kNobody, false}},
      {"a folder whose default list gives one user more than the file",
       [&](const std::string& folder, const std::string& save) {
         return setAttribute(folder, "system.posix_acl_default", nobodyReadsNewFiles) && chmod(save.c_str(), 0640) == 0;
       },
       false, "Volume.dat", true, {}, {kNobody, kNobody, false}},
      {"a user attribute and the nodump flag",
       [&](auto&, const std::string& save) {
         return setAttribute(save, "user.origin", "test") && AddFlags(save, FS_NODUMP_FL);
       },
       false, "Volume.dat", true, {}, {kNobody, kNobody, true}},
      {"root's file in another user's folder, by that user",
       [](const std::string& folder, auto&) { return chown(folder.c_str(), kNobody, kNobody) == 0; }, true,
       "Volume.dat", false, owned(kNobody, kNobody, 0644), {kNobody, kNobody, true}},
      {"a link to a file elsewhere that another user may read by its access list, by its owner",
       [&](const std::string& folder, const std::string& save) {
         const std::string elsewhere = folder + "/elsewhere", target = elsewhere + "/Volume.dat";
         fs::create_directory(elsewhere);
         fs::rename(save, target);
         fs::create_symlink("elsewhere/Volume.dat", save);
         return chown(folder.c_str(), kNobody, kNobody) == 0 && chown(elsewhere.c_str(), kNobody, kNobody) == 0 &&
                lchown(save.c_str(), kNobody, kNobody) == 0 && chown(target.c_str(), kNobody, kNobody) == 0 &&
                setAttribute(target, "system.posix_acl_access", memberReads);
       },
       true, "elsewhere/Volume.dat", true, {}, {kMember, kMember, true}},
      {"a file its owner may not read, with an access list that lets another user read, by its owner",
       [&](const std::string& folder, const std::string& save) {
         // user::-w-, user:4242:r--, group::---, mask::r--, other::---
         const std::string writeOnly = AccessList(
             {{kUserObj, 2, kNoId}, {kUser, 4, kMember}, {kGroupObj, 0, kNoId}, {kMask, 4, kNoId}, {kOther, 0, kNoId}});
         return chown(folder.c_str(), kNobody, kNobody) == 0 && chown(save.c_str(), kNobody, kNobody) == 0 &&
                setAttribute(save, "system.posix_acl_access", writeOnly);
       },
       true, "Volume.dat", true, {}, {kMember, kMember, true}},
      {"a dangling link",
       [](auto&, const std::string& save) {
         fs::remove(save);
         fs::create_symlink("gone/Volume.dat", save);
         return true;
       },
       false, "Volume.dat", false, owned(0, 0, 0666 & ~mask), {kNobody, kNobody, (0666 & ~mask & 04) != 0}},
      {"a link to a folder",
       [](const std::string& folder, const std::string& save) {
         fs::remove(save);
         fs::create_directory(folder + "/sub");
         fs::create_symlink("sub", save);
         return true;
       },
       false, "Volume.dat", false, owned(0, 0, 0666 & ~mask), {kNobody, kNobody, (0666 & ~mask & 04) != 0}},
      {"another user's file that only others may read, of a group the writer is not in, by the writer",
       [](const std::string& folder, const std::string& save) {
         return chown(folder.c_str(), kNobody, kNobody) == 0 && chown(save.c_str(), kOwner, kGroup) == 0 &&
                chmod(save.c_str(), 0604) == 0;
       },
       true, "Volume.dat", false, owned(kNobody, kNobody, 0600), {kMember, kGroup, false}},
      {"another user's file whose access list lets the writer in and the group read, by the writer",
       [&](const std::string& folder, const std::string& save) {
         return chown(folder.c_str(), kNobody, kNobody) == 0 && chown(save.c_str(), kOwner, kGroup) == 0 &&
                setAttribute(save, "system.posix_acl_access", writerIn);
       },
       true, "Volume.dat", false, owned(kNobody, kNobody, 0660), {kMember, kNobody, false}, writerInNarrowed},
      {"the same in a set-group-ID folder of a third group, by the writer",
       [&](const std::string& folder, const std::string& save) {
         return chown(folder.c_str(), kNobody, kThird) == 0 && chmod(folder.c_str(), 02775) == 0 &&
                chown(save.c_str(), kOwner, kGroup) == 0 && setAttribute(save, "system.posix_acl_access", writerIn);
       },
       true, "Volume.dat", false, owned(kNobody, kThird, 0660), {kMember, kThird, false}, writerInNarrowed},
  };
  chmod(dir_.c_str(), 0755);  // searchable by the users that try to read
  std::string notSet;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir_ + "/" + std::to_string(++row), save = folder + "/Volume.dat",
                      lands = folder + "/" + c.lands;
    fs::create_directory(folder);
    chmod(folder.c_str(), 0755);
    std::ofstream(save) << "old";
    chmod(save.c_str(), 0644);
    if (!c.make(folder, save)) {
      notSet += " " + c.what + ";";
      continue;
    }
    struct stat before {}, after {};
    ASSERT_EQ(lstat(lands.c_str(), &before), 0);
    const std::string carried = CarriedBy(lands);
    // What stands in the folder afterwards: the same names, the one that
    // takes the bytes a file.
    std::vector<std::string> names = NamesUnder(folder);
    std::replace(names.begin(), names.end(), c.lands + " (link)", c.lands);
    const int code = other_user::RunInChild(c.byNobody,
                                            [&] { return FileWriteWhole(save.c_str(), "new", 3, true) == 0 ? 0 : 1; });
    if (code == 125) GTEST_SKIP() << "no child process could become the user nobody";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(lands), "new");
    EXPECT_EQ(NamesUnder(folder), names) << "a link to a file replaced, a file made or a temporary file left";
    ASSERT_EQ(lstat(lands.c_str(), &after), 0);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_NE(after.st_ino, before.st_ino) << "not replaced whole";
    const struct stat& expected = c.keeps ? before : c.becomes;
    EXPECT_EQ(after.st_uid, expected.st_uid);
    EXPECT_EQ(after.st_gid, expected.st_gid);
    EXPECT_EQ(after.st_mode & 07777, expected.st_mode & 07777);
    if (c.keeps) {
      EXPECT_EQ(CarriedBy(lands), carried);
    } else if (c.list.empty()) {
      EXPECT_EQ(CarriedBy(lands).find("system.posix_acl_access"), std::string::npos);
    } else {
      EXPECT_NE(CarriedBy(lands).find("system.posix_acl_access=" + c.list + "\n"), std::string::npos);
    }
    EXPECT_EQ(Opens(c.reader.uid, c.reader.gid, lands, O_RDONLY), c.reader.reads);
    RemoveFlags(lands, FS_NODUMP_FL);
  }
  if (!notSet.empty()) GTEST_SKIP() << "this machine could not set:" << notSet;
}

// A save is read and written through links of its player's own, or root's,
// alone: through them it reaches the file they lead to, which is replaced
// whole, the links kept. Another user's link, at the name or further on a
// chain, is not followed: nothing behind it is opened, the read is refused,
// and the write makes a new file at the name in place of the link there.
// Root follows root's links alone.
TEST_F(TempDir, ASaveFollowsOnlyItsPlayersOwnLinks) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give links to other users";
  constexpr uid_t kNobody = other_user::kNobody, kOther = 4242;
  struct Link {
    std::string at;    // under the row's folder
    std::string text;  // a leading '@' stands for the row's folder
    uid_t owner;
  };
  struct Case {
    std::string what;
    bool byNobody;  // the player is the user nobody, else root
    std::vector<Link> links;
    bool followed;
  };
  const Case cases[] = {
      {"root's own link, by root", false, {{"save/Volume.dat", "../shared/target", 0}}, true},
      {"the player's own link, by the player", true, {{"save/Volume.dat", "../shared/target", kNobody}}, true},
      {"the player's link, then root's by a full path, by the player",
       true,
       {{"save/Volume.dat", "../shared/v", kNobody}, {"shared/v", "@/shared/target", 0}},
       true},
      {"another user's link at the name, by root", false, {{"save/Volume.dat", "../shared/target", kOther}}, false},
      {"another user's link at the name, by the player", true, {{"save/Volume.dat", "../shared/target", kOther}}, false},
      {"the player's link, then another user's, by the player",
       true,
       {{"save/Volume.dat", "../shared/v", kNobody}, {"shared/v", "../shared/target", kOther}},
       false},
      {"root's link, then the player's, by root",
       false,
       {{"save/Volume.dat", "../shared/v", 0}, {"shared/v", "../shared/target", kNobody}},
       false},
  };
  chmod(dir_.c_str(), 0755);
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uid_t player = c.byNobody ? kNobody : 0;
    const std::string folder = dir_ + "/" + std::to_string(++row), save = folder + "/save/Volume.dat",
                      target = folder + "/shared/target";
    fs::create_directories(folder + "/save");
    fs::create_directory(folder + "/shared");
    chmod(folder.c_str(), 0755);
    chmod((folder + "/shared").c_str(), 0777);
    ASSERT_EQ(chown((folder + "/save").c_str(), player, player), 0);
    // The file the links lead to, which anyone may read and write, in a folder
    // the player may write.
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chown(target.c_str(), kOther, kOther), 0);
    for (const Link& link : c.links) {
      const std::string text = link.text[0] == '@' ? folder + link.text.substr(1) : link.text;
      fs::create_symlink(text, folder + "/" + link.at);
      ASSERT_EQ(lchown((folder + "/" + link.at).c_str(), link.owner, link.owner), 0);
    }
    std::vector<std::string> names = NamesUnder(folder);
    if (!c.followed) std::replace(names.begin(), names.end(), std::string("save/Volume.dat (link)"),
                                  std::string("save/Volume.dat"));
    // Whatever opens, reads or changes the file the links lead to.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, target.c_str(), IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB), 0);

    std::string read;
    const int readCode = other_user::RunInChild(
        c.byNobody,
        [&] {
          const int fd = FileOpenThroughOwnLinks(save.c_str(), O_RDONLY);
          if (fd < 0) return errno == EACCES ? 3 : 4;
          char bytes[16];
          const ssize_t n = ::read(fd, bytes, sizeof bytes);
          std::fwrite(bytes, 1, n > 0 ? size_t(n) : 0, stdout);
          return 0;
        },
        &read);
    if (readCode == 125) GTEST_SKIP() << "no child process could become the user nobody";
    const int writeCode =
        other_user::RunInChild(c.byNobody, [&] { return FileWriteWhole(save.c_str(), "new", 3, true) == 0 ? 0 : 1; });
    EXPECT_EQ(writeCode, 0);
    alignas(inotify_event) char events[4096];
    const bool touched = ::read(watch, events, sizeof events) > 0;
    close(watch);

    EXPECT_EQ(NamesUnder(folder), names) << "a link replaced, a file made or a temporary file left";
    for (const Link& link : c.links) {
      if (c.followed || link.at != "save/Volume.dat") {
        EXPECT_TRUE(fs::is_symlink(folder + "/" + link.at)) << link.at;
      }
    }
    struct stat made {};
    if (c.followed) {
      EXPECT_EQ(readCode, 0);
      EXPECT_EQ(read, "old");
      EXPECT_EQ(ReadAll(target), "new");
      ASSERT_EQ(lstat(target.c_str(), &made), 0);
      // Its owner kept where the writer may give it (root may).
      EXPECT_EQ(made.st_uid, c.byNobody ? kNobody : kOther);
    } else {
      EXPECT_EQ(readCode, 3) << "read through another user's link";
      EXPECT_FALSE(touched) << "the file behind another user's link was opened";
      EXPECT_EQ(ReadAll(target), "old");
      ASSERT_EQ(lstat(save.c_str(), &made), 0);
      EXPECT_TRUE(S_ISREG(made.st_mode));
      EXPECT_EQ(made.st_uid, player);
      EXPECT_EQ(ReadAll(save), "new");
    }
  }
}

// Runs once, just before the next readlinkat of this test program.
std::function<void()> gBeforeReadLink;

}  // namespace

// Every readlinkat of this test program passes through here.
extern "C" ssize_t readlinkat(int folder, const char* path, char* buffer, size_t size) {
  if (gBeforeReadLink) std::exchange(gBeforeReadLink, nullptr)();
  return static_cast<ssize_t>(::syscall(SYS_readlinkat, folder, path, buffer, size));
}

namespace {

// A link judged is the link followed: another user's link swapped in at the
// name between the look at its owner and the reading of its text is never
// followed, by the read nor by the write.
TEST_F(TempDir, ALinkSwappedInAfterTheLookIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
  constexpr uid_t kOther = 4242;
  const std::string own = Write("own", "own"), theirs = Write("theirs", "theirs"), save = dir_ + "/Volume.dat",
                    swap = dir_ + "/swap";
  for (int write = 0; write < 2; ++write) {
    SCOPED_TRACE(write ? "the write" : "the read");
    fs::remove(save);
    fs::create_symlink("own", save);
    fs::create_symlink("theirs", swap);
    ASSERT_EQ(lchown(swap.c_str(), kOther, kOther), 0);
    gBeforeReadLink = [&] { fs::rename(swap, save); };
    if (write) {
      EXPECT_EQ(FileWriteWhole(save.c_str(), "new", 3, true), 0);
      EXPECT_EQ(ReadAll(own), "new");
    } else {
      const int fd = FileOpenThroughOwnLinks(save.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      char bytes[8] = {};
      EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);
      EXPECT_STREQ(bytes, "own");
      close(fd);
    }
    EXPECT_FALSE(gBeforeReadLink) << "no link was read";
    EXPECT_EQ(fs::read_symlink(save), "theirs") << "not swapped";
    EXPECT_EQ(ReadAll(theirs), "theirs");
  }
}

// Sets inode flags on a folder while it lives, where this machine can.
class FolderFlags {
 public:
  FolderFlags(std::string folder, int flags) : folder_(std::move(folder)), flags_(flags) {
    set_ = AddFlags(folder_, flags_);
  }
  ~FolderFlags() {
    if (set_) RemoveFlags(folder_, flags_);
  }
  bool set() const { return set_; }

 private:
  std::string folder_;
  int flags_;
  bool set_ = false;
};

// A temporary file is made only where it can be renamed over the name and
// removed after. In an append-only folder an output is written as a plain
// write writes it, a new name made at once and a file there in place, and
// a save, which cannot be made whole there, fails at once with the
// folder's reason; nothing else is made. A file mounted at the name, and
// one in the process file system, where nothing can be made, are written
// into.
TEST_F(TempDir, NoTemporaryFileWhereItCouldNotBeRenamedAndRemoved) {
  std::string notRun;
  const std::string append = dir_ + "/append", old = Write("append/old.json", "old");
  struct stat before {}, after {};
  ASSERT_EQ(stat(old.c_str(), &before), 0);
  {
    FolderFlags appendOnly(append, FS_APPEND_FL);
    if (appendOnly.set()) {
      std::vector<std::string> made = NamesMadeIn(append, [&] {
        EXPECT_EQ(FileWriteOutput(AT_FDCWD, (append + "/new.json").c_str(), "new", 3), 0);
        EXPECT_EQ(FileWriteOutput(AT_FDCWD, old.c_str(), "new", 3), 0);
        for (const std::string& save : {append + "/save.dat", old}) {
          errno = 0;
          EXPECT_EQ(FileWriteWhole(save.c_str(), "save", 4, true), -1) << save;
          EXPECT_EQ(errno, EPERM) << save;
        }
      });
      EXPECT_EQ(made, std::vector<std::string>{"new.json"});
      EXPECT_EQ(ReadAll(append + "/new.json"), "new");
      EXPECT_EQ(ReadAll(old), "new");
      ASSERT_EQ(stat(old.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
    } else {
      notRun += " an append-only folder;";
    }
  }
  const std::string source = Write("source", "old"), mounted = Write("mounted.json", "old");
  if (mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) == 0) {
    EXPECT_EQ(FileWriteOutput(AT_FDCWD, mounted.c_str(), "new", 3), 0);
    EXPECT_EQ(ReadAll(source), "new");
    umount2(mounted.c_str(), MNT_DETACH);
  } else {
    notRun += " a mount;";
  }
  EXPECT_FALSE(TemporaryLeftIn(dir_));
  const std::string comm = "/proc/thread-self/comm", name = ReadAll(comm);
  EXPECT_EQ(FileCheckOutput(AT_FDCWD, comm.c_str()), 0);
  EXPECT_EQ(FileWriteOutput(AT_FDCWD, comm.c_str(), "renamed", 7), 0);
  EXPECT_EQ(ReadAll(comm), "renamed\n");
  std::ofstream(comm) << name.substr(0, name.size() - 1);
  if (!notRun.empty()) GTEST_SKIP() << "this machine could not make:" << notRun;
}

// Whether the system protects links in sticky folders (Debian's default).
// Only read: the setting is the whole machine's, and a test never changes
// it.
bool ProtectedSymlinksOn() {
  std::string value;
  std::ifstream("/proc/sys/fs/protected_symlinks") >> value;
  return value == "1";
}

// An output goes through a link only where a plain write would: a link that
// another user planted in a sticky folder, leading to a file of root's, is
// refused to root as the system refuses it to any open; root's own link
// there is followed.
TEST_F(TempDir, AnOutputFollowsALinkOnlyWhereAPlainWriteWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link as another user";
  if (!ProtectedSymlinksOn()) {
    GTEST_SKIP() << "the system's protection of links in sticky folders is off (fs.protected_symlinks is not 1)";
  }
  const std::string shared = dir_ + "/shared", roots = Write("roots.json", "old"), planted = shared + "/x.json";
  fs::create_directory(shared);
  chmod(shared.c_str(), 01777);
  fs::create_symlink(roots, planted);
  other_user::Give(planted);
  errno = 0;
  EXPECT_EQ(FileCheckOutput(AT_FDCWD, planted.c_str()), -1);
  EXPECT_EQ(errno, EACCES);
  errno = 0;
  EXPECT_EQ(FileWriteOutput(AT_FDCWD, planted.c_str(), "new", 3), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(ReadAll(roots), "old");
  EXPECT_TRUE(fs::is_symlink(planted));
  ASSERT_EQ(lchown(planted.c_str(), 0, 0), 0);
  EXPECT_EQ(FileWriteOutput(AT_FDCWD, planted.c_str(), "new", 3), 0);
  EXPECT_EQ(ReadAll(roots), "new");
}

// A FIFO at an output's name is a stream: written into as it stands. The
// names of a descriptor the process holds are that descriptor, written into
// at its offset (or at the end, when it appends), whatever is behind it: the
// file it leads to is neither reopened nor replaced.
TEST_F(TempDir, AnOutputStreamIsWrittenStraightInto) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened for both ends: the open neither waits for a writer nor ends the
  // stream before one comes.
  int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(FileWriteOutput(AT_FDCWD, fifo.c_str(), "{}\n", 3), 0);
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 3);
  EXPECT_STREQ(got, "{}\n");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  // Every spelling the system resolves to this process's descriptor, a
  // file deleted since included: never a file "log (deleted)".
  const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                  "/proc/" + std::to_string(getpid()) + "/fd/", "/dev/fd/./"};
  for (const std::string& prefix : prefixes) {
    struct Held {
      const char* what;
      int flags;
      bool deleted;
    } helds[] = {{"", O_TRUNC, false}, {", appending", O_APPEND, false}, {", deleted", O_TRUNC, true}};
    for (const Held& held : helds) {
      const bool deleted = held.deleted;
      const int flags = held.flags;
      SCOPED_TRACE(prefix + "N" + held.what);
      const std::string log = Write("log", "earlier\n");
      int fd = open(log.c_str(), O_RDWR | O_CLOEXEC | flags);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, "before\n", 7), 7);
      if (deleted) {
        ASSERT_EQ(unlink(log.c_str()), 0);
      }
      struct stat was {}, is {};
      ASSERT_EQ(fstat(fd, &was), 0);
      EXPECT_EQ(FileWriteOutput(AT_FDCWD, (prefix + std::to_string(fd)).c_str(), "{}\n", 3), 0);
      EXPECT_EQ(write(fd, "after\n", 6), 6);
      ASSERT_EQ(fstat(fd, &is), 0);
      EXPECT_EQ(is.st_ino, was.st_ino);
      char bytes[64] = {};
      EXPECT_GT(pread(fd, bytes, sizeof bytes - 1, 0), 0);
      EXPECT_EQ(std::string(bytes), std::string(flags & O_APPEND ? "earlier\n" : "") + "before\n{}\nafter\n");
      close(fd);
      EXPECT_EQ(fs::exists(log), !deleted);
      EXPECT_FALSE(fs::exists(log + " (deleted)"));
    }
  }
  // One held only for reading cannot take it, however spelled.
  int reading = open(Write("in", "in").c_str(), O_RDONLY | O_CLOEXEC);
  for (const std::string& prefix : prefixes) {
    errno = 0;
    EXPECT_EQ(FileCheckOutput(AT_FDCWD, (prefix + std::to_string(reading)).c_str()), -1) << prefix;
    EXPECT_EQ(errno, EBADF) << prefix;
  }
  close(reading);
  EXPECT_EQ(ReadAll(dir_ + "/in"), "in");
  EXPECT_FALSE(TemporaryLeftIn(dir_));
}

// A module's functions are what FileOpen reads through once SysInit installs
// them; SysShutdown puts the plain set back.
int gModuleStarts = 0, gModuleEnds = 0;
StreamHandle gOpened = 0;
StreamHandle FakeOpen(const char*, int, int, int) { return 0xF0000007u; }
int64_t FakeRead(void* buffer, size_t, size_t count, StreamHandle h) {
  if (gOpened == h) return 0;
  gOpened = h;
  static const char kText[] = "ok";
  size_t n = count < 2 ? count : 2;
  memcpy(buffer, kText, n);
  return int64_t(n);
}
int FakeClose(StreamHandle) { return 0; }

TEST(StreamModule, InstalledBySysInitAndRemovedAtShutdown) {
  StreamFunctions fake = FileStreams();
  fake.streamOpen = FakeOpen;
  fake.streamRead = FakeRead;
  fake.streamClose = FakeClose;
  static StreamFunctions sFake;
  sFake = fake;
  static const StreamModule module = {[] { return ++gModuleStarts, 0; },
                                      [] { return ++gModuleEnds, 0; }, &sFake};
  SysUseStreamModule(&module);
  ASSERT_EQ(SysInit(), 0);
  EXPECT_EQ(gModuleStarts, 1);
  EXPECT_EQ(FileStreams().streamOpen, &FakeOpen);
  int f = FileOpen("anything");
  ASSERT_GE(f, 1);
  EXPECT_EQ(FileReadByte(f), 'o');
  EXPECT_EQ(FileReadByte(f), 'k');
  EXPECT_EQ(FileReadByte(f), 0xFF);
  FileClose(f);
  SysShutdown();
  SysUseStreamModule(nullptr);
  EXPECT_EQ(gModuleEnds, 1);
  EXPECT_NE(FileStreams().streamOpen, &FakeOpen);
}

// A read that fails after some bytes ends them like the end of the file, and
// FileReadError tells the two apart: a stream's -1, or 0 short of its end.
int64_t gSecondRead = 0;
int gEofAfter = -1;
int64_t TwoReads(void* buffer, size_t, size_t count, StreamHandle h) {
  if (gOpened == h) return gSecondRead;
  gOpened = h;
  size_t n = count < 2 ? count : 2;
  memcpy(buffer, "ab", n);
  return int64_t(n);
}
int EofAfter(StreamHandle) { return gEofAfter; }

TEST(StreamModule, AFailedReadEndsTheBytesAndIsTold) {
  static StreamFunctions sFake;
  sFake = FileStreams();
  sFake.streamOpen = FakeOpen;
  sFake.streamRead = TwoReads;
  sFake.streamEof = EofAfter;
  sFake.streamClose = FakeClose;
  static const StreamModule module = {[] { return 0; }, [] { return 0; }, &sFake};
  SysUseStreamModule(&module);
  ASSERT_EQ(SysInit(), 0);
  struct Case {
    const char* path;
    int64_t secondRead;
    int eof;
    int readError;
  } cases[] = {
      {"img/end.csv", 0, -1, 0},
      {"img/failed.csv", -1, 0, 1},
      {"img/short.csv", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    gOpened = 0;
    gSecondRead = c.secondRead;
    gEofAfter = c.eof;
    testing::internal::CaptureStderr();
    int f = FileOpen(c.path);
    ASSERT_GE(f, 1);
    EXPECT_EQ(FileReadByte(f), 'a');
    EXPECT_EQ(FileReadByte(f), 'b');
    EXPECT_EQ(FileReadByte(f), 0xFF);
    EXPECT_EQ(FileReadByte(f), 0xFF);
    EXPECT_EQ(FileReadError(f), c.readError);
    FileClose(f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.readError ? std::string("lanterns: ") + c.path + " not loaded: unreadable\n" : "");
  }
  SysShutdown();
  SysUseStreamModule(nullptr);
}

}  // namespace
