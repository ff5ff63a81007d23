// Crash-safe writes: a child process writes every kind of save file in a loop
// through the game's writers and is killed with SIGKILL at random moments;
// each file must then hold one whole generation, the last one found or a
// newer one, and never be missing; and some kills must land inside a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "core/game.h"
#include "core_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every word of each record holds the generation being written, so a file
// that mixes two writes shows two values.
void SetGeneration(int32_t generation) {
  for (int32_t& word : gSaveSlots[0].words) word = generation;
  for (int a = 0; a < 32; ++a) {
    gPadBindings[a].code = generation;
    gKeyBindings[a].code = generation;
  }
  gVolume.bgmVolume = gVolume.seVolume = generation;
  for (int32_t& won : gTrophyWon) won = generation;
}

// The button configuration first: its writer makes the folders.
bool WriteAll() {
  return WriteButtonConfig() == 0 && WriteSaveData(0) == 0 && WriteVolume() == 0 && WriteTrophies() == 0;
}

int64_t Micros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct SaveFile {
  const char* name;
  size_t size;
};

const SaveFile kFiles[] = {
    {"ButtonConfig.dat", sizeof(ButtonConfig)},
    {"SaveData00.dat", sizeof(SaveSlot)},
    {"Volume.dat", sizeof(Volume)},
    {"Trophy.dat", sizeof gTrophyWon},
};

// The one generation a file holds, or a failure naming what is wrong.
::testing::AssertionResult Generation(const fs::path& file, size_t size, int32_t* generation) {
  if (!fs::exists(file)) return ::testing::AssertionFailure() << file << " is missing";
  std::string bytes = core_test::ReadBytes(file);
  if (bytes.size() != size) return ::testing::AssertionFailure() << file << " holds " << bytes.size() << " bytes";
  std::memcpy(generation, bytes.data(), 4);
  for (size_t at = 4; at < size; at += 4) {
    int32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    if (word != *generation) {
      return ::testing::AssertionFailure() << file << " mixes generations " << *generation << " and " << word;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(SaveKill, EveryFileIsWholeAfterAKillAtAnyMoment) {
  // In memory where it can be: the syncs then cost nothing and the kills
  // come many times faster; what a kill leaves does not depend on the disk.
  core_test::TempDir data(access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path());
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.path().c_str());
  InitSavePaths();
  gCurrentSlot = 0;
  SetGeneration(0);
  ASSERT_TRUE(WriteAll());
  // Kills land anywhere in about one and a half passes over the four files;
  // a pass costs what the disk's syncs cost, so it is timed here.
  int64_t start = Micros();
  ASSERT_TRUE(WriteAll());
  int64_t pass = std::min<int64_t>(Micros() - start, 200000);
  const fs::path folder = data.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData";

  constexpr int kKills = 300;
  constexpr int32_t kRoundStride = 1000000;  // generations of round r start at r * stride
  int32_t found[std::size(kFiles)] = {};
  std::mt19937 random(12);
  std::uniform_int_distribution<int64_t> delayMicros(0, pass * 3 / 2);
  int killedMidWrite = 0;  // kills that left a temporary file of their own behind
  std::set<std::string> temps;  // every temporary file left so far
  for (int round = 1; round <= kKills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Started: the delay counts from the first write, not from the fork.
      if (write(ready[1], "!", 1) != 1) _exit(1);
      for (int32_t g = round * kRoundStride;; ++g) {
        SetGeneration(g);
        if (!WriteAll()) _exit(1);
      }
    }
    char started = 0;
    EXPECT_EQ(read(ready[0], &started, 1), 1);
    close(ready[0]);
    close(ready[1]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

    for (size_t f = 0; f < std::size(kFiles); ++f) {
      int32_t generation = 0;
      ASSERT_TRUE(Generation(folder / kFiles[f].name, kFiles[f].size, &generation)) << "kill " << round;
      // The file this round left, or the one found after the last kill.
      EXPECT_TRUE(generation == found[f] || generation >= round * kRoundStride)
          << kFiles[f].name << " went back from " << found[f] << " to " << generation << " at kill " << round;
      found[f] = generation;
    }
    // A kill inside a write leaves that write's temporary file, under a name
    // of its own; no later write removes it.
    std::set<std::string> now;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (name.find(".tmp.") != std::string::npos) now.insert(name);
    }
    EXPECT_TRUE(std::includes(now.begin(), now.end(), temps.begin(), temps.end()))
        << "a temporary file left by an earlier kill went away at kill " << round;
    killedMidWrite += now.size() > temps.size() ? 1 : 0;
    temps = now;
  }
  // Otherwise the kills all fell between writes and proved nothing.
  EXPECT_GT(killedMidWrite, 0);
  RecordProperty("kills", kKills);
  RecordProperty("filesChecked", kKills * static_cast<int>(std::size(kFiles)));
  RecordProperty("killedMidWrite", killedMidWrite);
  std::printf("%d kills, %d files checked, %d kills left a temporary file\n", kKills,
              kKills * static_cast<int>(std::size(kFiles)), killedMidWrite);
}

}  // namespace
