// The tables read from the content's CSV files at start-up and with each
// block: animations, block animations, Syega rings, ending texts, monster and
// key names, town talk, attack powers, and the block's pieces, colliders and
// enemy placements.
#pragma once

#include <cstdint>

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
// 0 when the file was read, -1 when it could not be opened or read; a file
// whose read failed hands nothing to the steps.
int ReadCsvTable(const char* path, int headerLines, int bufferSize, CsvFieldStep field,
                 CsvCommentStep comment, void* context);

// The animation tables read at start-up: each series' path (by type number),
// its number of types and the object category it fills.
struct AnimeCsvSeries {
  const char* format;
  int32_t count;
  int32_t category;
};
extern const AnimeCsvSeries kAnimeCsvSeries[4];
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

// Messages kept in tables.cpp, so that the CSV reader and the update check
// build in any character set: the ending text's read error, and the notice
// of a newer version.
extern const char kEndingTextReadError[];
extern const char kUpdateNotice[];

// Block records: read by the block loader, emptied by ClearPosTable and
// ClearColTable.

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
// Width and height of a collider by type, set at start-up (SetLoaderConstants).
extern int32_t gColliderSizes[6][2];
extern int32_t gBlockColliderCount;
extern EnemyPlacement gEnemyPlacements[ENEMY_PLACEMENT_CAPACITY];
extern int32_t gEnemyPlacementCount;
