// The stream functions' reading, seeking and handle rules.
#include <cstring>

#include "archive_fixture.h"

namespace {

// Packs a 10-byte and a 5000-byte entry for every test. The virtual compressed() works here
// because SetUp runs after the fixture is fully constructed, so CompressedStreamTest gets
// compressed entries.
class StreamTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    WriteBytes("img.mgd", Pack({File("ten.bin", "0123456789"), File("big.txt", std::string(5000, 'q'))},
                               Options(5, compressed())));
  }
  virtual bool compressed() const { return false; }
};

class CompressedStreamTest : public StreamTest {
  bool compressed() const override { return true; }
};

// Shared by the stored and compressed fixtures. The 10 bytes come in reads of 4, 4 and 2. The
// short read of 2 does not yet report the end, and only a read that returns 0 makes
// ArchiveStreamEof give -1.
void ReadsInFoursThenReportsTheEnd() {
  StreamHandle h = ArchiveStreamOpen("img/ten.bin", 0, 0, 0);
  ASSERT_NE(h, 0u);
  char buffer[4];
  struct Step {
    int64_t got;
    int eof;
  } steps[] = {{4, 0}, {4, 0}, {2, 0}, {0, -1}, {0, -1}};
  std::string read;
  for (const Step& s : steps) {
    int64_t got = ArchiveStreamRead(buffer, 1, 4, h);
    EXPECT_EQ(got, s.got);
    EXPECT_EQ(ArchiveStreamEof(h), s.eof);
    if (got > 0) read.append(buffer, size_t(got));
  }
  EXPECT_EQ(read, "0123456789");
  EXPECT_EQ(ArchiveStreamSeek(h, 0, 0), 0);
  // A seek, even to the start, clears the end state so reading resumes.
  EXPECT_EQ(ArchiveStreamEof(h), 0) << "a seek clears the end";
  EXPECT_EQ(ArchiveStreamRead(buffer, 1, 4, h), 4);
  EXPECT_EQ(memcmp(buffer, "0123", 4), 0);
  EXPECT_EQ(ArchiveStreamClose(h), 0);
}

void CountsWholeElementsOnly() {
  StreamHandle h = ArchiveStreamOpen("img/ten.bin", 0, 0, 0);
  char buffer[12];
  // Elements of 4 bytes: 10 bytes hold 2 whole elements, and the 2 left over are still consumed.
  EXPECT_EQ(ArchiveStreamRead(buffer, 4, 3, h), 2) << "ten bytes are two whole elements";
  EXPECT_EQ(ArchiveStreamTell(h), 10) << "the partial element is consumed";
  EXPECT_EQ(ArchiveStreamRead(buffer, 4, 3, h), 0);
  // An element size of 0 reads nothing.
  EXPECT_EQ(ArchiveStreamRead(buffer, 0, 3, h), 0);
  ArchiveStreamClose(h);
}

void ClampsSeeks() {
  StreamHandle h = ArchiveStreamOpen("img/ten.bin", 0, 0, 0);
  struct Case {
    int64_t offset;
    int origin;
    int64_t position;
  } cases[] = {
      {-5, 0, 0}, {5, 2, 10}, {-3, 2, 7}, {2, 1, 9}, {-100, 1, 0}, {4, 0, 4},
      {INT64_MAX, 1, 10}, {INT64_MIN, 1, 0}, {7, 1, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArchiveStreamSeek(h, c.offset, c.origin), 0);
    EXPECT_EQ(ArchiveStreamTell(h), c.position) << c.offset << " from " << c.origin;
  }
  EXPECT_EQ(ArchiveStreamSeek(h, 0, 3), -1) << "no such origin";
  char b;
  EXPECT_EQ(ArchiveStreamRead(&b, 1, 1, h), 1);
  EXPECT_EQ(b, '7');
  ArchiveStreamClose(h);
}

void TwoStreamsOnOneEntryAreIndependent() {
  StreamHandle a = ArchiveStreamOpen("img/ten.bin", 0, 0, 0);
  // The same entry under another case gets its own handle and position.
  StreamHandle b = ArchiveStreamOpen("img/TEN.BIN", 0, 0, 0);
  ASSERT_NE(a, b);
  char x[3], y[5];
  EXPECT_EQ(ArchiveStreamRead(x, 1, 3, a), 3);
  EXPECT_EQ(ArchiveStreamRead(y, 1, 5, b), 5);
  EXPECT_EQ(ArchiveStreamRead(x, 1, 3, a), 3);
  EXPECT_EQ(memcmp(x, "345", 3), 0);
  EXPECT_EQ(memcmp(y, "01234", 5), 0);
  ArchiveStreamClose(a);
  // Closing one handle leaves the other's position at 5.
  EXPECT_EQ(ArchiveStreamRead(y, 1, 5, b), 5);
  EXPECT_EQ(memcmp(y, "56789", 5), 0);
  ArchiveStreamClose(b);
}

TEST_F(StreamTest, ReadsInFoursThenReportsTheEnd) { ReadsInFoursThenReportsTheEnd(); }
TEST_F(CompressedStreamTest, ReadsInFoursThenReportsTheEnd) { ReadsInFoursThenReportsTheEnd(); }
TEST_F(StreamTest, CountsWholeElementsOnly) { CountsWholeElementsOnly(); }
TEST_F(CompressedStreamTest, CountsWholeElementsOnly) { CountsWholeElementsOnly(); }
TEST_F(StreamTest, ClampsSeeks) { ClampsSeeks(); }
TEST_F(CompressedStreamTest, ClampsSeeks) { ClampsSeeks(); }
TEST_F(StreamTest, TwoStreamsOnOneEntryAreIndependent) { TwoStreamsOnOneEntryAreIndependent(); }
TEST_F(CompressedStreamTest, TwoStreamsOnOneEntryAreIndependent) { TwoStreamsOnOneEntryAreIndependent(); }

// An entry whose bytes the archive file no longer holds (it was cut short
// after the entry was opened) fails to read; it has not met its end.
TEST_F(StreamTest, AnEntryCutShortFailsToReadRatherThanEnding) {
  StreamHandle h = ArchiveStreamOpen("img/big.txt", 0, 0, 0);
  ASSERT_NE(h, 0u);
  // Cutting the archive file to zero bytes leaves the open handle pointing at data that is gone.
  std::filesystem::resize_file("img.mgd", 0);
  char buffer[100];
  // Both element sizes fail with -1, and the end is not reported.
  EXPECT_EQ(ArchiveStreamRead(buffer, 1, sizeof buffer, h), -1);
  EXPECT_EQ(ArchiveStreamRead(buffer, 4, 25, h), -1);
  EXPECT_EQ(ArchiveStreamEof(h), 0);
  EXPECT_EQ(ArchiveStreamClose(h), 0);
}

TEST_F(StreamTest, RefusesHandlesThatAreNotOpen) {
  StreamHandle h = ArchiveStreamOpen("img/ten.bin", 0, 0, 0);
  ASSERT_NE(h, 0u);
  // Handles carry 0xF in their top four bits.
  EXPECT_EQ(h & 0xF0000000u, 0xF0000000u);
  EXPECT_EQ(ArchiveStreamClose(h), 0);
  char b;
  // Tried: the closed handle, zero, the handle without its tag, a tagged slot of 40000, and all
  // ones. Every function must refuse each one with -1.
  for (StreamHandle bad : {h, StreamHandle(0), h & 0x0FFFFFFFu, StreamHandle(0xF0000000u | 40000), StreamHandle(0xFFFFFFFFu)}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ArchiveStreamClose(bad), -1);
    EXPECT_EQ(ArchiveStreamRead(&b, 1, 1, bad), -1);
    EXPECT_EQ(ArchiveStreamTell(bad), -1);
    EXPECT_EQ(ArchiveStreamSeek(bad, 0, 0), -1);
    EXPECT_EQ(ArchiveStreamEof(bad), -1);
    EXPECT_EQ(ArchiveStreamIdleCheck(bad), -1);
  }
}

TEST_F(StreamTest, PlainFilesPassThroughTheRawLayer) {
  WriteText("data/plain.csv", "abcdef");
  StreamHandle h = ArchiveStreamOpen("data/plain.csv", 0, 0, 0);
  ASSERT_NE(h, 0u);
  char buffer[4];
  EXPECT_EQ(ArchiveStreamRead(buffer, 2, 2, h), 2);
  EXPECT_EQ(ArchiveStreamTell(h), 4);
  // Plain files report 1 from the idle check and -1 from Eof once read to the end.
  EXPECT_EQ(ArchiveStreamIdleCheck(h), 1);
  EXPECT_EQ(ArchiveStreamSeek(h, 1, 0), 0);
  EXPECT_EQ(ReadAll(h), "bcdef");
  EXPECT_EQ(ArchiveStreamEof(h), -1);
  EXPECT_EQ(ArchiveStreamClose(h), 0);
  // A missing plain file gives handle 0.
  EXPECT_EQ(ArchiveStreamOpen("data/missing.csv", 0, 0, 0), 0u);
}

// A raw layer whose opens always succeed, except for archives, so that
// 32,768 plain streams can be open at once without real files.
RawFile gFakeNext = 1000;
RawFile FakeOpen(const char* path, int, int, int) {
  size_t n = strlen(path);
  return n > 4 && strcmp(path + n - 4, ".mgd") == 0 ? 0 : gFakeNext++;
}
int FakeClose(RawFile) { return 0; }
int64_t FakeTell(RawFile) { return 0; }
int FakeSeek(RawFile, int64_t, int) { return 0; }
size_t FakeRead(void*, size_t, size_t, RawFile) { return 0; }
int FakeEof(RawFile) { return -1; }
int FakeIdle(RawFile) { return 1; }
RawFind FakeFindFirst(const char*, FileFindInfo*) { return -1; }
int FakeFindNext(RawFind, FileFindInfo*) { return -1; }
int FakeFindClose(RawFind) { return 0; }
const ArchiveRawLayer kFakeRaw = {FakeOpen, FakeClose, FakeTell, FakeSeek, FakeRead,
                                  FakeEof, FakeIdle, FakeFindFirst, FakeFindNext, FakeFindClose};

TEST_F(ArchiveTest, The32769thOpenFailsWithTheMessage) {
  SetArchiveRawLayer(&kFakeRaw);
  std::vector<StreamHandle> handles;
  for (int i = 0; i < MAX_OPEN_FILES; i++) {
    handles.push_back(ArchiveStreamOpen("x", 0, 0, 0));
    ASSERT_NE(handles.back(), 0u) << i;
  }
  testing::internal::CaptureStderr();
  // The open past MAX_OPEN_FILES fails with 0 and writes the game's message, compared byte for
  // byte.
  EXPECT_EQ(ArchiveStreamOpen("x", 0, 0, 0), 0u);
  // The game's own message, shown in UTF-8.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "同時に開けるファイルの数が限界を超えました\n");
  EXPECT_EQ(gOpenFileCount, MAX_OPEN_FILES);
  // A freed slot is taken again.
  EXPECT_EQ(ArchiveStreamClose(handles[123]), 0);
  StreamHandle again = ArchiveStreamOpen("x", 0, 0, 0);
  // The freed slot is taken first, so the new handle equals the closed one.
  EXPECT_EQ(again, handles[123]);
  for (StreamHandle h : handles) EXPECT_EQ(ArchiveStreamClose(h), 0);
  // Closing every handle brings the open count back to 0.
  EXPECT_EQ(gOpenFileCount, 0);
}

}  // namespace
