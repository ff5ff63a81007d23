// The rules of the content checker. Tables are re-read with the game's
// reading rule; each rule sits beside the reader it protects.
#include "tools/contentgen/checks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "tools/contentgen/backdrops.h"
#include "tools/contentgen/block_layouts.h"
#include <cstring>
#include <functional>

#include "core/game.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/files.h"

namespace content {

namespace {

// ---- The game's reading rule ---------------------------------------------

struct CsvSteps {
  // Called with each field's text as the game's reader hands it over. The checks count columns
  // here to find where records end.
  std::function<void(const char*)> field;
  // Called at each comment line. The checks use it to start a new animation count or to drop a
  // partial record.
  std::function<void()> comment;
};

// Reads a file with the game's ReadCsvTable (paths relative to the content
// folder, the working folder); false when it cannot be opened.
bool ReadWithGameRule(const std::string& path, int headerLines, int bufferSize, CsvSteps steps) {
  // The captureless lambdas convert to plain function pointers. The context pointer is the
  // by-value `steps`, which lives until the call returns, and each lambda casts it back to forward
  // to the std::function. A return of 0 means success.
  return ReadCsvTable(
             path.c_str(), headerLines, bufferSize, [](void* c, const char* f) { static_cast<CsvSteps*>(c)->field(f); },
             [](void* c) { static_cast<CsvSteps*>(c)->comment(); }, &steps) == 0;
}

// ---- Shared byte rules -------------------------------------------------

// '/' starts a comment wherever it stands. Past the header lines it may only
// open a line (`slashLines`), or not appear at all; the last line needs its
// newline; 0xFF reads as the end of the file; a field must fit the buffer.
void CheckBytes(const std::string& name, const std::vector<uint8_t>& bytes, int headerLines, int bufferSize, bool slashLines,
                CheckReport* report) {
  // An empty file fails here too. The byte rules run on the raw bytes, so they also catch data the
  // game's reader would drop without a word.
  if (bytes.empty() || bytes.back() != '\n') report->Fail(name + ": the last line has no newline and would be lost");
  size_t at = 0;
  // Skips the header lines by counting newlines. `at` ends just past the last header newline: two
  // header lines of one letter each leave it at index 4.
  for (int skipped = 0; skipped < headerLines && at < bytes.size(); ++at)
    if (bytes[at] == '\n') ++skipped;
  bool lineStart = true;
  int line = headerLines + 1;
  size_t fieldLength = 0;
  for (; at < bytes.size(); ++at) {
    uint8_t b = bytes[at];
    // Only the first 0xFF is reported, since nothing after it would be read.
    if (b == 0xFF) {
      report->Fail(name + ": byte 0xFF ends the reading early (line " + std::to_string(line) + ")");
      return;
    }
    // The inner loop stops on the newline and the for step then skips it, so this line is counted
    // here and not in the newline branch below.
    if (b == '/') {
      if (!slashLines || !lineStart)
        report->Fail(name + ": '/' on line " + std::to_string(line) + " would be read as a comment");
      while (at < bytes.size() && bytes[at] != '\n') ++at;
      ++line;
      lineStart = true;
      fieldLength = 0;
      continue;
    }
    // Commas and newlines both end a field, but only a newline opens a line. A '/' right after a
    // comma therefore still counts as mid-line.
    if (b == '\n' || b == ',') {
      if (b == '\n') {
        ++line;
        lineStart = true;
      }
      fieldLength = 0;
      continue;
    }
    lineStart = false;
    // A field of bufferSize characters or more fails: with 64, 63 characters pass and 64 fail. The
    // count then restarts, so a 130-character field is reported twice.
    if (++fieldLength >= static_cast<size_t>(bufferSize)) {
      report->Fail(name + ": a field on line " + std::to_string(line) + " fills the reader's buffer");
      fieldLength = 0;
    }
  }
}

// Reads root/path. On failure the report names the path alone, and the caller gets false.
bool Load(const std::string& root, const std::string& path, std::vector<uint8_t>* bytes, CheckReport* report) {
  if (ReadFileBytes(root + "/" + path, bytes)) return true;
  report->Fail(path + ": missing");
  return false;
}

// ---- Animation tables ---------------------------------------------------

struct Frame {
  // The AnimFrame values the checks use, copied out of the game's table.
  int layer = 0, duration = 0, offsetX = 0, offsetY = 0, boxW = 0, boxH = 0, baseHp = 0, terrain = 0;
};
struct AnimeTable {
  // False when the file could not be read, in which case anims is empty.
  bool present = false;
  std::vector<std::vector<Frame>> anims;
};

// Makes three passes over one file: the byte rules, a count of records per animation with the
// game's reading rule, and the game's own ReadAnimeCsv, whose stored values are copied into the
// returned table. The byte pass opens root/path, but the counting and copy passes open path from
// the working folder, so root must name that folder, as the checker's "." does.
AnimeTable ReadAnime(const std::string& root, const std::string& path, int category, int type, CheckReport* report, bool required) {
  AnimeTable table;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(root + "/" + path, &bytes)) {
    if (required) report->Fail(path + ": missing");
    return table;
  }
  table.present = true;
  CheckBytes(path, bytes, 2, 64, true, report);
  // Records per animation as the rule counts them, so a file beyond the
  // table's limits is seen (the game's reader drops what does not fit).
  std::vector<int> frames(1, 0);
  int column = 0;
  ReadWithGameRule(path, 2, 64,
                   {[&](const char*) {
                      if (++column == 18) {
                        column = 0;
                        ++frames.back();
                      }
                    },
                    [&]() { frames.push_back(0); }});
  if (frames.size() > ANIM_PER_TYPE) report->Fail(path + ": " + std::to_string(frames.size()) + " animations, at most 32 fit");
  for (size_t a = 0; a < frames.size(); ++a)
    if (frames[a] > ANIM_FRAMES)
      report->Fail(path + ": animation " + std::to_string(a) + " has " + std::to_string(frames[a]) + " frames, at most 16 fit");
  // The values as the game's reader stores them.
  std::memset(gAnimFrames[category][type], 0, sizeof gAnimFrames[category][type]);
  // The slot was zeroed just above, so no counts or values from another file can remain in it. The
  // game's reader fills it from this file only.
  ReadAnimeCsv(category, type, path.c_str());
  // The number of animations comes from the counting pass, up to ANIM_PER_TYPE. Each animation's
  // frame count comes from its first frame's frameCount, capped at ANIM_FRAMES.
  for (int a = 0; a < ANIM_PER_TYPE && a < static_cast<int>(frames.size()); ++a) {
    table.anims.emplace_back();
    for (int f = 0; f < gAnimFrames[category][type][a][0].frameCount && f < ANIM_FRAMES; ++f) {
      const AnimFrame& g = gAnimFrames[category][type][a][f];
      table.anims.back().push_back({g.layer, g.duration, g.offsetX, g.offsetY, g.boxWidth, g.boxHeight, g.baseHp, g.terrain});
    }
  }
  return table;
}

// Returns 0 for an animation past the table, so callers test FrameCount before they read
// anims[a][0].
int FrameCount(const AnimeTable& t, int anim) {
  return anim < static_cast<int>(t.anims.size()) ? static_cast<int>(t.anims[anim].size()) : 0;
}

// Reports a missing file under its path relative to root.
void RequireFile(const std::string& root, const std::string& path, CheckReport* report) {
  if (!FileExists(root + "/" + path)) report->Fail(path + ": missing");
}

// Slots are indexed by type or graphics number: 64 enemies, 8 bosses and 256 effects.
// CheckAnimeTables fills the tables and CheckBlockAnime fills blockAnimeFrames; CheckBlocks reads
// both, so it must run after them.
struct Tables {
  AnimeTable player;
  std::vector<AnimeTable> enemies = std::vector<AnimeTable>(64);
  std::vector<AnimeTable> bosses = std::vector<AnimeTable>(8);
  std::vector<AnimeTable> effects = std::vector<AnimeTable>(256);
  std::vector<int> blockAnimeFrames;
};

// Reads every animation table into `t`, requires a picture for each frame the tables name, and
// checks the counts and values the game relies on.
void CheckAnimeTables(const std::string& root, Tables* t, CheckReport* report) {
  t->player = ReadAnime(root, "img/player/Player00Anime.csv", CAT_PLAYER, 0, report, true);
  // FrameCount is tested first, so anims[0][0] is only read when the first animation has a frame.
  if (FrameCount(t->player, 0) == 0 || t->player.anims[0][0].boxW <= 0 || t->player.anims[0][0].boxH <= 0)
    report->Fail("img/player/Player00Anime.csv: the heroine has no box");
  for (int a = 0; a < kPlayerAnimCount; ++a)
    if (FrameCount(t->player, a) == 0) report->Fail("img/player/Player00Anime.csv: animation " + std::to_string(a) + " is empty");
  if (FrameCount(t->player, 4) < 4) report->Fail("img/player/Player00Anime.csv: the walk (animation 4) needs 4 frames for the loading screen");
  // Pictures are required for every animation the table holds, not only for the first
  // kPlayerAnimCount.
  for (int a = 0; a < static_cast<int>(t->player.anims.size()); ++a)
    for (int f = 0; f < FrameCount(t->player, a); ++f) RequireFile(root, Format("img/player/player%02d_%02d_%02d.png", 0, a, f), report);

  for (int type = 0; type < 8; ++type) {
    std::string path = Format("img/boss/boss%02dAnime.csv", type);
    AnimeTable& b = t->bosses[type] = ReadAnime(root, path, CAT_BOSS, type, report, true);
    if (!b.present) continue;
    // A missing first frame fails with the same message, because FrameCount 0 cuts the test short
    // before baseHp is read.
    if (FrameCount(b, 0) == 0 || b.anims[0][0].baseHp < 100) report->Fail(path + ": baseHp below 100");
    for (int a = 0; a < kBossAnimCount; ++a)
      if (FrameCount(b, a) == 0) report->Fail(path + ": animation " + std::to_string(a) + " is empty");
    for (int a = 0; a < static_cast<int>(b.anims.size()); ++a) {
      // The first frame of each non-empty animation must have terrain 1. Pictures are required
      // only for animations below 16.
      if (FrameCount(b, a) > 0 && b.anims[a][0].terrain != 1) report->Fail(path + ": animation " + std::to_string(a) + " has terrain 0");
      for (int f = 0; f < FrameCount(b, a) && a < 16; ++f) RequireFile(root, Format("img/boss/boss%02d_%02d_%02d.png", type, a, f), report);
    }
  }
  for (int type = 0; type < 64; ++type) {
    // Tables 0..43 are required. Types 44..63 are read and checked only when their file is
    // present.
    AnimeTable& e = t->enemies[type] = ReadAnime(root, Format("img/enemy/Enemy%02dAnime.csv", type), CAT_ENEMY, type, report, type < kEnemyTypeCount);
    for (int a = 0; a < static_cast<int>(e.anims.size()) && a < 16; ++a)
      for (int f = 0; f < FrameCount(e, a); ++f) RequireFile(root, Format("img/enemy/Enemy%02d_%02d_%02d.png", type, a, f), report);
  }
  // Effect graphics the behaviours name, and the frames some of them wait for.
  static const std::map<int, int> kMinFrames = {{56, 6}, {57, 7}, {67, 6}};
  for (int g = 0; g < 256; ++g) {
    std::string path = Format("img/effect/Effect%02dAnime.csv", g);
    // Graphics below 145 must exist. Graphics 145..255 are checked only when present.
    AnimeTable& fx = t->effects[g] = ReadAnime(root, path, CAT_EFFECT, g, report, g < 145);
    if (!fx.present) continue;
    // For effects only animation 0 counts.
    int frames = FrameCount(fx, 0);
    if (frames == 0) report->Fail(path + ": graphics " + std::to_string(g) + " has no frame");
    auto need = kMinFrames.find(g);
    if (need != kMinFrames.end() && frames < need->second)
      report->Fail(path + ": graphics " + std::to_string(g) + " needs " + std::to_string(need->second) + " frames");
    if (frames < EffectMinFrames(g))
      report->Fail(path + ": graphics " + std::to_string(g) + " needs " + std::to_string(EffectMinFrames(g)) + " frames");
    for (int f = 0; f < frames; ++f)
      RequireFile(root, Format("img/effect/effect%02d_%02d.png", g, f), report);
  }
  // Four debris pictures for each of the 44 types, 176 files in all.
  for (int type = 0; type < kEnemyTypeCount; ++type)
    for (int piece = 0; piece < kDebrisPieces; ++piece)
      RequireFile(root, Format("img/edead/%02d_%02d.png", type, piece), report);
  // What monsters and bosses launch lives only while its hit points last.
  for (int type : {10, 17, 18, 19, 21, 23, 29, 30, 31, 32, 33, 41, 42})
    if (FrameCount(t->enemies[type], 0) == 0 || t->enemies[type].anims[0][0].baseHp <= 0)
      report->Fail(Format("img/enemy/Enemy%02dAnime.csv", type) + ": a launched type with baseHp 0 would never live");
}

// ---- Ring, block animation and ending tables ------------------------------

void CheckRing(const std::string& root, CheckReport* report) {
  // The ring table has no header lines and eight fields a row.
  const std::string path = "img/Ring/ring.csv";
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(root + "/" + path, &bytes)) {
    report->Fail(path + ": missing (\"Ring read error\")");
    return;
  }
  CheckBytes(path, bytes, 0, 64, true, report);
  // `rows` keeps the highest row count seen, because a comment line sends `row` back to 0.
  int column = 0, rows = 0, row = 0;
  bool dataSeen = false;
  ReadWithGameRule(path, 0, 64,
                   {[&](const char*) {
                      dataSeen = true;
                      if (++column == 8) {
                        column = 0;
                        rows = std::max(rows, ++row);
                      }
                    },
                    [&]() {
                      if (dataSeen) report->Fail(path + ": a '/' heading after the data sends the rows back to 0");
                      row = 0;
                    }});
  // More rows than RING_LEVELS fail, and fewer than 79 rows fail.
  if (rows > RING_LEVELS) report->Fail(path + ": " + std::to_string(rows) + " rows, at most 128 fit");
  if (rows < 79) report->Fail(path + ": " + std::to_string(rows) + " rows, the 79 levels need 79");
  std::memset(gRingTable, 0, sizeof gRingTable);
  ReadRingCsv();
  // Only the rows the file gave are compared. For each Syega index from 1 (index 0 is not
  // checked), the values must strictly rise: 10, 20, 20 fails at level 2. Each index gets at most
  // one report.
  int checked = std::min(rows, static_cast<int>(RING_LEVELS));
  for (int s = 1; s < RING_ROWS; ++s)
    for (int r = 1; r < checked; ++r)
      if (gRingTable[s][r] <= gRingTable[s][r - 1]) {
        report->Fail(path + ": Syega " + std::to_string(s) + " does not rise at level " + std::to_string(r));
        break;
      }
}

// Block animations have five fields a frame and are counted as in ReadAnime. The game's reader
// then fills gBlockAnimes, and each animation's frame count is kept for CheckBlocks.
void CheckBlockAnime(const std::string& root, Tables* t, CheckReport* report) {
  const std::string path = "img/block/BlockAnime.csv";
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(root + "/" + path, &bytes)) {
    report->Fail(path + ": missing (\"Block Anime read error\")");
    return;
  }
  CheckBytes(path, bytes, 2, 64, true, report);
  std::vector<int> counted(1, 0);
  int column = 0;
  ReadWithGameRule(path, 2, 64,
                   {[&](const char*) {
                      if (++column == 5) {
                        column = 0;
                        ++counted.back();
                      }
                    },
                    [&]() { counted.push_back(0); }});
  if (counted.size() > 256) report->Fail(path + ": more than 256 animations");
  for (size_t a = 0; a < counted.size(); ++a)
    if (counted[a] > 16) report->Fail(path + ": animation " + std::to_string(a) + " has more than 16 frames");
  std::memset(gBlockAnimes, 0, sizeof gBlockAnimes);
  ReadBlockAnimeCsv();
  t->blockAnimeFrames.assign(256, 0);
  for (int a = 0; a < 256; ++a) {
    // All 256 counts are stored, with 0 for unused animations, so CheckBlocks can look up any
    // number a piece names.
    t->blockAnimeFrames[a] = gBlockAnimes[a][0].frameCount;
    for (int f = 0; f < gBlockAnimes[a][0].frameCount && f < 16; ++f)
      RequireFile(root, Format("img/block/Block%02d_%02d.png", a, f), report);
  }
}

// The ending text has one header line, 128-byte fields and four fields a record.
void CheckEndingText(const std::string& root, CheckReport* report) {
  const std::string path = "img/ed/EndingText.csv";
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(root + "/" + path, &bytes)) {
    report->Fail(path + ": missing (the \"206\" install error)");
    return;
  }
  CheckBytes(path, bytes, 1, 128, true, report);
  // d and p are set from columns 0 and 1 and tested at column 2, so each test sees its own
  // record's difficulty and page. strtol turns a field that is not a number into 0.
  int column = 0, line = 0;
  long d = 0, p = 0;
  ReadWithGameRule(path, 1, 128,
                   {[&](const char* field) {
                      if (column == 0) d = std::strtol(field, nullptr, 10);
                      if (column == 1) p = std::strtol(field, nullptr, 10);
                      // Fails on a difficulty outside 0..3, on a page outside 0..15, or on a 17th
                      // record since the last comment line.
                      if (column == 2 && (d < 0 || d > 3 || p < 0 || p > 15 || line > 15))
                        report->Fail(path + ": difficulty " + std::to_string(d) + " page " + std::to_string(p) + " line " +
                                     std::to_string(line) + " lies outside the table");
                      if (++column == 4) {
                        column = 0;
                        ++line;
                      }
                    },
                    [&]() { line = 0; }});
  std::memset(gEndingText, 0, sizeof gEndingText);
  ReadEndingTextCsv();
  // After the game's reader runs, the first character of each difficulty's entry [k][0][0] must be
  // neither '\0' nor '0'.
  for (int k = 0; k < 4; ++k)
    if (gEndingText[k][0][0][0] == '\0' || gEndingText[k][0][0][0] == '0')
      report->Fail(path + ": difficulty " + std::to_string(k) + " has no first page");
}

// ---- Numbered series ------------------------------------------------------

// Every listed file exists, and no series the loader walks has a file past a
// missing number (the loader would stop at the gap).
void CheckSeries(const std::string& root, CheckReport* report) {
  // First pass: requires every file each entry names and groups the entries' outer ranges by
  // pattern.
  std::map<std::string, std::vector<std::pair<int, int>>> ranges;  // pattern -> [first, end) of outer numbers
  for (const ImageSeries& s : ImageSeriesList()) {
    ranges[s.pattern].push_back({s.first, s.first + s.count});
    for (int i = s.first; i < s.first + s.count; ++i) {
      if (s.count2 == 0) {
        RequireFile(root, Format(s.pattern, i), report);
        continue;
      }
      for (int j = 0; j < s.count2; ++j) RequireFile(root, Format(s.pattern, i, j), report);
    }
  }
  // Second pass, per pattern: walks up from the smallest first number while files exist, probing
  // inner number 0 for two-number patterns, then reports the first file found above the gap. With
  // CampanyLogo 01..13 present and a stray 15, the report says 14 is missing, so the loader stops
  // before 15.
  for (const auto& [pattern, list] : ranges) {
    // A pattern counts as two-number only when it contains %02d_%02d, so text/%02d_0.png stays a
    // one-number pattern.
    bool twoNumbers = std::string(pattern).find("%02d_%02d") != std::string::npos;
    int first = list.front().first;
    for (auto& r : list) first = std::min(first, r.first);
    auto exists = [&](int i) {
      return twoNumbers ? FileExists(root + "/" + Format(pattern.c_str(), i, 0)) : FileExists(root + "/" + Format(pattern.c_str(), i));
    };
    int gap = first;
    while (gap < 256 && exists(gap)) ++gap;
    // Only one gap per pattern is reported, and numbers from 256 up are never probed.
    for (int i = gap + 1; i < 256; ++i)
      if (exists(i)) {
        report->Fail((twoNumbers ? Format(pattern.c_str(), gap, 0) : Format(pattern.c_str(), gap)) + ": missing, so the loader stops before " +
                     (twoNumbers ? Format(pattern.c_str(), i, 0) : Format(pattern.c_str(), i)));
        break;
      }
  }
  // Requires the backgrounds of regions 0..7, using the counts from RegionBackgroundCount.
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < RegionBackgroundCount(r); ++i) RequireFile(root, Format("img/bg/bg%02d_%02d.png", r, i), report);
  for (int n = 0; n < kSeCount; ++n) RequireFile(root, Format("img/se/se%02d.mp3", n), report);
  // For sound effects above the required 40, a file whose predecessor is missing reports that
  // predecessor: with se42 present and se41 missing, se41 is reported.
  for (int n = kSeCount; n < 64; ++n)
    if (FileExists(root + Format("/img/se/se%02d.mp3", n)) && !FileExists(root + Format("/img/se/se%02d.mp3", n - 1)))
      report->Fail(Format("img/se/se%02d.mp3", n - 1) + ": missing, so the loader stops before it");
  for (int n = 0; n < kBgmCount; ++n) RequireFile(root, Format("img/bgm/%02d.mp3", n), report);
  // Single files the game opens by fixed name.
  for (const char* path : {"img/title/CPLG/Sound.mp3", "img/title/CPLG/sound2.mp3", "img/se/00.mp3", "img/movie/00.wmv"})
    RequireFile(root, path, report);
}

// ---- Blocks ---------------------------------------------------------------

struct Placement {
  // The first three fields of an Ene.csv record.
  int x, y, type;
};
struct Block {
  std::vector<ColliderBox> colliders;
  std::vector<Placement> placements;
  std::vector<int> pieceAnimes;
};

// The block files drop a record at every '/' line, so none may stand past the
// three header lines.
std::vector<std::vector<std::string>> ReadBlockFile(const std::string& root, const std::string& path, int fields, size_t capacity,
                                                    CheckReport* report) {
  // Groups fields into records of `fields` each, and a comment drops any partial record. The byte
  // rules run with slashLines false, so any '/' past the three header lines fails.
  std::vector<std::vector<std::string>> records;
  std::vector<uint8_t> bytes;
  if (!Load(root, path, &bytes, report)) return records;
  CheckBytes(path, bytes, 3, 64, false, report);
  std::vector<std::string> current;
  ReadWithGameRule(path, 3, 64,
                   {[&](const char* field) {
                      current.push_back(field);
                      if (static_cast<int>(current.size()) == fields) {
                        records.push_back(current);
                        current.clear();
                      }
                    },
                    [&]() { current.clear(); }});
  if (records.size() > capacity)
    report->Fail(path + ": " + std::to_string(records.size()) + " records, at most " + std::to_string(capacity) + " fit");
  return records;
}

// Reads the Pos, Col and Ene files of block b. From Pos it keeps field 2 as the piece's block
// animation; from Ene it keeps x, y and type.
Block ReadBlock(const std::string& root, int b, CheckReport* report) {
  // Width and height for each collider type 0..5. A type-4 box at left 100, top 200 spans to right
  // 164, bottom 264.
  static const int kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  Block block;
  for (auto& r : ReadBlockFile(root, Format("img/script_block/Block%02dPos.csv", b), 3, 16384, report))
    block.pieceAnimes.push_back(static_cast<int>(std::strtol(r[2].c_str(), nullptr, 10)));
  std::string colPath = Format("img/script_block/Block%02dCol.csv", b);
  for (auto& r : ReadBlockFile(root, colPath, 3, 2048, report)) {
    float left = static_cast<float>(std::atof(r[0].c_str())), top = static_cast<float>(std::atof(r[1].c_str()));
    // The type goes through atof and then truncation, so 3.7 reads as 3.
    int type = static_cast<int>(std::atof(r[2].c_str()));
    if (type < 0 || type > 5) {
      report->Fail(colPath + ": collider type " + std::to_string(type));
      continue;
    }
    // Colliders must come in ascending order of left. An out-of-order collider is reported but
    // still kept.
    if (!block.colliders.empty() && left < block.colliders.back().left) report->Fail(colPath + ": colliders not in ascending order of left");
    block.colliders.push_back({left, top, left + kSizes[type][0], top + kSizes[type][1], type});
  }
  for (auto& r : ReadBlockFile(root, Format("img/script_block/Block%02dEne.csv", b), 9, 1024, report))
    block.placements.push_back({static_cast<int>(std::strtol(r[0].c_str(), nullptr, 10)), static_cast<int>(std::strtol(r[1].c_str(), nullptr, 10)),
                                static_cast<int>(std::strtol(r[2].c_str(), nullptr, 10))});
  return block;
}


// Top of the first floor at x at or below y (arena walls stand only during a
// fight and hold nobody up afterwards).
float FloorBelow(const Block& b, float x, float y) {
  // 1e9 means no floor, and callers test for more than 1e8. Platforms count as floors here.
  // Passing y = -1e9 asks whether any floor exists at x.
  float best = 1e9f;
  for (const ColliderBox& c : b.colliders)
    if (c.type != COL_ARENA_WALL && c.left <= x && x <= c.right && c.top >= y) best = std::min(best, c.top);
  return best;
}

// Platforms never block, and arena walls block only when `walls` is true. The tests are strict, so
// touching edges do not overlap: a box whose bottom equals a floor's top is not inside it.
bool OverlapsSolid(const Block& b, float left, float top, float right, float bottom, bool walls) {
  for (const ColliderBox& c : b.colliders) {
    if (c.type == COL_ARENA_WALL && !walls) continue;
    if (c.type == COL_PLATFORM) continue;
    if (c.left < right && c.right > left && c.top < bottom && c.bottom > top) return true;
  }
  return false;
}

// Fails when the box overlaps a solid collider, or when the floor under its centre lies more than
// maxDrop below its bottom. With maxDrop 32, bottom 700 and floor top 740, it reports the box as
// 40 px above its floor.
void CheckStandingBox(const Block& b, const std::string& what, float left, float top, float w, float h, float maxDrop, bool walls,
                      CheckReport* report) {
  float bottom = top + h;
  if (OverlapsSolid(b, left, top, left + w, bottom, walls)) report->Fail(what + " stands inside a collider");
  float below = FloorBelow(b, left + w / 2, bottom);
  if (below - bottom > maxDrop)
    report->Fail(what + (below > 1e8f ? " stands over no floor" : " stands " + std::to_string(static_cast<int>(below - bottom)) + " px above its floor"));
}

// For each block it checks piece animations, the heroine's spawns, exits, arena walls and boss
// spawns, pits, enemy placements and walking routes. The scene block's colliders are copied out
// for the backdrop check, and every development type must be placed in at least one block.
void CheckBlocks(const std::string& root, const Tables& t, std::vector<ColliderBox>* sceneColliders, CheckReport* report) {
  static const int kDevelopmentTypes[] = {6, 7, 8, 9, 13, 14, 15, 16, 24, 25, 26, 27, 28, 35, 36, 38, 39, 40};
  std::set<int> placedTypes;
  for (int b = 0; b < kBlockCount; ++b) {
    const BlockLayout& s = GetBlockLayout(b);
    Block block = ReadBlock(root, b, report);
    if (b == kSceneBlock) *sceneColliders = block.colliders;
    std::string name = "block " + std::to_string(b);
    // Pieces that name an animation with no frame get one report per block.
    for (int anime : block.pieceAnimes)
      if (anime < 0 || anime >= static_cast<int>(t.blockAnimeFrames.size()) || t.blockAnimeFrames[anime] == 0) {
        report->Fail(name + ": a piece uses block animation " + std::to_string(anime) + ", which has no frame");
        break;
      }
    // Both entry points, and in an arena the place before its boss is beaten.
    std::vector<std::pair<int, int>> spawns = {{s.player0X, s.player0Y}, {s.player1X, s.player1Y}};
    if (s.arena) spawns.push_back({kArenaUnbeatenX, s.player0Y});
    // Spawn points are box centres: the heroine's 48 x 128 box at (x, y) has its top-left at (x -
    // 24, y - 64).
    for (auto [x, y] : spawns)
      CheckStandingBox(block, name + ": the heroine at (" + std::to_string(x) + ", " + std::to_string(y) + ")", x - kPlayerBoxW / 2.0f,
                       y - kPlayerBoxH / 2.0f, kPlayerBoxW, kPlayerBoxH, 32, false, report);
    // An exit value of zero means there is no exit. A floor must exist 16 px outside each exit.
    if (s.leftExit && FloorBelow(block, s.leftExit - 16.0f, -1e9f) > 1e8f) report->Fail(name + ": no floor past the left exit");
    if (s.rightExit && FloorBelow(block, s.rightExit + 16.0f, -1e9f) > 1e8f) report->Fail(name + ": no floor past the right exit");
    // Each boss that has frames is tried at the arena spawn with its own box, and arena walls
    // count as solid.
    if (s.arena) {
      for (int type = 0; type < 8; ++type) {
        const AnimeTable& boss = t.bosses[type];
        if (FrameCount(boss, 0) == 0) continue;
        CheckStandingBox(block, name + ": boss " + std::to_string(type) + "'s spawn", kArenaBossX, kArenaBossY, boss.anims[0][0].boxW,
                         boss.anims[0][0].boxH, 32, true, report);
      }
      // True when an arena wall lies wholly between the two x values.
      auto wallBetween = [&](float from, float to) {
        for (const ColliderBox& c : block.colliders)
          if (c.type == COL_ARENA_WALL && c.left > from && c.right < to) return true;
        return false;
      };
      // Every arena needs the left wall; the right wall is needed only when there is a right exit.
      // The left span ends 100 px left of the heroine's box at the unbeaten spawn.
      if (!wallBetween(s.leftExit, kArenaUnbeatenX - kPlayerBoxW / 2.0f - 100)) report->Fail(name + ": no arena wall between the left exit and the fight");
      if (s.rightExit && !wallBetween(kArenaRightX + kPlayerBoxW / 2.0f, s.rightExit))
        report->Fail(name + ": no arena wall between the fight and the right exit");
    }
    if (s.pit) {
      bool pit = false;
      // A pit is a 16 px column, scanned up to x 14000, where at least one collider stands and all
      // of them are platforms. A column with no collider at all does not count.
      for (float x = 0; x < 14000 && !pit; x += 16) {
        bool onlyPlatforms = true, any = false;
        for (const ColliderBox& c : block.colliders)
          if (c.left <= x && x <= c.right) {
            any = true;
            if (c.type != COL_PLATFORM) onlyPlatforms = false;
          }
        pit = any && onlyPlatforms;
      }
      if (!pit) report->Fail(name + ": no pit");
    }
    for (size_t i = 0; i < block.placements.size(); ++i) {
      const Placement& p = block.placements[i];
      std::string what = name + ": placement " + std::to_string(i) + " (type " + std::to_string(p.type) + ")";
      // Types outside 0..63 have no table slot.
      if (p.type < 0 || p.type > 63) {
        report->Fail(what + ": no such enemy type");
        continue;
      }
      placedTypes.insert(p.type);
      const AnimeTable& e = t.enemies[p.type];
      if (FrameCount(e, 0) == 0 || e.anims[0][0].baseHp <= 0) {
        report->Fail(what + ": baseHp 0, it would never live");
        continue;
      }
      // A save point (type 34) may stand only in a block that IsSaveBlock accepts.
      if (p.type == 34 && !IsSaveBlock(b)) report->Fail(what + ": a save point where no restart is known");
      // Only terrain-1 types must stand. Their placement gives the box's top-left, not its centre
      // as for the heroine, and they may hang up to 400 px above the floor.
      if (e.anims[0][0].terrain == 1)
        CheckStandingBox(block, what, p.x, p.y, e.anims[0][0].boxW, e.anims[0][0].boxH, 400, false, report);
    }
    // In block 0, placements 0..5 must be types 0..5 in that order, and both doors need a floor
    // under them.
    if (b == 0) {
      for (int k = 0; k < 6; ++k)
        if (static_cast<int>(block.placements.size()) <= k || block.placements[k].type != k)
          report->Fail(name + ": townsperson " + std::to_string(k) + " is not placement " + std::to_string(k));
      for (int door : {1813, 6428})
        if (FloorBelow(block, static_cast<float>(door), -1e9f) > 1e8f) report->Fail(name + ": no floor under the door at x " + std::to_string(door));
    }
    // Crossing without jumping, both ways, at a new game's walking speed
    // (speed 15: 8 px a frame) and at twice that. Block 21's side 1 lies
    // where no exit leads.
    int leftSide = s.player0X <= s.player1X ? 0 : 1;
    // leftSide is the spawn with the smaller x. Each route is walked at both speeds: to just past
    // the right exit, to just past the left exit (except in block 21), and in block 0 to x 1813.
    for (float speed : {8.0f, 16.0f}) {
      if (s.rightExit) WalkBlock(b, block.colliders, leftSide, s.rightExit + 8, speed, report);
      if (s.leftExit && b != 21) WalkBlock(b, block.colliders, 1 - leftSide, s.leftExit - 8, speed, report);
      if (b == 0) WalkBlock(b, block.colliders, 1 - leftSide, 1813, speed, report);  // to the home door
    }
  }
  // Each development type needs at least one placement in some block.
  for (int type : kDevelopmentTypes)
    if (!placedTypes.count(type)) report->Fail("enemy type " + std::to_string(type) + " is placed in no block");
}

}  // namespace

// Runs every check into one report and never stops early. The order matters: CheckAnimeTables and
// CheckBlockAnime fill the tables that CheckBlocks reads, and CheckBlocks passes the scene block's
// colliders on to CheckBackdrops.
void CheckContent(const std::string& root, CheckReport* report) {
  Tables tables;
  CheckSeries(root, report);
  CheckAnimeTables(root, &tables, report);
  CheckRing(root, report);
  CheckBlockAnime(root, &tables, report);
  CheckEndingText(root, report);
  std::vector<ColliderBox> sceneColliders;
  CheckBlocks(root, tables, &sceneColliders, report);
  CheckBackdrops(root, sceneColliders, report);
}

}  // namespace content
