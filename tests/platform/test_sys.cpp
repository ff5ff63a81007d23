// System services: random numbers, lead bytes, file dates, folders, clock,
// the error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

// MT19937 seeded with 5489 gives 3499211612, 581869302, 3890346734,
// 3586334585, 545404204; each scaled as floor(r x (max + 1) / 2^32).
TEST(SysRandom, FollowsMt19937ScaledToTheRange) {
  struct Case {
    int max;
    int expected[5];
  } cases[] = {
      {99, {81, 13, 90, 83, 12}},
      {1, {1, 0, 1, 1, 0}},
      {359, {293, 48, 326, 300, 45}},
      {0, {0, 0, 0, 0, 0}},
      {2147483647, {1749605806, 290934651, 1945173367, 1793167292, 272702102}},
  };
  for (const Case& c : cases) {
    SysSeedRandom(5489u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SysRandom(c.max), c.expected[i]) << c.max << " #" << i;
  }
}

TEST(SysRandom, StaysInRange) {
  SysSeedRandom(1);
  for (int i = 0; i < 10000; ++i) {
    int v = SysRandom(6);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
  }
}

TEST(SysIsLeadByte, FollowsTheCharacterSet) {
  struct Case {
    unsigned char byte;
    int sjis, korean, big5, gbk, other;
  } cases[] = {
      {0x41, 0, 0, 0, 0, 0}, {0x7F, 0, 0, 0, 0, 0}, {0x80, 0, 1, 1, 1, 0},
      {0x81, 1, 1, 1, 1, 0}, {0x9F, 1, 1, 1, 1, 0}, {0xA0, 0, 1, 1, 1, 0},
      {0xB1, 0, 1, 1, 1, 0}, {0xDF, 0, 1, 1, 1, 0}, {0xE0, 1, 1, 1, 1, 0},
      {0xFC, 1, 1, 1, 1, 0}, {0xFD, 0, 1, 1, 1, 0}, {0xFF, 0, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SysIsLeadByte(c.byte, CHARSET_SHIFTJIS), c.sjis) << int(c.byte);
    EXPECT_EQ(SysIsLeadByte(c.byte, CHARSET_KOREAN), c.korean) << int(c.byte);
    EXPECT_EQ(SysIsLeadByte(c.byte, CHARSET_BIG5), c.big5) << int(c.byte);
    EXPECT_EQ(SysIsLeadByte(c.byte, CHARSET_GBK), c.gbk) << int(c.byte);
    EXPECT_EQ(SysIsLeadByte(c.byte, CHARSET_OTHER), c.other) << int(c.byte);
  }
}

TEST(SysFileTimeToDate, ConvertsWindowsTicks) {
  struct Case {
    uint64_t fileTime;
    SysDate date;
  } cases[] = {
      {0, {1601, 1, 1, 0, 0, 0, 0}},
      {116444736000000000ULL, {1970, 1, 1, 0, 0, 0, 0}},
      // 2000-02-29 12:34:56.789
      {125963012967890000ULL, {2000, 2, 29, 12, 34, 56, 789}},
      {116444735990000000ULL, {1969, 12, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    SysDate d{};
    SysFileTimeToDate(c.fileTime, &d);
    EXPECT_EQ(d.year, c.date.year) << c.fileTime;
    EXPECT_EQ(d.month, c.date.month) << c.fileTime;
    EXPECT_EQ(d.day, c.date.day) << c.fileTime;
    EXPECT_EQ(d.hour, c.date.hour) << c.fileTime;
    EXPECT_EQ(d.minute, c.date.minute) << c.fileTime;
    EXPECT_EQ(d.second, c.date.second) << c.fileTime;
    EXPECT_EQ(d.milliseconds, c.date.milliseconds) << c.fileTime;
  }
}

TEST(SysFolders, LocalAppDataFollowsXdg) {
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  char buf[260];
  setenv("XDG_DATA_HOME", "/tmp/xdg/", 1);
  ASSERT_EQ(SysGetLocalAppDataPath(buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "/tmp/xdg");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/someone", 1);
  ASSERT_EQ(SysGetLocalAppDataPath(buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "/home/someone/.local/share");
  EXPECT_EQ(SysGetLocalAppDataPath(buf, 5), SYS_PATH_TOO_LONG);
  // A relative home counts as none: the saves would land in the content folder.
  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(SysGetLocalAppDataPath(buf, sizeof buf), SYS_PATH_NONE);
  if (savedXdg.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(SysFolders, CurrentFolderRoundTrip) {
  char before[4096], now[4096];
  ASSERT_EQ(SysGetCurrentDir(before, sizeof before), 0);
  ASSERT_EQ(SysSetCurrentDir("/tmp"), 0);
  ASSERT_EQ(SysGetCurrentDir(now, sizeof now), 0);
  EXPECT_STREQ(now, "/tmp");
  EXPECT_EQ(SysSetCurrentDir("/no/such/folder"), -1);
  ASSERT_EQ(SysSetCurrentDir(before), 0);
}

// A message is one whole line, however long: the format is the game's own
// text (code page 932, shown as UTF-8), a named value is printed as given,
// and a control character in it is escaped, so that no value can end the
// line or start one that reads as the game's own.
TEST(SysLogError, WritesOneWholeLineWithNamesAsGiven) {
  const std::string longPath = "/" + std::string(4090, 'd') + "/state.json";
  struct Case {
    const char* format;
    std::string value;
    std::string line;
  } cases[] = {
      {"lanterns: cannot write the state dump %s\n", longPath,
       "lanterns: cannot write the state dump " + longPath + "\n"},
      {"lanterns: the display %s could not be opened\n",
       "DISPLAY=:1\nlanterns: the display was lost: the game ends\r\t\x1b[2J\x7f",
       "lanterns: the display DISPLAY=:1\\nlanterns: the display was lost: the game ends\\r\\t\\x1b[2J\\x7f "
       "could not be opened\n"},
      // A backslash is a character of a Linux name: left as it is.
      {"lanterns: %s\n", "back\\slash\\n", "lanterns: back\\slash\\n\n"},
      {"lanterns: the display %s could not be opened\n", "DISPLAY=:79é日",
       "lanterns: the display DISPLAY=:79é日 could not be opened\n"},
      {"lanterns: the dump %s\n", "/tmp/ü日本/d.json", "lanterns: the dump /tmp/ü日本/d.json\n"},
      // 日本 in code page 932; a value in it is not the game's text and stays as given.
      {"\x93\xfa\x96\x7b: %s\n", "\x93\xfa", "日本: \x93\xfa\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value.substr(0, 80)));
    testing::internal::CaptureStderr();
    SysLogError(c.format, c.value.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(SysClock, HeadlessClockIsVirtualAndStartsLarge) {
  uint32_t t0 = SysGetTickMs();
  EXPECT_GT(t0, 1000000u);
  SysSleep(250);
  EXPECT_EQ(SysGetTickMs(), t0 + 250);
  SysWaitMs(16);
  EXPECT_EQ(SysGetTickMs(), t0 + 266);
}

TEST(SysLock, IsReentrant) {
  SysLock* lock = SysCreateLock();
  SysEnterLock(lock);
  SysEnterLock(lock);
  SysLeaveLock(lock);
  SysLeaveLock(lock);
  SysDeleteLock(lock);
  void* p = SysAlloc(0);
  EXPECT_NE(p, nullptr);
  SysFree(p);
}

}  // namespace
