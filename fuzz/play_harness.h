// What the two crafted-input players share: a temporary folder holding the
// game's working and save folders, the headless platform started on one
// decoding thread, the clock, and the copy of the program's globals that a
// mutation loop puts back before every run.
#pragma once

#include <filesystem>
#include <vector>

// Makes "lanterns-<kind>-XXXXXX" in the temporary folder with the working
// folder that makeWork builds in it (the game's current folder from then on)
// and a data folder with the save folders, and starts the headless platform
// under the program's name. Exits with 2 when a step fails. Returns the
// temporary folder, for FinishPlay.
std::filesystem::path StartPlay(const char* program, const char* kind,
                                std::filesystem::path (*makeWork)(const std::filesystem::path& root));
// Leaves the temporary folder and removes it.
void FinishPlay(const std::filesystem::path& root);

// Monotonic seconds.
double Seconds();

// The executable's writable data (.data and .bss: the game's globals and
// the platform's tables) as it is when made, put back by Restore.
class GlobalsCopy {
 public:
  GlobalsCopy();
  void Restore() const;

 private:
  std::vector<char> bytes_;
};

// The end of a mutation loop: the pending input and the temporary folder
// removed, and the process ended with 0 without running destructors (the
// platform's own objects were put back with the globals and would free what
// the runs left behind).
[[noreturn]] void EndLoop(const std::filesystem::path& root, const std::filesystem::path& pending);
