// The crafted-input players' shared start, end, clock and globals copy.
#include "fuzz/play_harness.h"

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/game.h"
#include "core/save_io.h"
#include "frontend/pause.h"
#include "stage/stage.h"

namespace fs = std::filesystem;

fs::path StartPlay(const char* program, const char* kind, fs::path (*makeWork)(const fs::path& root)) {
  std::string pattern = (fs::temp_directory_path() / ("lanterns-" + std::string(kind) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::exit(2);
  const fs::path root = pattern;
  fs::current_path(makeWork(root));  // the game reads its files relative to it
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", (root / "data").c_str());
  InitSavePaths();
  if (MakeSaveFolders() != 0) std::exit(2);
  // Images are decoded on this thread alone: no worker threads to outlive
  // the run or to keep state that the loop puts back.
  const char* options[] = {program, "--headless", "--decode-workers", "1"};
  if (SysParseCommandLine(4, const_cast<char**>(options)) != -1) std::exit(2);
  GfxSetScreenMode(1280, 720, 32, 60);
  if (SysInit() != 0 || GfxSetRenderTarget(SCREEN_BACK) != 0) std::exit(2);
  return root;
}

void FinishPlay(const fs::path& root) {
  fs::current_path(root.parent_path());
  fs::remove_all(root);
}

namespace {

double ClockSeconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double Seconds() { return ClockSeconds(CLOCK_MONOTONIC); }

// The thread's clock, not the process's: the frames run on this thread.
double FrameSeconds() { return ClockSeconds(CLOCK_THREAD_CPUTIME_ID); }

// The bounds of the writable data, as the linker marks them.
extern "C" char __data_start[];
extern "C" char _end[];

namespace {

// Word by word and unchecked: the copy runs over the sanitizer's red zones
// between globals, which hold nothing.
__attribute__((no_sanitize_address)) void CopyData(void* to, const void* from, size_t size) {
  auto* out = static_cast<volatile uint64_t*>(to);
  auto* in = static_cast<const volatile uint64_t*>(from);
  for (size_t i = 0; i < size / 8; ++i) out[i] = in[i];
}

}  // namespace

GlobalsCopy::GlobalsCopy() : bytes_(static_cast<size_t>(_end - __data_start)) {
  CopyData(bytes_.data(), __data_start, bytes_.size());
}

void GlobalsCopy::Restore() const { CopyData(__data_start, bytes_.data(), bytes_.size()); }

void EndLoop(const fs::path& root, const fs::path& pending) {
  fs::remove(pending);
  FinishPlay(root);
  std::fflush(nullptr);
  _exit(0);
}

namespace {

// A step of the tour: the actions pressed on its first frame, then a frame
// with nothing held.
constexpr uint32_t Act(int32_t action) { return 1u << action; }

const uint32_t kTourSteps[] = {
    0,  // whatever the stage's script held is let go
    Act(ACT_PAUSE),
    // The system tab (left of the status tab): the monster list, every page.
    Act(ACT_LEFT), Act(ACT_DECIDE), Act(ACT_DOWN), Act(ACT_DECIDE),
    Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT),
    Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT),
    Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_RIGHT),
    Act(ACT_CANCEL),
    // The records page, then back to the tab row.
    Act(ACT_UP), Act(ACT_DECIDE), Act(ACT_CANCEL), Act(ACT_CANCEL),
    // The items tab's pockets (never decide: that would use one).
    Act(ACT_LEFT), Act(ACT_DECIDE), Act(ACT_RIGHT), Act(ACT_RIGHT), Act(ACT_CANCEL),
    // The skills tab: the combo picker, then the technique cross and picker.
    Act(ACT_LEFT), Act(ACT_DECIDE), Act(ACT_RIGHT), Act(ACT_DECIDE), Act(ACT_RIGHT), Act(ACT_DOWN),
    Act(ACT_CANCEL), Act(ACT_DOWN), Act(ACT_DECIDE), Act(ACT_DOWN), Act(ACT_CANCEL), Act(ACT_CANCEL),
    // The Syega tab (the status tab when the first Syega is not owned, where
    // only the cancel acts: it closes the menu): the sockets, the level list
    // scrolled with the assist button held, the equip question declined.
    Act(ACT_LEFT), Act(ACT_DECIDE), Act(ACT_DOWN), Act(ACT_DOWN), Act(ACT_UP),
    Act(ACT_ASSIST) | Act(ACT_DOWN), Act(ACT_ASSIST) | Act(ACT_DOWN), Act(ACT_DECIDE), Act(ACT_CANCEL),
    Act(ACT_CANCEL),
};
constexpr int kFramesPerStep = 2;

int gTourFrame;

int TourPad(int pad) {
  if (pad != 1) return 0;
  int step = gTourFrame / kFramesPerStep;
  if (gTourFrame % kFramesPerStep != 0 || step < 0 || step >= static_cast<int>(std::size(kTourSteps))) return 0;
  int bits = 0;
  for (int32_t action = 0; action < ACT_COUNT; ++action) {
    if (kTourSteps[step] & Act(action)) bits |= 1 << DefaultPadBit(action);
  }
  return bits;
}

}  // namespace

int MenuTourFrames() { return static_cast<int>(std::size(kTourSteps)) * kFramesPerStep; }

void PollMenuTour(int frame) {
  if (frame == 0) {
    SetDefaultButtonConfig();
    gPadIndex = -1;
  }
  gTourFrame = frame;
  PollInputFrom(TourPad);
}

void MenuTourSeen::Observe() {
  const SaveSlot& slot = CurrentSlot();
  syegaOwned_ = syegaOwned_ || slot.syegaLevel[1] != -1;
  if (gPauseOpen == PAUSE_SYSTEM + 2 && gPauseSubMode == PAUSE_SYS_MONSTERS + 1 && gMonsterPage >= 0 &&
      gMonsterPage < MONSTER_PAGES) {
    int32_t type = gMonsterListOrder[gMonsterPage];
    monsterPicture_ = monsterPicture_ || (type >= 0 && type < 256 && slot.defeatCount[type] != 0);
  }
  records_ = records_ || (gPauseOpen == PAUSE_SYSTEM + 2 && gPauseSubMode == PAUSE_SYS_RECORDS + 1);
  items_ = items_ || gPauseOpen == PAUSE_ITEMS + 2;
  skills_ = skills_ || gPauseOpen == PAUSE_SKILLS + 2;
  comboPicker_ = comboPicker_ || (gPauseOpen == PAUSE_SKILLS + 2 && gPauseSubMode == 1);
  techniquePicker_ = techniquePicker_ || (gPauseOpen == PAUSE_SKILLS + 2 && gPauseSubMode == 2);
  syega_ = syega_ || gPauseOpen == PAUSE_SYEGA + 2;
}

bool MenuTourSeen::Complete() const { return Missed() == nullptr; }

const char* MenuTourSeen::Missed() const {
  if (!monsterPicture_) return "the monster page never showed a defeated monster";
  if (!records_) return "the records page never opened";
  if (!items_) return "the items tab was never entered";
  if (!skills_) return "the skills tab was never entered";
  if (!comboPicker_ || !techniquePicker_) return "a skill picker never opened";
  if (syegaOwned_ && !syega_) return "the Syega tab was never entered";
  return nullptr;
}

void PlayStageFrame(int frame, PlayFail fail, const char* slow) {
  double start = FrameSeconds();
  StageScene();
  if (FrameSeconds() - start > 1.0) fail(slow, frame);
  if (gScene == SCENE_STAGE && gGameOver == 0 && gObjects[0].category != CAT_PLAYER) {
    fail("the stage has no heroine and the game is not over", frame);
  }
}

MenuTourSeen PlayMenuTour(int firstFrame, PlayFail fail) {
  MenuTourSeen seen;
  for (int frame = 0; frame < MenuTourFrames() && gScene == SCENE_STAGE; ++frame) {
    PollMenuTour(frame);
    PlayStageFrame(firstFrame + frame, fail, "a frame of the menu tour took over one second");
    seen.Observe();
  }
  return seen;
}
