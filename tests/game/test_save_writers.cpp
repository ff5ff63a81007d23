// Two games on one save folder: two processes write different whole records
// to one slot file in a loop while this one reads it; every write succeeds
// and every read finds one whole record of one writer, never a short or a
// mixed one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "core_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWritesEach = 4000;
constexpr int32_t kWriterStride = 1000000;  // writer w writes w * stride + its write's number

void FillSlot(int32_t value) {
  for (int32_t& word : gSaveSlots[0].words) word = value;
}

// The whole file, up to one byte more than a slot, so a long file shows too.
std::string ReadFile(const fs::path& file) {
  std::string bytes;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "(cannot open: " + std::string(std::strerror(errno)) + ")";
  char buffer[sizeof(SaveSlot) + 1];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= sizeof(SaveSlot)) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

// One writer's whole record, or the set-up's (0), else what is wrong.
::testing::AssertionResult OneWholeRecord(const std::string& bytes) {
  if (bytes.size() != sizeof(SaveSlot)) return ::testing::AssertionFailure() << "holds " << bytes.size() << " bytes";
  int32_t first;
  std::memcpy(&first, bytes.data(), 4);
  for (size_t at = 4; at < bytes.size(); at += 4) {
    int32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    if (word != first) return ::testing::AssertionFailure() << "mixes " << first << " and " << word;
  }
  int32_t writer = first / kWriterStride;
  int32_t write = first % kWriterStride;
  if (first != 0 && !((writer == 1 || writer == 2) && write >= 1 && write <= kWritesEach)) {
    return ::testing::AssertionFailure() << "holds " << first << ", which nobody wrote";
  }
  return ::testing::AssertionSuccess();
}

TEST(SaveWriters, TwoGamesWritingOneFileNeverTearIt) {
  // In memory where it can be: the writes then come fast and overlap most.
  core_test::TempDir data(access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path());
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  InitSavePaths();
  ASSERT_EQ(WriteButtonConfig(), 0);  // makes the folders
  FillSlot(0);
  ASSERT_EQ(WriteSaveData(0), 0);
  const fs::path folder = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData";
  const fs::path file = folder / "SaveData00.dat";

  pid_t writers[2];
  int failedWrites[2];  // where each writer tells how many of its writes failed
  for (int w = 0; w < 2; ++w) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      close(report[0]);
      int32_t failed = 0;
      for (int32_t n = 1; n <= kWritesEach; ++n) {
        FillSlot((w + 1) * kWriterStride + n);
        failed += WriteSaveData(0) != 0 ? 1 : 0;
      }
      _exit(write(report[1], &failed, sizeof failed) == sizeof failed ? 0 : 1);
    }
    close(report[1]);
    failedWrites[w] = report[0];
  }

  int reads = 0;
  int badReads = 0;
  for (int running = 2; running > 0;) {
    std::string bytes = ReadFile(file);
    ++reads;
    ::testing::AssertionResult whole = OneWholeRecord(bytes);
    if (!whole && ++badReads <= 5) ADD_FAILURE() << "read " << reads << ": " << whole.message();
    running = 0;
    for (pid_t writer : writers) running += waitpid(writer, nullptr, WNOHANG) == 0 ? 1 : 0;
  }
  for (int w = 0; w < 2; ++w) {
    int32_t failed = -1;
    EXPECT_EQ(read(failedWrites[w], &failed, sizeof failed), static_cast<ssize_t>(sizeof failed));
    close(failedWrites[w]);
    EXPECT_EQ(failed, 0) << "writer " << w + 1 << "'s failed writes";
  }
  EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
  EXPECT_TRUE(OneWholeRecord(ReadFile(file)));
  // Each write took its temporary file away again.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ButtonConfig.dat", "SaveData00.dat"}));
  RecordProperty("writes", 2 * kWritesEach);
  RecordProperty("reads", reads);
  std::printf("%d writes, %d reads, %d torn reads\n", 2 * kWritesEach, reads, badReads);
}

}  // namespace
