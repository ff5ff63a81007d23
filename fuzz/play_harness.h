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
// The processor time this thread has run, in seconds: the clock of the stop
// rules' frames. A loop under nice on a busy machine waits for the
// processor for longer than a frame takes, and the time of the decoding and
// audio threads is not the frame's.
double FrameSeconds();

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

// The pause menu toured with the game's own pad input (the default
// buttons), as a player would after the stage's frames: opened with the
// pause button, the system tab's monster pages paged through and its
// records page, the items tab's pockets, the skills tab with both pickers,
// and the Syega tab's sockets and level list, each page drawn from the
// crafted slot or tables. Every press lasts one frame and is followed by a
// frame without it, so each counts once.
int MenuTourFrames();
// Reads the tour's pad for the given tour frame (0 to MenuTourFrames() - 1)
// into the game's actions, as the frame loop's poll does; the default
// button configuration is set on frame 0.
void PollMenuTour(int frame);

// The pages a tour reached, seen after each of its frames.
class MenuTourSeen {
 public:
  void Observe();
  // The monster page showed a defeated monster's picture, the records page
  // opened, the items and skills tabs and both skill pickers were entered,
  // and the Syega tab too when the slot owns its first Syega.
  bool Complete() const;
  // A line naming the first page missed.
  const char* Missed() const;

 private:
  bool monsterPicture_ = false;
  bool records_ = false;
  bool items_ = false;
  bool skills_ = false;
  bool comboPicker_ = false;
  bool techniquePicker_ = false;
  bool syega_ = false;
  bool syegaOwned_ = false;
};

// Ends the play with a finding: what happened, at which frame. Never returns.
using PlayFail = void (*)(const char* what, int frame);
// One stage frame under the players' stop rules: a frame longer than one
// second of FrameSeconds ends the play with `slow`, a stage without its
// heroine while the game is not over with a line of its own.
void PlayStageFrame(int frame, PlayFail fail, const char* slow = "a frame took over one second");
// The whole tour on the stage, its frames numbered from firstFrame, each
// played by PlayStageFrame; ends early should the stage be left. The pages
// it reached.
MenuTourSeen PlayMenuTour(int firstFrame, PlayFail fail);
