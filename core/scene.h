// The scene the frame loop runs and the run's own settings: what every
// folder reads to know where the game stands.
#pragma once

#include <cstdint>

#include "platform/sys.h"

enum {
  SCENE_TITLE = 0,
  SCENE_STAGE = 1,
  SCENE_WORLD_MAP = 2,
  SCENE_TOWN = 3,
  SCENE_ENDING = 4,
  SCENE_BOOT_LOGO = 5,
};

extern int32_t gScene;
extern int32_t gQuit;
// The program's exit code once the loop has ended: 0, or 1 when a file the
// game cannot go on without could not be opened (QuitForMissingFile).
extern int32_t gExitCode;
extern int32_t gFrameCount;
extern double gWindowScale;
// The folder the save folder lies under; SAVE_BASE_MAX bytes at most.
extern char gLocalAppData[SYS_PATH_MAX];
extern int32_t gBuildVersion;
extern int32_t gBgmEnabled;

// The title's state; the boot enters the title at its opening movie.
enum { TITLE_MOVIE = 0 };
extern int32_t gTitleState;
