// What the start-up loads and sets: fonts, colours, the loader's constants,
// the boot logo, and the handles of every image series; with the boot scene
// and the loader's steps.
#pragma once

#include <cstdint>

extern int32_t gFonts[10];
extern int32_t gEdgeFonts[10];
extern uint32_t gColorWhite;
extern uint32_t gColorBlack;
extern uint32_t gColorRed;
extern uint32_t gColorGreen;
extern uint32_t gColorBlue;
extern uint32_t gColorOrange;
extern uint32_t gColorYellow;

extern int32_t gComboReactCost[5];
extern int32_t gTechniqueReactCost[6];  // entry 5 stays 0: the fifth technique is free
extern int32_t gMaxSyegaLevel;

// Sine and cosine of whole degrees.
extern float gSinTable[360];
extern float gCosTable[360];
void ComputeSinCosTables();

struct LogoLetter {
  int32_t image;
  int32_t x;
};
extern LogoLetter gLogoLetters[13];
extern int32_t gLogoLetterCount;
extern int32_t gLogoStepFrame;
extern int32_t gLogoSound;
extern int32_t gLogoSound2;
extern int32_t gResourcesLoaded;
extern int32_t gLoadingStep;
extern int32_t gLoadingCaption;

struct SpellCutIn {
  int32_t chara;
  int32_t text[4];
  int32_t spell[4];
  int32_t back;
  int32_t banner;
};

extern int32_t gAreaNameImages[8];
extern int32_t gAreaNameTexts[8];
extern int32_t gEventImages[16];
extern int32_t gEventCharaImages[16];
extern int32_t gTalkPortraits[32][16];
extern int32_t gStatusUiImages[16];
extern int32_t gStatusUiFaces[16];
extern int32_t gStatusUiLife[16];
extern int32_t gStatusUiLifeNum[16];
// Five digit sets of 16: player damage, enemy damage, Syega, data select,
// item level.
extern int32_t gNumberImages[80];
extern int32_t gUiImages[64];
extern int32_t gPauseTextImages[16];
extern int32_t gPauseText2Images[16];
extern int32_t gSyegaIcons[16];
extern int32_t gComboIcons[16];
extern int32_t gTechniqueIcons[16];
extern int32_t gTipsImages[64];
extern int32_t gTipsImagesA[64];
extern int32_t gBattleCutInFaces[32][2];
extern int32_t gBattleCutInNames[32][4];
extern int32_t gBattleCutInBacks[32];
extern int32_t gBattleCutInImages[32];
extern SpellCutIn gSpellCutIns[32];
extern int32_t gItemImages[16][8];
extern int32_t gTitleImages[128];
extern int32_t gMenuTextImages[256][2];
extern int32_t gEnemyFaceImages[72];
extern int32_t gExtraAnimeImages[16];
extern int32_t gExtraAnimeCommon[2];
extern int32_t gTrophyImages[11];
extern int32_t gOmakeImages[16];
extern int32_t gRegionBackgrounds[8];
extern int32_t gBossBackdropImages[16];
extern int32_t gMapImages[8];

void BootLogoScene();
void DrawLoadingStep();
void LoadAllResources();
void CreateFonts();
// The series the stage HUD draws with, as the start-up load takes them; for
// a run that draws the HUD without the rest of the start-up load.
void LoadHudImages();
void InitColors();
void LoadLogoLetters();
void LoadRegionBackgrounds(int32_t region);
void LoadBossBackdropImages(int32_t set);
void LoadMapImages();
// Ends the game at the start of the next frame (gQuit) because a file it
// cannot go on without, the opening movie or the first world-map image,
// could not be opened: names the file on standard error and sets gExitCode
// to 1, so the end is not taken for a normal one.
void QuitForMissingFile(const char* path);
// The collider sizes, and the react costs with the top Syega level.
void SetLoaderConstants();
void SetReactCosts();

// The item catalogue that the start-up load builds belongs to the combat
// code above the core: a table fixed at link time (combat/world_calls.cpp).
struct LoaderCalls {
  void (*buildItemCatalog)();
};
extern const LoaderCalls kLoaderCalls;
