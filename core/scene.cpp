// The scene and run settings (core/scene.h).
#include "core/scene.h"

int32_t gScene = SCENE_BOOT_LOGO;
int32_t gQuit;
int32_t gExitCode;
int32_t gFrameCount;
double gWindowScale = 1.0;
char gLocalAppData[SYS_PATH_MAX];
int32_t gBuildVersion;
int32_t gBgmEnabled;

int32_t gTitleState;
