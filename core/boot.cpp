// The boot scene: option files, the maker's logo letter by letter, then the
// whole start-up load behind the loading screen.
#include <cstdio>

#include "core/game.h"

namespace {

const char* const kLoadingCaptions[3] = {
    "少しの間だけ待っててね",
    "さあ、今日もぶった斬るわよ",
    "ゆっくり待つのも大事よ",
};

// The second logo sound is waited for at most this long, so that a sound
// that never ends cannot hold the boot.
constexpr int kLogoSoundWaitLimitMs = 10000;
constexpr int kLogoSoundPollMs = 10;

// The first count letters; the last one grows to lastWidth, or shows whole
// when lastWidth is negative.
void DrawLetters(int count, int lastWidth) {
  for (int i = 0; i < count && i < 12; ++i) {
    GfxDrawImage(gLogoLetters[i].x, 320, gLogoLetters[i].image, 1);
  }
  if (count < 13) return;
  if (lastWidth < 0) {
    GfxDrawImage(gLogoLetters[12].x - 290, 400, gLogoLetters[12].image, 1);
  } else {
    GfxDrawImagePart(gLogoLetters[12].x - 290, 400, 0, 0, lastWidth, 100, gLogoLetters[12].image, 1, 0);
  }
}

}  // namespace

void BootLogoScene() {
  GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(0, 0, 0), 1);
  GfxSetBlend(BLEND_NONE, 0);
  if (gLogoSound == 0) {
    InitSavePaths();
    ReadButtonConfig();
    ReadVolume();
    ReadTrophies();
    LoadLogoLetters();
    int volume = PlatformVolume(gVolume.seVolume);
    gLogoSound = SndLoad("img/title/CPLG/Sound.mp3");
    SndSetVolume(volume, gLogoSound);
    gLogoSound2 = SndLoad("img/title/CPLG/sound2.mp3");
    SndSetVolume(volume, gLogoSound2);
  }
  DrawLetters(gLogoLetterCount, 60 * (gFrameCount - gLogoStepFrame));

  if (gFrameCount - gLogoStepFrame <= 5) return;
  gLogoStepFrame = gFrameCount;
  if (gLogoLetterCount < 13) {
    gLogoLetterCount += 1;
    SndPlay(gLogoLetterCount == 13 ? gLogoSound2 : gLogoSound, PLAY_BACKGROUND, 1);
    return;
  }
  LoadAllResources();
  gResourcesLoaded = 1;
  gTitleState = TITLE_MOVIE;
  for (int waited = 0; SndIsPlaying(gLogoSound2) == 1 && waited < kLogoSoundWaitLimitMs;
       waited += kLogoSoundPollMs) {
    SysWaitMs(kLogoSoundPollMs);
  }
  gScene = SCENE_TITLE;
  gLogoLetterCount = 0;
}

void DrawLoadingStep() {
  GfxClearScreen();
  GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(0, 0, 0), 1);
  DrawLetters(13, -1);

  gLoadingStep += 1;
  char text[64];
  std::snprintf(text, sizeof text, "ただいま準備中... %d %%", gLoadingStep);
  GfxDrawText(1020, 680, text, gColorWhite, gFonts[2]);
  if (gLoadingStep <= 3) {
    gLoadingCaption = SysRandom(2);
  } else {
    GfxDrawImage(0, 580, gAnimFrames[CAT_PLAYER][0][4][gLoadingStep % 4].image, 1);
    int caption = gLoadingCaption >= 0 && gLoadingCaption < 3 ? gLoadingCaption : 0;
    GfxDrawText(150, 600, kLoadingCaptions[caption], gColorWhite, gFonts[5]);
  }
  GfxPresent();
}
