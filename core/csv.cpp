// The one reading rule of every CSV file, the four tables read at start-up,
// and the block records that the block's tables are read into. No message
// texts here: they live in tables.cpp, so that this file builds in any
// character set.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/game.h"

AnimFrame gAnimFrames[ANIM_CATEGORIES][ANIM_TYPES][ANIM_PER_TYPE][ANIM_FRAMES];
BlockAnimeFrame gBlockAnimes[256][16];
int32_t gRingTable[RING_ROWS][RING_LEVELS];
char gEndingText[4][16][16][256];

// The block records, which the block's tables are read into.
BlockPiece gBlockPieces[BLOCK_PIECE_CAPACITY];
int32_t gBlockPieceCount;
BlockCollider gBlockColliders[BLOCK_COLLIDER_CAPACITY];
int32_t gColliderSizes[6][2];
int32_t gBlockColliderCount;
EnemyPlacement gEnemyPlacements[ENEMY_PLACEMENT_CAPACITY];
int32_t gEnemyPlacementCount;

namespace {

constexpr int kEndOfFile = 0xFF;
constexpr int kMaxFieldBuffer = 256;

int32_t ToInt(const char* field) { return static_cast<int32_t>(std::strtol(field, nullptr, 10)); }

}  // namespace

int ReadCsvTable(const char* path, int headerLines, int bufferSize, CsvFieldStep field,
                 CsvCommentStep comment, void* context) {
  if (bufferSize < 1) bufferSize = 1;
  if (bufferSize > kMaxFieldBuffer) bufferSize = kMaxFieldBuffer;
  int file = FileOpen(path);
  if (file == 0) return -1;

  // The bytes up to the end value are taken in whole before any field is
  // handed on: a file whose read fails midway is used as a missing one, with
  // nothing of it in the table.
  std::vector<unsigned char> bytes;
  for (int c = FileReadByte(file); c != kEndOfFile; c = FileReadByte(file)) {
    bytes.push_back(static_cast<unsigned char>(c));
  }
  bool failed = FileReadError(file) != 0;
  FileClose(file);
  if (failed) return -1;
  size_t at = 0;
  auto next = [&] { return at < bytes.size() ? int(bytes[at++]) : kEndOfFile; };

  // Header lines; a file that ends inside them holds no records.
  for (int newlines = 0; newlines < headerLines;) {
    int c = next();
    if (c == kEndOfFile) return 0;
    if (c == '\n') ++newlines;
  }

  char buffer[kMaxFieldBuffer + 1];
  int length = 0;
  for (;;) {
    int c = next();
    if (c == kEndOfFile) break;  // an unfinished field is lost
    if (c == '/') {
      // A comment runs to the end of its line and drops the partial field.
      do {
        c = next();
      } while (c != '\n' && c != kEndOfFile);
      length = 0;
      if (comment) comment(context);
      if (c == kEndOfFile) break;
      continue;
    }
    if (c == ',' || c == '\n') {
      buffer[length] = '\0';
      if (field) field(context, buffer);
      length = 0;
      continue;
    }
    buffer[length++] = static_cast<char>(c);
    if (length == bufferSize) {
      // A full buffer ends the field; the next byte starts the next one.
      buffer[length] = '\0';
      if (field) field(context, buffer);
      length = 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Animation tables: two header lines, 18 fields a frame, '/' between
// animations.

namespace {

struct AnimeReader {
  int32_t category;
  int32_t type;
  int32_t anim;
  int32_t frame;
  int32_t column;
};

// Hit and guard points are multiplied by up to 5 by difficulty and added to
// in steps; within this bound none of that overflows.
int32_t BoundHpOrGuard(int32_t v) {
  constexpr int32_t kMax = 100000000;
  return v < -kMax ? -kMax : v > kMax ? kMax : v;
}

// Frames beyond the table's 32 animations or 16 frames are read and dropped.
AnimFrame* AnimeFrameAt(const AnimeReader& r, int32_t frame) {
  if (r.anim < 0 || r.anim >= ANIM_PER_TYPE || frame < 0 || frame >= ANIM_FRAMES) return nullptr;
  return &gAnimFrames[r.category][r.type][r.anim][frame];
}

void AnimeField(void* context, const char* text) {
  auto& r = *static_cast<AnimeReader*>(context);
  if (AnimFrame* f = AnimeFrameAt(r, r.frame)) {
    int32_t v = ToInt(text);
    switch (r.column) {
      case 0: f->layer = v; break;
      case 1: f->duration = v; break;
      case 2: f->offsetX = v; break;
      case 3: f->offsetY = v; break;
      case 4: f->boxWidth = v; break;
      case 5: f->boxHeight = v; break;
      case 8: f->baseHp = BoundHpOrGuard(v); break;
      case 12: f->terrain = v; break;
      case 13: f->guardPoints = BoundHpOrGuard(v); break;
      case 14: f->guardDelay = v; break;
      default: break;
    }
  }
  r.column += 1;
  if (r.column == 18) {
    r.column = 0;
    if (AnimFrame* first = AnimeFrameAt(r, 0); first != nullptr && r.frame < ANIM_FRAMES) {
      first->frameCount += 1;
    }
    r.frame += 1;
  }
}

void AnimeComment(void* context) {
  auto& r = *static_cast<AnimeReader*>(context);
  r.anim += 1;
  r.frame = 0;
  if (AnimFrame* first = AnimeFrameAt(r, 0)) first->frameCount = 0;
}

}  // namespace

void ReadAnimeCsv(int32_t category, int32_t type, const char* path) {
  if (category < 0 || category >= ANIM_CATEGORIES || type < 0 || type >= ANIM_TYPES) return;
  AnimeReader r{category, type, 0, 0, 0};
  gAnimFrames[category][type][0][0].frameCount = 0;
  ReadCsvTable(path, 2, 64, AnimeField, AnimeComment, &r);
}

const AnimeCsvSeries kAnimeCsvSeries[4] = {
    {"img/effect/Effect%02dAnime.csv", 256, CAT_EFFECT},
    {"img/player/Player%02dAnime.csv", 4, CAT_PLAYER},
    {"img/boss/boss%02dAnime.csv", 8, CAT_BOSS},
    {"img/enemy/Enemy%02dAnime.csv", 64, CAT_ENEMY},
};

void ReadAllAnimeCsv() {
  char path[64];
  for (const AnimeCsvSeries& series : kAnimeCsvSeries) {
    for (int32_t i = 0; i < series.count; ++i) {
      std::snprintf(path, sizeof path, series.format, i);
      ReadAnimeCsv(series.category, i, path);
    }
  }
  DrawLoadingStep();
}

// ---------------------------------------------------------------------------
// The Syega experience table: eight columns a row, '/' restarts the rows.

namespace {

struct RingReader {
  int32_t row;
  int32_t column;
};

void RingField(void* context, const char* text) {
  auto& r = *static_cast<RingReader*>(context);
  if (r.row >= 0 && r.row < RING_LEVELS) {
    gRingTable[r.column + 1][r.row] = ToInt(text);
    gRingTable[0][r.row] = 0;
  }
  r.column += 1;
  if (r.column == 8) {
    r.column = 0;
    r.row += 1;
  }
}

void RingComment(void* context) { static_cast<RingReader*>(context)->row = 0; }

}  // namespace

void ReadRingCsv() {
  RingReader r{0, 0};
  if (ReadCsvTable("img/Ring/ring.csv", 0, 64, RingField, RingComment, &r) != 0) {
    GfxDebugPrintf("Ring read error\n");
  }
}

// ---------------------------------------------------------------------------
// Block decoration animations: two header lines, five fields a frame.

namespace {

struct BlockAnimeReader {
  int32_t anim;
  int32_t frame;
  int32_t column;
};

bool InBlockAnimes(int32_t anim, int32_t frame) {
  return anim >= 0 && anim < 256 && frame >= 0 && frame < 16;
}

void BlockAnimeField(void* context, const char* text) {
  auto& r = *static_cast<BlockAnimeReader*>(context);
  if (InBlockAnimes(r.anim, r.frame)) {
    BlockAnimeFrame& f = gBlockAnimes[r.anim][r.frame];
    int32_t v = ToInt(text);
    switch (r.column) {
      case 1: f.duration = v; break;
      case 2: f.offsetX = v; break;
      case 3: f.offsetY = v; break;
      case 4: f.layer = v; break;
      default: break;
    }
  }
  r.column += 1;
  if (r.column == 5) {
    r.column = 0;
    if (InBlockAnimes(r.anim, r.frame)) gBlockAnimes[r.anim][0].frameCount += 1;
    r.frame += 1;
  }
}

void BlockAnimeComment(void* context) {
  auto& r = *static_cast<BlockAnimeReader*>(context);
  r.anim += 1;
  r.frame = 0;
}

}  // namespace

void ReadBlockAnimeCsv() {
  BlockAnimeReader r{0, 0, 0};
  if (ReadCsvTable("img/block/BlockAnime.csv", 2, 64, BlockAnimeField, BlockAnimeComment, &r) != 0) {
    GfxDebugPrintf("Block Anime read error\n");
  }
}

// ---------------------------------------------------------------------------
// The ending text: difficulty, page, text, one unused column; '/' starts a
// page's lines again at 0.

namespace {

struct EndingReader {
  int32_t difficulty;
  int32_t page;
  int32_t line;
  int32_t column;
};

void EndingField(void* context, const char* text) {
  auto& r = *static_cast<EndingReader*>(context);
  switch (r.column) {
    case 0: r.difficulty = ToInt(text); break;
    case 1: r.page = ToInt(text); break;
    case 2:
      // Lines outside the table's 4 difficulties, 16 pages and 16 lines are dropped.
      if (r.difficulty >= 0 && r.difficulty < 4 && r.page >= 0 && r.page < 16 && r.line >= 0 &&
          r.line < 16) {
        char* out = gEndingText[r.difficulty][r.page][r.line];
        std::snprintf(out, sizeof gEndingText[0][0][0], "%s", text);
      }
      break;
    default: break;
  }
  r.column += 1;
  if (r.column == 4) {
    r.column = 0;
    r.line += 1;
  }
}

void EndingComment(void* context) { static_cast<EndingReader*>(context)->line = 0; }

}  // namespace

void ReadEndingTextCsv() {
  EndingReader r{0, 0, 0, 0};
  if (ReadCsvTable("img/ed/EndingText.csv", 1, 128, EndingField, EndingComment, &r) != 0) {
    GfxDebugPrintf("%s", kEndingTextReadError);
  }
}

// ---------------------------------------------------------------------------
// Emptying the block tables before a block is read.

void ClearPosTable() {
  for (int32_t i = 0; i <= gBlockPieceCount && i < BLOCK_PIECE_CAPACITY; ++i) {
    BlockPiece& p = gBlockPieces[i];
    p.posX = 0.0f;
    p.posY = 0.0f;
    p.opacity = 255;
    p.animTimer = 0;
    p.animFrame = 0;
  }
}

void ClearColTable() {
  for (int32_t i = 0; i <= gBlockColliderCount && i < BLOCK_COLLIDER_CAPACITY; ++i) {
    gBlockColliders[i] = BlockCollider{};
  }
}
