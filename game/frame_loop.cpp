// Program start-up and the fixed-order frame loop.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "game/frame_loop.h"

#include "archive/archive.h"
#include "combat/dump.h"
#include "core/game.h"
#include "frontend/ending.h"
#include "frontend/state_dump.h"
#include "frontend/title.h"
#include "frontend/town.h"
#include "frontend/trophies.h"
#include "frontend/world_map.h"
#include "stage/stage.h"

namespace {

// Scene functions by scene number; a value outside the table runs no scene.
void (*const kSceneFunctions[])() = {
    UpdateTitleScene,    // SCENE_TITLE
    StageScene,          // SCENE_STAGE
    UpdateWorldMapScene, // SCENE_WORLD_MAP
    UpdateTownScene,     // SCENE_TOWN
    UpdateEndingScene,   // SCENE_ENDING
    BootLogoScene,       // SCENE_BOOT_LOGO
};

}  // namespace

// The runner's --dump-state: one JSON object of the game's state.
void DumpGameState(std::string& json) {
  json += "{";
  AppendJsonInt(json, "scene", gScene);
  DumpEngineState(json);
  DumpCombatState(json);
  AppendJsonInt(json, "frameCount", gFrameCount);
  json += "\"fade\":{";
  AppendJsonInt(json, "state", gFadeState);
  AppendJsonInt(json, "count", gFadeCount);
  AppendJsonInt(json, "speed", gFadeSpeed);
  AppendJsonInt(json, "alpha", gFadeAlpha, false);
  json += "},";
  AppendJsonInt(json, "logoLetterCount", gLogoLetterCount);
  AppendJsonInt(json, "loadingStep", gLoadingStep);
  AppendJsonInt(json, "resourcesLoaded", gResourcesLoaded);
  DumpFrontendState(json);
  AppendJsonInt(json, "currentSlot", gCurrentSlot);
  const SaveSlot& slot = gSaveSlots[gCurrentSlot >= 0 && gCurrentSlot < SAVE_SLOT_COUNT ? gCurrentSlot : 0];
  AppendJsonWords(json, "slotHeader", slot.words, SAVE_HEADER_WORDS);
  AppendJsonWords(json, "eventFlags", slot.eventFlags, 256);
  AppendJsonWords(json, "defeatCounts", slot.defeatCount, 256, false);
  json += "}";
}

int RunFramePass() {
  if (GfxClearScreen() != 0) return 1;
  if (gQuit != 0) return 1;
  PollKeyboard();
  GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(234, 234, 234), 1);
  if (gScene >= 0 && gScene < static_cast<int32_t>(std::size(kSceneFunctions))) {
    kSceneFunctions[gScene]();
  }
  if (gBgmBannerIndex > -1) DrawBgmBanner();
  CountPlayFrame();
  PollInput();
  UpdateFade();
  gFrameCount += 1;
  UpdateTrophyPopup();
  PaceFrame();
  GfxPresent();
  return 0;
}

int GameMain(int argc, char** argv) {
  int parsed = SysParseCommandLine(argc, argv);
  if (parsed == -1) parsed = SysCheckContentFolder();
  if (parsed == -1) parsed = CheckContentArchive("img.mgd", LANTERNS_ARCHIVE_KEY);
  if (parsed == -1) parsed = SysCheckDisplay();
  if (parsed != -1) return parsed;
  // Without a data folder the save folder would be made at the filesystem
  // root; in one too long every save would fail.
  int found = SysGetLocalAppDataPath(gLocalAppData, sizeof gLocalAppData);
  if (found == 0 && std::strlen(gLocalAppData) > SAVE_BASE_MAX) found = SYS_PATH_TOO_LONG;
  if (found == SYS_PATH_TOO_LONG) {
    std::fprintf(stderr,
                 "lanterns: the folder for the save data is too long: XDG_DATA_HOME (or HOME followed by "
                 "/.local/share) must be at most %d bytes\n",
                 SAVE_BASE_MAX);
    SysShutdown();
    return 2;
  }
  if (found != 0) {
    std::fputs("lanterns: no folder for the save data: set XDG_DATA_HOME or HOME to an absolute path\n",
               stderr);
    SysShutdown();
    return 2;
  }

  double preset = SysPresetWindowScale();
  if (preset != 0.0) {
    gWindowScale = preset;
  } else {
    // A question that cannot be shown keeps the full-size window, unless no
    // display shows it; closing it ends the program before anything is read
    // or written.
    int answer = SysAskYesNo("ウインドウサイズ選択",
                             "1280x720で起動しますか？（「いいえ」を選択すると800x450で起動します※非推奨）",
                             "Window size", "Start in a 1280x720 window? (No: 800x450, not recommended)");
    if (answer == SYS_ASK_CLOSED || (answer == SYS_ASK_FAILED && SysDisplayMissing())) {
      SysShutdown();
      return answer == SYS_ASK_CLOSED ? 0 : 2;
    }
    gWindowScale = answer == SYS_ASK_NO ? 0.625 : 1.0;
  }

  SetArchiveExtension("mgd");
  SetArchiveKey(LANTERNS_ARCHIVE_KEY);
  SysUseStreamModule(&gArchiveStreamModule);

  SysSetRunInBackground(1);
  ChangeWindowMode(1);
  SysSetWindowScale(gWindowScale, -1.0);
  GfxSetScreenMode(1280, 720, 32, 60);
  SysSetWindowTitle("翠影録 -Wandering Lanterns- Ver1.14");
  SysSetWindowIcon(101);
  gBuildVersion = 1140;
  gBgmEnabled = 1;
  SysSetStateDumper(DumpGameState);

  if (SysInit() == -1) {
    // The platform has said why; a start that cannot draw ends with a code
    // of its own.
    int code = SysDisplayMissing() ? 2 : SYS_EXIT_DISPLAY_FAILED;
    SysShutdown();
    return code;
  }
  if (GfxSetRenderTarget(SCREEN_BACK) != 0) return -1;
  CheckForUpdate();
  gScene = SCENE_BOOT_LOGO;
  CreateFonts();

  if (SysPumpMessages() == 0) {
    while (RunFramePass() == 0) {
      if (SysPumpMessages() != 0) break;
    }
  }
  SysShutdown();
  return gExitCode;
}
