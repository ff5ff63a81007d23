// The CSV reading rule and the four start-up tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "core_fixture.h"

using core_test::ScopedChdir;
using core_test::TempDir;

namespace {

// Fields as read, with "#" for each comment line.
std::vector<std::string> Fields(const std::string& bytes, int headerLines, int bufferSize) {
  // Writes the bytes to t.csv in a new temp directory and reads them from there. Each field
  // callback pushes the field into the vector passed as context, and each comment callback pushes
  // "#".
  TempDir dir;
  dir.Write("t.csv", bytes);
  ScopedChdir in(dir.path());
  std::vector<std::string> out;
  ReadCsvTable(
      "t.csv", headerLines, bufferSize,
      [](void* c, const char* f) { static_cast<std::vector<std::string>*>(c)->push_back(f); },
      [](void* c) { static_cast<std::vector<std::string>*>(c)->push_back("#"); }, &out);
  return out;
}

struct RuleCase {
  const char* name;
  std::string bytes;
  int headerLines;
  int bufferSize;
  std::vector<std::string> fields;
};

TEST(CsvRule, ReadsByteFixtures) {
  // Sixty-four x's fill the 64-byte buffer, so the field is handed over as soon as the buffer is
  // full. The comma after it then closes an empty field, giving x64, "" and y.
  const std::string x64(64, 'x');
  const RuleCase cases[] = {
      {"LF", "a,b\nc,d\n", 0, 64, {"a", "b", "c", "d"}},
      {"CR LF keeps the CR on the last field", "a,b\r\nc,d\r\n", 0, 64, {"a", "b\r", "c", "d\r"}},
      {"missing final newline loses the last field", "a,b\nc,d", 0, 64, {"a", "b", "c"}},
      {"header lines skipped", "h1,h2\nh3\na,b\n", 2, 64, {"a", "b"}},
      {"64-byte field ends at the full buffer", x64 + ",y\n", 0, 64, {x64, "", "y"}},
      {"comment in mid-record drops the partial field", "a,b/note,c\nd\n", 0, 64, {"a", "#", "d"}},
      {"comment line", "/head\na\n", 0, 64, {"#", "a"}},
      {"0xFF ends the file at once", "a,b\xFF" "c,d\n", 0, 64, {"a"}},
      {"file ending inside the header", "h1\n", 2, 64, {}},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(Fields(c.bytes, c.headerLines, c.bufferSize), c.fields) << c.name;
  }
}

TEST(CsvRule, MissingFileIsReported) {
  TempDir dir;
  ScopedChdir in(dir.path());
  // The missing file is reported by a return of -1, so null callbacks and context are passed.
  EXPECT_EQ(ReadCsvTable("none.csv", 0, 64, nullptr, nullptr, nullptr), -1);
}

class CsvTables : public ::testing::Test {
 protected:
  // Zeroes the three tables and the debug text, so each test sees only what its own read wrote.
  void SetUp() override {
    std::memset(gRingTable, 0, sizeof gRingTable);
    std::memset(gEndingText, 0, sizeof gEndingText);
    std::memset(gAnimFrames[CAT_ENEMY][5], 0, sizeof gAnimFrames[CAT_ENEMY][5]);
    GfxDebugClear();
  }
  TempDir dir_;
};

TEST_F(CsvTables, RingRowsRestartAtEveryHeading) {
  dir_.Write("img/Ring/ring.csv",
             "/first\n1,2,3,4,5,6,7,8\n11,12,13,14,15,16,17,18\n/again\n21,22,23,24,25,26,27,28\n");
  ScopedChdir in(dir_.path());
  ReadRingCsv();
  // A "/" line restarts the row count at 0. The eight values of a row go to first indexes 1 to 8,
  // and index 0 is never written, as the check on [0][0] shows.
  EXPECT_EQ(gRingTable[1][0], 21);  // the second heading rewrote row 0
  EXPECT_EQ(gRingTable[8][0], 28);
  EXPECT_EQ(gRingTable[1][1], 11);
  EXPECT_EQ(gRingTable[0][0], 0);
  EXPECT_STREQ(GfxDebugText(), "");
}

TEST_F(CsvTables, MissingRingAndEndingFilesPrintTheirMessages) {
  ScopedChdir in(dir_.path());
  ReadRingCsv();
  ReadEndingTextCsv();
  // Each missing file adds its own line, the ring's first and then the ending text's.
  EXPECT_EQ(std::string(GfxDebugText()), std::string("Ring read error\n") + "インストールエラー 206\n");
}

TEST_F(CsvTables, EndingTextLinesRestartOnlyAtSlashLines) {
  // One header line is skipped. Each line's first two fields pick the table entry and the third is
  // the text. The line index counts up from each "/" line whatever entry a line picks, which is
  // why "Other" lands at index 2.
  dir_.Write("img/ed/EndingText.csv",
             "header\n/page\n0,0,Line0,x\n0,0,Line1,x\n2,3,Other,x\n/next\n1,2,Top,x\n"
             "9,0,Outside,x\n0,99,Outside,x\n");
  ScopedChdir in(dir_.path());
  ReadEndingTextCsv();
  EXPECT_STREQ(gEndingText[0][0][0], "Line0");
  EXPECT_STREQ(gEndingText[0][0][1], "Line1");
  EXPECT_STREQ(gEndingText[2][3][2], "Other");
  EXPECT_STREQ(gEndingText[1][2][0], "Top");
}

TEST_F(CsvTables, AnimationFramesCountPerAnimationAndStayInsideTheTable) {
  // The fields read from each line are duration (2nd), box width (5th), base hp (9th), terrain
  // (13th), guard points (14th) and guard delay (15th).
  std::string frame = "1,6,10,20,33,44,0,0,120,0,0,0.5,1,7,30,0,0,0\n";
  // Two header lines, then animations ended by "/": one of 2 frames, one of 20 that is cut to 16,
  // and a last one whose second frame has no newline.
  std::string bytes = "h\nh\n" + frame + frame + "/\n";
  for (int i = 0; i < 20; ++i) bytes += frame;  // more than 16 frames
  bytes += "/\n" + frame + "1,6,10,20,33,44,0,0,120,0,0,0.5,1,7,30,0,0,0";  // no final newline
  dir_.Write("img/enemy/Enemy05Anime.csv", bytes);
  ScopedChdir in(dir_.path());
  ReadAnimeCsv(CAT_ENEMY, 5, "img/enemy/Enemy05Anime.csv");
  const auto& a = gAnimFrames[CAT_ENEMY][5];
  EXPECT_EQ(a[0][0].frameCount, 2);
  EXPECT_EQ(a[0][1].duration, 6);
  EXPECT_EQ(a[0][0].boxWidth, 33);
  EXPECT_EQ(a[0][0].baseHp, 120);
  EXPECT_EQ(a[0][0].terrain, 1);
  EXPECT_EQ(a[0][0].guardPoints, 7);
  EXPECT_EQ(a[0][0].guardDelay, 30);
  EXPECT_EQ(a[1][0].frameCount, 16);
  EXPECT_EQ(a[2][0].frameCount, 1);  // the unterminated frame is never completed
}

TEST_F(CsvTables, HitAndGuardPointsAreBoundedSoThatDifficultyProductsFit) {
  // Hit points above 100000000 and guard points below -100000000 are clamped to those bounds.
  // Values inside them, such as 100000000 and 99999999, are kept as written.
  dir_.Write("img/enemy/Enemy05Anime.csv",
             "h\nh\n1,6,10,20,33,44,0,0,2000000000,0,0,0.5,1,-2000000000,30,0,0,0\n"
             "1,6,10,20,33,44,0,0,100000000,0,0,0.5,1,99999999,30,0,0,0\n/\n");
  ScopedChdir in(dir_.path());
  ReadAnimeCsv(CAT_ENEMY, 5, "img/enemy/Enemy05Anime.csv");
  const auto& a = gAnimFrames[CAT_ENEMY][5];
  EXPECT_EQ(a[0][0].baseHp, 100000000);
  EXPECT_EQ(a[0][0].guardPoints, -100000000);
  EXPECT_EQ(a[0][1].baseHp, 100000000);
  EXPECT_EQ(a[0][1].guardPoints, 99999999);
}

// A stream set that serves the first 64 bytes of every file and then fails
// to read: what came before the failure must not reach the tables.
constexpr int64_t kServedBeforeTheFailure = 64;
// gPlainSet holds the real file streams. gFailingSet is the same set with open and read replaced,
// and gServed counts the bytes served since the last open.
StreamFunctions gPlainSet;
StreamFunctions gFailingSet;
int64_t gServed;

// The counter restarts on every open, so each file gets its own 64 good bytes.
StreamHandle FailingOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  gServed = 0;
  return gPlainSet.streamOpen(path, cacheFlag, ignored, asyncFlag);
}
// Passes on at most what is left of the 64 and adds what it got to gServed. Once 64 have been
// served, every read returns -1.
int64_t FailingRead(void* buffer, size_t elementSize, size_t count, StreamHandle stream) {
  if (gServed >= kServedBeforeTheFailure) return -1;
  size_t left = size_t(kServedBeforeTheFailure - gServed);
  int64_t got = gPlainSet.streamRead(buffer, elementSize, count < left ? count : left, stream);
  if (got > 0) gServed += got;
  return got;
}

bool AllZero(const void* table, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(table);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

class CsvReadFailure : public CsvTables {
 protected:
  void SetUp() override {
    CsvTables::SetUp();
    gPlainSet = FileStreams();
    gFailingSet = gPlainSet;
    gFailingSet.streamOpen = FailingOpen;
    gFailingSet.streamRead = FailingRead;
    // static, so the address handed to SysUseStreamModule stays valid after SetUp returns.
    // TearDown passes nullptr to put the default module back.
    static const StreamModule module{[] { return 0; }, [] { return 0; }, &gFailingSet};
    SysUseStreamModule(&module);
    ASSERT_EQ(SysInit(), 0);
  }
  void TearDown() override {
    SysShutdown();
    SysUseStreamModule(nullptr);
  }
};

TEST_F(CsvReadFailure, ATableWhoseReadFailsMidwayIsUsedAsAMissingOne) {
  std::string ring, ending = "h\n", anime = "h\nh\n";
  // Every file is longer than 64 bytes (the ring 96, the ending 90, the animation 112), so each
  // read fails after some complete rows have already been parsed.
  for (int row = 0; row < 6; ++row) ring += "1,2,3,4,5,6,7,8\n";
  for (int line = 0; line < 8; ++line) ending += "0,0,Line,x\n";
  for (int frame = 0; frame < 3; ++frame) anime += "1,6,1,2,3,4,0,0,9,0,0,0,1,7,3,0,0,0\n";
  dir_.Write("img/Ring/ring.csv", ring);
  dir_.Write("img/ed/EndingText.csv", ending);
  dir_.Write("img/enemy/Enemy05Anime.csv", anime);
  ScopedChdir in(dir_.path());
  testing::internal::CaptureStderr();
  ReadRingCsv();
  ReadEndingTextCsv();
  ReadAnimeCsv(CAT_ENEMY, 5, "img/enemy/Enemy05Anime.csv");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lanterns: img/Ring/ring.csv not loaded: unreadable\n"
            "lanterns: img/ed/EndingText.csv not loaded: unreadable\n"
            "lanterns: img/enemy/Enemy05Anime.csv not loaded: unreadable\n");
  // Even the rows parsed before the failure must be gone, leaving each table as untouched as a
  // missing file would.
  EXPECT_TRUE(AllZero(gRingTable, sizeof gRingTable));
  EXPECT_TRUE(AllZero(gEndingText, sizeof gEndingText));
  EXPECT_TRUE(AllZero(gAnimFrames[CAT_ENEMY][5], sizeof gAnimFrames[CAT_ENEMY][5]));
  // The missing tables' lines on screen.
  EXPECT_EQ(std::string(GfxDebugText()), std::string("Ring read error\n") + "インストールエラー 206\n");
}

}  // namespace
