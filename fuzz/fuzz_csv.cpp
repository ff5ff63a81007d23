// One CSV table reader on arbitrary file bytes, then the limits later code
// relies on: counts within capacity, frame counts within the animation
// tables, collider types known. The reader is chosen at build time
// (-DCSV_READER="anime" and so on, see fuzz/build.sh), so that each has its
// own corpus and its own run.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "fuzz/fake_csv_file.h"
#include "stage/blocks.h"

#ifndef CSV_READER
#error "CSV_READER names the reader to fuzz"
#endif

namespace {

constexpr int32_t kCategory = CAT_ENEMY;
constexpr int32_t kType = 7;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken limit: %s\n", what);
  std::abort();
}

void CheckFrameCount(int32_t count) { Require(count >= 0 && count <= ANIM_FRAMES, "frame count"); }

void Anime() {
  std::memset(gAnimFrames[kCategory][kType], 0, sizeof gAnimFrames[kCategory][kType]);
  ReadAnimeCsv(kCategory, kType, "img/enemy/Enemy07Anime.csv");
  for (const auto& anim : gAnimFrames[kCategory][kType]) CheckFrameCount(anim[0].frameCount);
}

void Ring() { ReadRingCsv(); }

void BlockAnime() {
  std::memset(gBlockAnimes, 0, sizeof gBlockAnimes);
  ReadBlockAnimeCsv();
  for (const auto& anim : gBlockAnimes) CheckFrameCount(anim[0].frameCount);
}

void Ending() {
  ReadEndingTextCsv();
  for (const auto& difficulty : gEndingText)
    for (const auto& page : difficulty)
      for (const auto& line : page) Require(std::memchr(line, '\0', sizeof line) != nullptr, "line end");
}

// The table clears and reads in the order a block load runs them.
void Pos() {
  ClearPosTable();
  gBlockPieceCount = 0;
  ReadBlockPosCsv(3);
  Require(gBlockPieceCount >= 0 && gBlockPieceCount <= BLOCK_PIECE_CAPACITY, "piece count");
}

void Col() {
  ClearColTable();
  gBlockColliderCount = 0;
  ReadBlockColCsv(3);
  Require(gBlockColliderCount >= 0 && gBlockColliderCount <= BLOCK_COLLIDER_CAPACITY, "collider count");
  for (int32_t i = 0; i < gBlockColliderCount; ++i) {
    Require(gBlockColliders[i].type >= 0 && gBlockColliders[i].type <= 5, "collider type");
  }
}

void Ene() {
  std::memset(gEnemyPlacements, 0, sizeof gEnemyPlacements);  // as the block load clears them
  gEnemyPlacementCount = 0;
  ReadBlockEneCsv(3);
  Require(gEnemyPlacementCount >= 0 && gEnemyPlacementCount <= ENEMY_PLACEMENT_CAPACITY, "placement count");
}

struct Reader {
  const char* name;
  void (*run)();
};

const Reader kReaders[] = {
    {"anime", Anime}, {"ring", Ring}, {"block_anime", BlockAnime}, {"ending", Ending},
    {"pos", Pos},     {"col", Col},   {"ene", Ene},
};

void (*FindReader())() {
  for (const Reader& r : kReaders) {
    if (std::strcmp(r.name, CSV_READER) == 0) return r.run;
  }
  std::fprintf(stderr, "no reader named %s\n", CSV_READER);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static void (*const run)() = FindReader();
  static const int32_t kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  std::memcpy(gColliderSizes, kSizes, sizeof kSizes);
  FakeSetCsvFile(data, size);
  run();
  Require(FakeOpenCsvFiles() == 0, "file left open");
  return 0;
}
