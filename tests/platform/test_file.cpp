// The file layer: FileOpen/FileReadByte/FileClose over the stream functions,
// the raw POSIX layer and its searches, and outputs written whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/file_size_limit.h"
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

// An output is written whole: one that fails leaves what was at the name,
// and a link's target is replaced with the link kept.
TEST_F(TempDir, AnOutputIsReplacedWholeOrLeftAsItWas) {
  enum At { kNothing, kFile, kLink };
  const std::string fresh(4096, 'n');
  for (At at : {kNothing, kFile, kLink}) {
    for (bool full : {false, true}) {
      SCOPED_TRACE(std::string(at == kNothing ? "nothing" : at == kFile ? "a file" : "a link") + " at the name" +
                   (full ? ", a full disk" : ""));
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      const std::string out = dir_ + "/out";
      if (at == kFile) Write("out", "old");
      if (at == kLink) fs::create_symlink(Write("target", "old"), out);
      int result;
      {
        std::optional<FileSizeLimit> limit;
        if (full) limit.emplace(64);
        result = FileWriteOutput(out.c_str(), fresh.data(), fresh.size());
      }
      EXPECT_EQ(result, full ? -1 : 0);
      EXPECT_EQ(ReadAll(out), !full ? fresh : at == kNothing ? "(none)" : "old");
      EXPECT_EQ(fs::is_symlink(out), at == kLink);
      EXPECT_FALSE(TemporaryLeftIn(dir_));
    }
  }
}

// A FIFO at an output's name is a stream: written into as it stands.
TEST_F(TempDir, AnOutputStreamIsWrittenStraightInto) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened for both ends: the open neither waits for a writer nor ends the
  // stream before one comes.
  int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(FileWriteOutput(fifo.c_str(), "{}\n", 3), 0);
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 3);
  EXPECT_STREQ(got, "{}\n");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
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
