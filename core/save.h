// The save folder and its files: the nine slots (and the tenth, kept for the
// continue), the button configuration, the volume and the trophies' flags.
#pragma once

#include <cstdint>

#include "platform/sys.h"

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

// The longest data folder the save names leave room for: the longest of them,
// an unreadable option file moved aside for the 999th time, still fits in a
// path the system takes.
enum { SAVE_BASE_MAX = SYS_PATH_MAX - int(sizeof "/MOSSGATE_LABS/ORVEL/SaveData/ButtonConfig.dat.unreadable.999") };
static_assert(SAVE_BASE_MAX == 4034);

// Both empty when they cannot be held whole.
extern char gSavePath[SYS_PATH_MAX];
extern char gWorkPath[SYS_PATH_MAX];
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

// One frame more of the slot's play time, when the frame ends in the stage,
// the world map or the town.
void CountPlayFrame();

// The slot in play; gCurrentSlot is kept within 0..9 by its writers.
inline SaveSlot& CurrentSlot() { return gSaveSlots[gCurrentSlot]; }
