// The game's shared records, enumerations and globals. Every game folder
// includes this one header; later systems add their own names here rather
// than redeclaring these. All state is static and lives for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// ---------------------------------------------------------------------------
// Scenes and the main loop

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
extern char gLocalAppData[260];
extern int32_t gBuildVersion;
extern int32_t gBgmEnabled;

// The whole start-up and frame loop; the process entry hands over to it.
int GameMain(int argc, char** argv);
// One pass of the frame loop after the message pump (steps 1..13). Returns 0
// to go on, 1 when the loop is to end.
int RunFramePass();
// The runner's state dump (scene, frame count, fade, the slot's header).
void DumpGameState(std::string& json);
// Its title, stage and trophy members, each followed by a comma.
void DumpFrontendState(std::string& json);

// ---------------------------------------------------------------------------
// Fades, pacing and sound

enum { FADE_NONE = 0, FADE_OUT = 1, FADE_IN = 2 };

extern int32_t gFadeState;
extern int32_t gFadeCount;
extern int32_t gFadeSpeed;
extern int32_t gFadeAlpha;
extern int32_t gFadeColor;
extern int32_t gFadeAutoIn;

extern int32_t gSeHandles[64];
extern int32_t gBgmHandles[32];

extern int32_t gBgmBannerIndex;
extern int32_t gBgmBannerFrame;
extern char gBgmTitles[10][256];

extern int32_t gPaceIndex;
extern int32_t gPaceWindowStart;
extern int32_t gPaceLastTick;
extern int32_t gPaceFrameTimes[60];
extern double gPaceAverage;

void PlaySe(int32_t n);
void PlayBgm(int32_t i);
void DrawBgmBanner();
void UpdateFade();
void PaceFrame();

// ---------------------------------------------------------------------------
// Input and logical actions

enum {
  ACT_UP = 0,
  ACT_DOWN = 1,
  ACT_LEFT = 2,
  ACT_RIGHT = 3,
  ACT_ATTACK = 4,
  ACT_JUMP = 5,
  ACT_RELEASE = 6,
  ACT_GUARD = 7,
  ACT_TRIGGER = 8,
  ACT_PAUSE = 9,
  ACT_DECIDE = 10,
  ACT_CANCEL = 11,
  ACT_ASSIST = 12,
  ACT_MENU = 13,
  ACT_EXTRA14 = 14,
  ACT_EXTRA15 = 15,
  ACT_EXTRA16 = 16,
  ACT_EXTRA17 = 17,
  ACT_COUNT = 18,
};

struct InputBinding {
  int32_t code;
  int32_t held;
};

extern int32_t gKeyHeld[256];
extern InputBinding gPadBindings[256];
extern InputBinding gKeyBindings[256];
extern int32_t gPadIndex;
extern int32_t gActionHeld[ACT_COUNT];
extern int32_t gCommandLock[32];

void PollKeyboard();
void PollInput();
// The same steps over a given keyboard state and pad reader.
void PollKeyboardFrom(const unsigned char* state);
void PollInputFrom(int (*readPad)(int pad));
void SetDefaultButtonConfig();
void LockCommands(int32_t n);
// The default binding of an action (0 for entries 18..31).
int32_t DefaultPadBit(int32_t action);
int32_t DefaultKeyCode(int32_t action);

// ---------------------------------------------------------------------------
// Save folder and save files

enum { DIFF_EASY = 0, DIFF_NORMAL = 1, DIFF_HARD = 2, DIFF_LUNATIC = 3 };

struct ButtonConfig {
  int32_t padBit[32];
  int32_t keyCode[32];
};
static_assert(sizeof(ButtonConfig) == 256);

struct Volume {
  int32_t bgmVolume;
  int32_t seVolume;
};
static_assert(sizeof(Volume) == 8);

struct Trophy {
  int32_t won[32];
};
static_assert(sizeof(Trophy) == 128);

enum { SAVE_HEADER_WORDS = 32, SAVE_BLOCKS = 32, SAVE_BLOCK_WORDS = 256, SAVE_WORDS = 8224 };

// One save slot, the same bytes as its file. `words` addresses it as one
// array: header word i is words[i], entry e of block b is words[32 + 256b + e].
union SaveSlot {
  struct {
    int32_t inUse;
    int32_t difficulty;
    int32_t life;
    int32_t maxLife;
    int32_t playFrames;
    int32_t deaths;
    int32_t reactUnits;
    int32_t tracePoints;
    int32_t traceBars;
    int32_t syega;
    int32_t equippedSyega;
    int32_t attack;
    int32_t defence;
    int32_t speed;
    int32_t charm;
    int32_t reserved15;
    int32_t itemUses;
    int32_t releaseFrames;
    int32_t reserved18;
    int32_t enemiesDefeated;
    int32_t timesDamaged;
    int32_t saveBlock;
    int32_t saveEntrySide;
    int32_t syegaGained;
    int32_t cleared;
    int32_t damageTaken;
    int32_t traceGained;
    int32_t reserved27[5];
    int32_t syegaLevel[256];
    int32_t syegaExp[256];
    int32_t skillLevel[256];
    int32_t releaseAbility[256];
    int32_t swordLevel[256];
    int32_t eventFlags[256];
    int32_t defeatCount[256];
    int32_t itemLevel[256];
    int32_t itemStock[256];
    int32_t comboChain[256];
    int32_t comboChainAlt[256];
    int32_t comboLevel[256];
    int32_t techniqueSlot[256];
    int32_t techniqueLevel[256];
    int32_t reservedBlocks[18][256];
  };
  int32_t words[SAVE_WORDS];
};
static_assert(sizeof(SaveSlot) == 32896);

// Header word numbers, for code that reads the slot as words (GetStat).
enum {
  SLOT_IN_USE = 0,
  SLOT_DIFFICULTY = 1,
  SLOT_LIFE = 2,
  SLOT_MAX_LIFE = 3,
  SLOT_PLAY_FRAMES = 4,
  SLOT_ATTACK = 11,
  SLOT_DEFENCE = 12,
  SLOT_SPEED = 13,
  SLOT_CHARM = 14,
};

enum { SAVE_SLOT_COUNT = 10 };

extern char gSavePath[260];
extern char gWorkPath[260];
extern SaveSlot gSaveSlots[SAVE_SLOT_COUNT];
extern int32_t gCurrentSlot;
extern ButtonConfig gButtonConfig;
extern Volume gVolume;
extern int32_t gTrophyWon[32];

// The writes report 0 when the file was replaced whole and its folder
// synced, else -1 and a line on the overlay. After a -1 the old file is left
// as it was, unless only the folder's sync failed: the new file is then
// already in place. A file whose read failed (a FIFO or a folder included)
// is moved aside to "<name>.unreadable" before the first write that would
// replace it.
enum { SAVE_READ_OK = 0, SAVE_READ_MISSING = 1, SAVE_READ_FAILED = 2 };
void InitSavePaths();
// Missing: new-game defaults, written. Unreadable: defaults in memory only.
int32_t ReadSaveData(int32_t slot);
// The slot read back from its file, or left as it is in memory when the
// file is missing or cannot be read.
int32_t ReloadSaveData(int32_t slot);
int32_t WriteSaveData(int32_t slot);
void ResetSaveSlot(int32_t slot);
void ReadButtonConfig();
int32_t WriteButtonConfig();
void ReadVolume();
int32_t WriteVolume();
// A stored volume percentage as the sound layer's volume (0..255 for 0..100;
// other stored values are used as they are).
int PlatformVolume(int32_t percent);
void ReadTrophies();
int32_t WriteTrophies();
int32_t CreateSaveDataShortcut(const char* linkName);
int32_t GetStat(int32_t i);
int32_t GetSyegaDisplayLevel(int32_t s);
int32_t GetSyegaExpToNext(int32_t s);
// found = 1 and the index of the first owned release ability, or found = 0
// and index 16.
int32_t FindFirstReleaseAbility(int32_t* index);

// The slot in play; gCurrentSlot is kept within 0..9 by its writers.
inline SaveSlot& CurrentSlot() { return gSaveSlots[gCurrentSlot]; }

// ---------------------------------------------------------------------------
// CSV tables and data tables

struct AnimFrame {
  int32_t layer;
  int32_t image;
  int32_t duration;
  int32_t offsetX;
  int32_t offsetY;
  int32_t frameCount;
  int32_t imageWidth;
  int32_t imageHeight;
  int32_t boxWidth;
  int32_t boxHeight;
  int32_t baseHp;
  int32_t guardPoints;
  int32_t guardDelay;
  int32_t terrain;
  int32_t unused[5];  // columns the tables carry that nothing reads
};
static_assert(sizeof(AnimFrame) == 76);

enum {
  ANIM_CATEGORIES = 6,
  ANIM_TYPES = 256,
  ANIM_PER_TYPE = 32,
  ANIM_FRAMES = 16,
};
extern AnimFrame gAnimFrames[ANIM_CATEGORIES][ANIM_TYPES][ANIM_PER_TYPE][ANIM_FRAMES];

struct BlockAnimeFrame {
  int32_t image;
  int32_t duration;
  int32_t offsetX;
  int32_t offsetY;
  int32_t frameCount;
  int32_t width;
  int32_t height;
  int32_t layer;
};
extern BlockAnimeFrame gBlockAnimes[256][16];

enum { RING_ROWS = 9, RING_LEVELS = 128 };
extern int32_t gRingTable[RING_ROWS][RING_LEVELS];
extern char gEndingText[4][16][16][256];

enum { MONSTER_TYPES = 128, TOWN_TALK_ENTRIES = 1024, ATTACK_IDS = 2048 };
extern char gMonsterNames[MONSTER_TYPES][256];
extern int32_t gMonsterTrace[MONSTER_TYPES];
extern int32_t gMonsterSyegaDrops[MONSTER_TYPES];
extern char gKeyNames[256][64];
// Entry e is spoken by the townsperson of placement e of the town street.
extern char gTownTalk[TOWN_TALK_ENTRIES][4][256];
extern int32_t gAttackPower[ATTACK_IDS];
extern int32_t gEnemyAttackPower[256];

// The one reading rule of every CSV file: fields go to `field`, comment lines
// to `comment`; the steps count fields into records themselves.
using CsvFieldStep = void (*)(void* context, const char* field);
using CsvCommentStep = void (*)(void* context);
// 0 when the file was read, -1 when it could not be opened.
int ReadCsvTable(const char* path, int headerLines, int bufferSize, CsvFieldStep field,
                 CsvCommentStep comment, void* context);

void ReadAllAnimeCsv();
void ReadAnimeCsv(int32_t category, int32_t type, const char* path);
void ReadRingCsv();
void ReadBlockAnimeCsv();
void ReadEndingTextCsv();
void ClearPosTable();
void ClearColTable();
void BuildMonsterTable();
void BuildKeyNameTable();
void BuildTownTalkTable();
void SetAttackPowerTable();

// ---------------------------------------------------------------------------
// Block records (read by the block loader; emptied by the tables above)

enum {
  COL_BLOCK = 0,
  COL_PILLAR = 1,
  COL_STEP = 2,
  COL_PLATFORM = 3,
  COL_ARENA_WALL = 4,
  COL_ICE = 5,
};

struct BlockPiece {
  float posX;
  float posY;
  int32_t anime;
  int32_t opacity;
  int32_t animTimer;
  int32_t animFrame;
};

struct BlockCollider {
  float left;
  float top;
  float right;
  float bottom;
  int32_t type;
};

struct EnemyPlacement {
  int32_t posX;
  int32_t posY;
  int32_t enemyType;
  int32_t spawnState;
  int32_t group;
  int32_t respawn;
};

enum { BLOCK_PIECE_CAPACITY = 16384, BLOCK_COLLIDER_CAPACITY = 2048, ENEMY_PLACEMENT_CAPACITY = 1024 };
extern BlockPiece gBlockPieces[BLOCK_PIECE_CAPACITY];
extern int32_t gBlockPieceCount;
extern BlockCollider gBlockColliders[BLOCK_COLLIDER_CAPACITY];
extern int32_t gBlockColliderCount;
extern EnemyPlacement gEnemyPlacements[ENEMY_PLACEMENT_CAPACITY];
extern int32_t gEnemyPlacementCount;

// ---------------------------------------------------------------------------
// Objects

enum {
  CAT_PLAYER = 1,
  CAT_ENEMY = 2,
  CAT_BOSS = 3,
  CAT_EFFECT = 4,
  CAT_DEBRIS = 5,
};

enum {
  STATUS_PARALYSIS = 0,
  STATUS_POISON = 1,
  STATUS_SEAL = 2,
  STATUS_LOWERED = 3,
  STATUS_DURATION = 300,
};

struct GameObject {
  int32_t layer;
  float left;
  float top;
  float right;
  float bottom;
  float posX;
  float posY;
  int32_t category;
  int32_t type;
  int32_t anim;
  int32_t invulnTimer;
  int32_t invulnerable;
  int32_t frame;
  int32_t frameTimer;
  int32_t facing;
  int32_t state;
  int32_t stateTimer;
  int32_t alpha;
  int32_t blendMode;
  int32_t owner;
  int32_t param;
  int32_t param2;
  double angle;
  double scale;
  int32_t brightR;
  int32_t brightG;
  int32_t brightB;
  float velX;
  float velY;
  float gaugeSpeed;
  int32_t hp;
  int32_t lifeFrames;
  float gravity;
  float airborne;
  float floorType;
  float carryVelX;
  int32_t onIce;
  int32_t placement;
  int32_t guard;
  int32_t guardTimer;
  int32_t frozen;
  int32_t freezeExempt;
  int32_t noUpdate;
  int32_t attackPower;
  int32_t removeOwnerOnHit;
  int32_t statusTimer[8];
  int32_t reserved[7];  // room the record keeps; nothing reads it
};
static_assert(sizeof(GameObject) == 248);

enum { OBJECT_CAPACITY = 14096 };
extern GameObject gObjects[OBJECT_CAPACITY];
extern int32_t gObjectCapacity;

extern float gSinTable[360];
extern float gCosTable[360];

// ---------------------------------------------------------------------------
// Loader, boot logo, fonts, colours and asset tables

extern int32_t gFonts[10];
extern int32_t gEdgeFonts[10];
extern uint32_t gColorWhite;
extern uint32_t gColorBlack;
extern uint32_t gColorRed;
extern uint32_t gColorGreen;
extern uint32_t gColorBlue;
extern uint32_t gColorOrange;
extern uint32_t gColorYellow;

extern int32_t gColliderSizes[6][2];
extern int32_t gComboReactCost[5];
extern int32_t gTechniqueReactCost[6];  // entry 5 stays 0: the fifth technique is free
extern int32_t gMaxSyegaLevel;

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
// gSinTable and gCosTable, whole degrees.
void ComputeSinCosTables();
// The collider sizes, and the react costs with the top Syega level.
void SetLoaderConstants();
void SetReactCosts();

// ---------------------------------------------------------------------------
// Update check

void CheckForUpdate();

// ---------------------------------------------------------------------------
// Title state (the boot enters the title at its opening movie)

enum { TITLE_MOVIE = 0 };
extern int32_t gTitleState;

// ---------------------------------------------------------------------------
// Systems of the other folders that the core calls

void UpdateTitleScene();
void StageScene();
void UpdateWorldMapScene();
void UpdateTownScene();
void UpdateEndingScene();
void UpdateTrophyPopup();
// Object pool reset of one slot (core/object_pool.cpp).
void ClearObject(int32_t slot);
void BuildItemCatalog();

// ===========================================================================
// Object engine: pool, small operations, terrain, world tick, camera, drawing

enum { ENTRY_LEFT = 0, ENTRY_RIGHT = 1 };

// One past the highest live slot; every update, move and draw scan stops here.
extern int32_t gLiveBound;
extern int32_t gFreeze;
extern float gFacingSign;

void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred);
void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2);
void ClearAllObjects();
void CountLiveObjects();
// The world tick's last step: every dead slot reset with ClearObject.
void FreeDeadObjects();
void SetFreeze(int32_t on);

float GetFacingSign(int32_t slot);
float DistanceXToPlayer(int32_t slot);
float DistanceYToPlayer(int32_t slot);
int32_t FacePlayer(int32_t slot);
void PlaceBoxX(int32_t anchor, int32_t width, int32_t target, int32_t offsetX);
void PlaceBoxY(int32_t anchor, int32_t height, int32_t target, int32_t offsetY);
int32_t ObjectsOverlap(int32_t a, int32_t b);
void SetAnimation(int32_t slot, int32_t anim);
void SetState(int32_t slot, int32_t state);
void ScaleVelocity(int32_t slot, double factor);
void SetVelocityByAngle(int32_t degrees, float speed, int32_t slot);
int32_t NormalizeDegrees(int32_t degrees, int32_t mirror);
void AimAtPlayer(int32_t slot, float speed);

// The animation record of [category][type][anim][frame]; indices outside the
// table give a record of zeros instead of a read out of bounds.
const AnimFrame& AnimRecord(int32_t category, int32_t type, int32_t anim, int32_t frame);
// The record an object is drawn from: [4][anim][0][frame] for effects,
// [category][type][anim][frame] otherwise.
const AnimFrame& ObjectFrameRecord(const GameObject& o, int32_t frame);

// Terrain
void CollideWithTerrain(int32_t slot);
void ProbeTerrain(int32_t slot, float& dx, float px, float py, float& dy);
int32_t TouchesSolidCollider(int32_t slot);
// Brackets the movement pass, during which the colliders stay as they are.
void BeginTerrainPass();
void EndTerrainPass();

// World tick and camera
extern float gCameraX;
extern float gCameraY;
extern float gPrevCameraX;
extern float gPrevCameraY;
extern int32_t gCameraMinX;
extern int32_t gCameraMaxX;
extern int32_t gCameraMinY;
extern int32_t gCameraMaxY;

void TickWorld();
void MoveObjects();
void FollowCamera(float dx, float dy);
void UpdatePlayerFall();
void SpawnAmbientMotes();
void SpawnFallingSparkles();

// Drawing
struct AfterimagePose {
  float x;
  float y;
  int32_t anim;
  int32_t frame;
  int32_t facing;
  double angle;
};

extern float gZoom;
extern float gZoomCenterX;
extern float gZoomCenterY;
extern int32_t gPlayerGlow;
extern AfterimagePose gAfterimages[16];
extern int32_t gDigits[9];

void DrawObject(float screenX, float screenY, int32_t slot);
void DrawObjectLayer(int32_t layer);
void DrawPlayerAfterimages();
int32_t GetTopDigitIndex(int32_t n);
int32_t GetDigit(int32_t n, int32_t i);
int32_t RadiansToDegrees(double r);
double DegreesToDrawAngle(int32_t d);

// ===========================================================================
// Blocks: loading, hooks, transitions, arenas, backgrounds

enum {
  TRANSITION_MAP = 0,
  TRANSITION_TOWN = 1,
  TRANSITION_BLOCK = 2,
  TRANSITION_ENDING = 4,
};

enum { BLOCK_COUNT = 32, REGION_COUNT = 8 };

extern int32_t gBlock;
extern int32_t gRegion;
extern int32_t gLoadedRegion;
extern int32_t gBlockLoaded;
extern int32_t gEntrySide;
extern int32_t gTransitionKind;
extern int32_t gTargetBlock;
extern int32_t gTargetRegion;
extern int32_t gExitLock;
extern int32_t gShowAreaBanner;
extern int32_t gDarkness;
extern int32_t gShaftView;

void LoadBlock(int32_t side);
void UpdateBlockCamera();
void CheckBlockExits();
void ApplyBlockTransition();
void ClearEnemyPlacements();
// The three block tables of block n, read into the global tables.
void ReadBlockPosCsv(int32_t block);
void ReadBlockColCsv(int32_t block);
void ReadBlockEneCsv(int32_t block);

// The per-block hooks (one table of values behind them).
void EnterBlock(int32_t block, int32_t side);
void SetCameraLimitsBlock(int32_t block);
void CheckExitsBlock(int32_t block);
// Requests a transition: kind, target block and side, target region (-1 =
// keep), music track (-1 = none); sets the exit lock and starts the fade-out.
void RequestBlockExit(int32_t kind, int32_t block, int32_t side, int32_t region, int32_t music);

// One arena: the block, its boss, the story flag set on victory, the backdrop
// set, the treasure put back while the Syega is not owned (kind 0 = none),
// and the divisor of damage that fills the rage gauge.
struct ArenaInfo {
  int32_t block;
  int32_t bossType;
  int32_t storyFlag;
  int32_t backdropSet;
  int32_t treasureKind;
  int32_t treasureSyega;
  int32_t gaugeDivisor;
};
extern const ArenaInfo gArenas[7];
// The arena of a block, or nullptr.
const ArenaInfo* FindArena(int32_t block);
// The arena entry at the end of an arena's enter hook.
void EnterArena(const ArenaInfo& arena);

void DrawStageBackground(int32_t region);
void DrawBlockPieces(int32_t cameraX, int32_t cameraY, int32_t layer);
void DrawColliderDebug();
// The state dump's engine part: block, region, camera, entry side, live bound,
// live counts by category and the player object (a JSON member list).
void DumpEngineState(std::string& json);
// The combat part: live effects by kind, react, combo step, release.
void DumpCombatState(std::string& json);

// ===========================================================================
// Names of the combat, boss and sequence systems that the engine reads or
// calls; each is defined with its system.

#include "combat/kinds.h"  // PS_* and FX_*
enum {
  BOSS_FOREST_DWELLER = 0,
  BOSS_RIVAL = 1,
  BOSS_FAIRY = 2,
  BOSS_ICE_FAIRY = 3,
  BOSS_SKY_DWELLER = 4,
  BOSS_MOUNTAIN_DWELLER = 5,
  BOSS_FINAL = 6,
  BOSS_FINAL_PHASE2 = 7,
};
enum { BOSS_PHASE_NONE = 0, BOSS_PHASE_TALK = 1, BOSS_PHASE_INTRO = 2, BOSS_PHASE_FIGHT = 3 };
enum { TOWN_BOSS_TALK = 2 };

extern int32_t gBossPhase;
extern int32_t gBossSlot;
extern int32_t gRageGauge;
extern int32_t gRageMode;
extern int32_t gFinalBattleStage;
extern int32_t gBossSpecialActive;
extern int32_t gItemUseFrame;
extern int32_t gBuffActive[16];
extern int32_t gGrabSequence;
extern int32_t gBarrageSequence;
extern int32_t gFinisherSequence;
extern int32_t gSwordRelease;
extern int32_t gReact;
extern int32_t gStageFrame;
extern int32_t gPauseOpen;
extern int32_t gHealActive;
extern int32_t gInputLock;
extern int32_t gTownScene;
extern int32_t gTownFrame;

void UpdateEnemy(int32_t type, int32_t slot);
void UpdateBoss(int32_t type, int32_t slot);
void UpdateEffectObject(int32_t kind, int32_t slot);
void UpdatePlayerState();
void DamagePlayer(int32_t damage, int32_t invulnFrames, int32_t nonLethal);
void DefeatEnemy(int32_t slot, int32_t cause);
void PrepareBossArena(int32_t set);

// Items and the town's sub-scene codes, which the stage and the title read.
#include "combat/items.h"
#include "frontend/town.h"
