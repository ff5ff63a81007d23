// Definitions of the shared globals declared in game.h. Tables start zeroed
// (static storage) unless the game gives them another starting value.
#include "core/game.h"

// The first scene is the boot logo. BootLogoScene moves gScene to the title once the start-up load
// is done.
int32_t gScene = SCENE_BOOT_LOGO;
int32_t gQuit;
// Stays 0 for a normal end. QuitForMissingFile sets it to 1.
int32_t gExitCode;
int32_t gFrameCount;
double gWindowScale = 1.0;
char gLocalAppData[260];
int32_t gBuildVersion;
int32_t gBgmEnabled;

// All zero at start, so the state is FADE_NONE and UpdateFade draws nothing until a fade is
// started.
int32_t gFadeState;
int32_t gFadeCount;
int32_t gFadeSpeed;
int32_t gFadeAlpha;
int32_t gFadeColor;
int32_t gFadeAutoIn;

int32_t gSeHandles[64];
int32_t gBgmHandles[32];

int32_t gBgmBannerIndex = -1;
int32_t gBgmBannerFrame;
char gBgmTitles[10][256];

int32_t gPaceIndex;
int32_t gPaceWindowStart;
int32_t gPaceLastTick;
int32_t gPaceFrameTimes[60];
double gPaceAverage;

int32_t gKeyHeld[256];
InputBinding gPadBindings[256];
InputBinding gKeyBindings[256];
int32_t gPadIndex = -1;
int32_t gActionHeld[ACT_COUNT];
int32_t gCommandLock[32];

char gSavePath[260];
char gWorkPath[260];
SaveSlot gSaveSlots[SAVE_SLOT_COUNT];
int32_t gCurrentSlot;
ButtonConfig gButtonConfig;
Volume gVolume;
int32_t gTrophyWon[32];

AnimFrame gAnimFrames[ANIM_CATEGORIES][ANIM_TYPES][ANIM_PER_TYPE][ANIM_FRAMES];
BlockAnimeFrame gBlockAnimes[256][16];
int32_t gRingTable[RING_ROWS][RING_LEVELS];
char gEndingText[4][16][16][256];
char gMonsterNames[MONSTER_TYPES][256];
int32_t gMonsterTrace[MONSTER_TYPES];
int32_t gMonsterSyegaDrops[MONSTER_TYPES];
char gKeyNames[256][64];
char gTownTalk[TOWN_TALK_ENTRIES][4][256];
int32_t gAttackPower[ATTACK_IDS];
int32_t gEnemyAttackPower[256];

BlockPiece gBlockPieces[BLOCK_PIECE_CAPACITY];
int32_t gBlockPieceCount;
BlockCollider gBlockColliders[BLOCK_COLLIDER_CAPACITY];
int32_t gBlockColliderCount;
EnemyPlacement gEnemyPlacements[ENEMY_PLACEMENT_CAPACITY];
int32_t gEnemyPlacementCount;

GameObject gObjects[OBJECT_CAPACITY];
int32_t gObjectCapacity;
// Zero until ComputeSinCosTables fills them. A pulse read before then sees a sine of 0 and sets
// brightness 192, 64, 255.
float gSinTable[360];
float gCosTable[360];

int32_t gFonts[10];
int32_t gEdgeFonts[10];
uint32_t gColorWhite;
uint32_t gColorBlack;
uint32_t gColorRed;
uint32_t gColorGreen;
uint32_t gColorBlue;
uint32_t gColorOrange;
uint32_t gColorYellow;

// Zero until SetLoaderConstants and SetReactCosts fill them.
int32_t gColliderSizes[6][2];
int32_t gComboReactCost[5];
int32_t gTechniqueReactCost[6];
int32_t gMaxSyegaLevel;

LogoLetter gLogoLetters[13];
// Letters shown, 0 to 13. BootLogoScene adds one whenever more than 5 frames have passed since
// gLogoStepFrame, which gives a letter every 6 frames, and sets the count back to 0 on leaving.
int32_t gLogoLetterCount;
int32_t gLogoStepFrame;
// A handle of 0 marks the first boot frame. Only then does BootLogoScene read the option files and
// load the letters and both sounds.
int32_t gLogoSound;
int32_t gLogoSound2;
int32_t gResourcesLoaded;
// Each DrawLoadingStep call adds 1 and prints the result as the percent. Through step 3 it picks a
// random caption index instead of drawing the heroine and caption.
int32_t gLoadingStep;
int32_t gLoadingCaption;

int32_t gAreaNameImages[8];
int32_t gAreaNameTexts[8];
int32_t gEventImages[16];
int32_t gEventCharaImages[16];
int32_t gTalkPortraits[32][16];
int32_t gStatusUiImages[16];
int32_t gStatusUiFaces[16];
int32_t gStatusUiLife[16];
int32_t gStatusUiLifeNum[16];
int32_t gNumberImages[80];
int32_t gUiImages[64];
int32_t gPauseTextImages[16];
int32_t gPauseText2Images[16];
int32_t gSyegaIcons[16];
int32_t gComboIcons[16];
int32_t gTechniqueIcons[16];
int32_t gTipsImages[64];
int32_t gTipsImagesA[64];
int32_t gBattleCutInFaces[32][2];
int32_t gBattleCutInNames[32][4];
int32_t gBattleCutInBacks[32];
int32_t gBattleCutInImages[32];
SpellCutIn gSpellCutIns[32];
int32_t gItemImages[16][8];
int32_t gTitleImages[128];
int32_t gMenuTextImages[256][2];
int32_t gEnemyFaceImages[72];
int32_t gExtraAnimeImages[16];
int32_t gExtraAnimeCommon[2];
int32_t gTrophyImages[11];
int32_t gOmakeImages[16];
// -1 ends the release walk of the first region load at once.
int32_t gRegionBackgrounds[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
int32_t gBossBackdropImages[16];
int32_t gMapImages[8];

// BootLogoScene sets TITLE_MOVIE right after the start-up load.
int32_t gTitleState;
