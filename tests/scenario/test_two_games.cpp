// Two games on one save folder whose first slot is a FIFO: both find it
// unreadable; the first to save keeps it aside and writes its game; the
// second, saving after that, replaces that whole save as any save does and
// keeps nothing aside.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

// Reads a state dump written into a FIFO to its end: the game's open of the
// dump waits for this reader, which holds the game at that frame until the
// test comes to read it. false when no dump came within the wait.
bool ReadDumpFifo(const fs::path& fifo) {
  int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool ended = false;
  char buffer[4096];
  for (;;) {
    // Until a writer has come, the FIFO shows no end.
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 120000) <= 0) break;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) {
      ended = true;
      break;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
  }
  ::close(fd);
  return ended;
}

TEST(TwoGamesScenario, OnlyTheFileBothFoundUnreadableIsKeptAside) {
  TitleRun run;
  const fs::path slot = run.SaveFolder() / "SaveData00.dat";
  ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0);
  // A new game on the first slot, then the walk to the street's save point;
  // the slots are read when the press-button screen is left.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  input += std::to_string(home + 80) + "-" + std::to_string(home + 170) + " key RIGHT\n";
  const int read = home + 40;  // the slots are read, nothing is saved yet
  const int frames = home + 180;
  const fs::path held[2] = {run.Out("held.json"), run.Out("freed.json")};
  for (const fs::path& fifo : held) ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // The second game stops at `read` + 1 until the first has played through.
  std::string second = "exec env XDG_DATA_HOME='" + run.Home().string() + "' '" LANTERNS_BINARY
                       "' --headless --window-scale 1 --frames " + std::to_string(frames) + " --data '" +
                       run.WorkFolder().string() + "' --input '" + run.Out("input.txt").string() + "'" +
                       " --dump-state " + std::to_string(read) + ":'" + held[0].string() + "'" +
                       " --dump-state " + std::to_string(read + 1) + ":'" + held[1].string() + "'";
  std::ofstream(run.Out("input.txt")) << input;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", second.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool freed = false;
  if (ReadDumpFifo(held[0])) {
    run.Start(frames, input, {});
    // The first game kept the FIFO aside and saved its game.
    EXPECT_TRUE(fs::is_fifo(run.SaveFolder() / "SaveData00.dat.unreadable"));
    EXPECT_TRUE(fs::is_regular_file(slot));
    freed = ReadDumpFifo(held[1]);
  }
  EXPECT_TRUE(freed) << "the second game was held at frames " << read << " and " << read + 1;
  if (!freed) ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << second;

  EXPECT_TRUE(fs::is_regular_file(slot));
  EXPECT_EQ(fs::file_size(slot), 32896u);
  EXPECT_TRUE(fs::is_fifo(run.SaveFolder() / "SaveData00.dat.unreadable"));
  EXPECT_FALSE(fs::exists(run.SaveFolder() / "SaveData00.dat.unreadable.2"));
}

}  // namespace
