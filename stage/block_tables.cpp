// Readers of a block's three tables (pieces, colliders, enemy placements).
// Records past a table's capacity are read and dropped; colliders of an
// unknown type are left out, so no value from a file indexes out of range.
#include <cstdio>
#include <cstdlib>

#include "stage/blocks.h"

namespace {

// Walks the fields of one table: a comment drops the partial record and moves
// on to the next index; the count is the index after the last full record.
struct RecordWalk {
  int32_t index;
  int32_t column;
  int32_t fieldsPerRecord;
  int32_t capacity;
  int32_t complete;  // index after the last complete record
};

// Moves to the next field; true when a record was completed.
bool NextField(RecordWalk& w) {
  w.column += 1;
  if (w.column < w.fieldsPerRecord) return false;
  w.column = 0;
  w.index += 1;
  w.complete = w.index;
  return true;
}

void NextRecordAfterComment(void* context) {
  auto& w = *static_cast<RecordWalk*>(context);
  w.index += 1;
  w.column = 0;
}

int32_t CountWithin(const RecordWalk& w) { return w.complete < w.capacity ? w.complete : w.capacity; }

void BlockPath(char* path, size_t size, const char* suffix, int32_t block) {
  std::snprintf(path, size, "img/script_block/Block%02d%s.csv", block, suffix);
}

void PosField(void* context, const char* text) {
  auto& w = *static_cast<RecordWalk*>(context);
  if (w.index >= 0 && w.index < w.capacity) {
    BlockPiece& p = gBlockPieces[w.index];
    switch (w.column) {
      case 0: p.posX = static_cast<float>(std::atof(text)); break;
      case 1: p.posY = static_cast<float>(std::atof(text)); break;
      case 2: p.anime = static_cast<int32_t>(std::strtol(text, nullptr, 10)); break;
      default: break;
    }
    p.opacity = 255;
  }
  NextField(w);
}

void ColField(void* context, const char* text) {
  auto& w = *static_cast<RecordWalk*>(context);
  if (w.index >= 0 && w.index < w.capacity) {
    BlockCollider& c = gBlockColliders[w.index];
    double v = std::atof(text);
    switch (w.column) {
      case 0: c.left = static_cast<float>(v); break;
      case 1: c.top = static_cast<float>(v); break;
      case 2:
        // Values beyond any type are kept out of the int conversion's range.
        c.type = v > -1.0 && v < 6.0 ? static_cast<int32_t>(v) : -1;
        break;
      default: break;
    }
  }
  NextField(w);
}

void EneField(void* context, const char* text) {
  auto& w = *static_cast<RecordWalk*>(context);
  if (w.index >= 0 && w.index < w.capacity) {
    EnemyPlacement& e = gEnemyPlacements[w.index];
    int32_t v = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    switch (w.column) {
      case 0: e.posX = v; break;
      case 1: e.posY = v; break;
      case 2: e.enemyType = v; break;
      case 5: e.group = v; break;
      case 6: e.respawn = v; break;
      default: break;  // columns 3, 4, 7 and 8 are not used
    }
  }
  NextField(w);
}

}  // namespace

void ReadBlockPosCsv(int32_t block) {
  char path[64];
  BlockPath(path, sizeof path, "Pos", block);
  RecordWalk w{0, 0, 3, BLOCK_PIECE_CAPACITY, 0};
  if (ReadCsvTable(path, 3, 64, PosField, NextRecordAfterComment, &w) != 0) return;
  gBlockPieceCount = CountWithin(w);
}

void ReadBlockColCsv(int32_t block) {
  char path[64];
  BlockPath(path, sizeof path, "Col", block);
  RecordWalk w{0, 0, 3, BLOCK_COLLIDER_CAPACITY, 0};
  if (ReadCsvTable(path, 3, 64, ColField, NextRecordAfterComment, &w) != 0) return;
  int32_t count = CountWithin(w);
  // Right and bottom edges from the type's size; a record of no known type is
  // dropped and the rest keep their order.
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    BlockCollider c = gBlockColliders[i];
    if (c.type < 0 || c.type > 5) continue;
    c.right = c.left + gColliderSizes[c.type][0];
    c.bottom = c.top + gColliderSizes[c.type][1];
    gBlockColliders[kept++] = c;
  }
  gBlockColliderCount = kept;
}

void ReadBlockEneCsv(int32_t block) {
  char path[64];
  BlockPath(path, sizeof path, "Ene", block);
  RecordWalk w{0, 0, 9, ENEMY_PLACEMENT_CAPACITY, 0};
  if (ReadCsvTable(path, 3, 64, EneField, NextRecordAfterComment, &w) != 0) return;
  gEnemyPlacementCount = CountWithin(w);
}
