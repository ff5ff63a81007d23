// Crafted tables played: the input is split into tables at separator lines,
// each table replaces the demo content's file of that name, the game reads
// them with its own readers through its file layer, and the heroine plays
// block 2 for 60 stage frames, walking, attacking and jumping on a script,
// then tours the pause menu with the game's own pad input (fuzz/play_harness.h),
// where the monster pages draw the enemy tables' pictures.
// Every frame draws to the headless surface: with the HUD's pictures only,
// or with every picture of the content (--pictures, some ten times slower),
// where the tables' offsets and sizes reach the surface's own drawing. A
// run aborts on a frame that runs for over one second of processor time, or
// a stage without its heroine while the game is not over; the sanitizers
// report the rest.
//
// Input: a line that starts with "%%" begins a table; the rest of that line
// is the table's name, its path under img/. The bytes up to the next such
// line are the table (the newline before the separator included); bytes
// before the first separator are a note and ignored. Two kinds of input:
//   a block input names the block's three tables,
//     script_block/Block02Pos.csv, script_block/Block02Col.csv and
//     script_block/Block02Ene.csv (pieces, colliders, enemy placements);
//   an animation input names animation tables of what the block spawns,
//     player/PlayerNNAnime.csv, enemy/EnemyNNAnime.csv,
//     effect/EffectNNAnime.csv, boss/bossNNAnime.csv, and the ring table
//     Ring/ring.csv.
// A table not named is the demo content's; a name that is none of these
// drops its table. An animation table is read into its type emptied first;
// with every picture loaded, its frames show the demo content's picture of
// the same animation and frame, and frames the demo content has no picture
// for show none.
//
//   fuzz_table_play [--pictures] FILE   plays one input (AFL++ passes @@)
//   fuzz_table_play [--pictures] < FILE the same from standard input
//   fuzz_table_play --strict [--pictures] FILE
//       plays one input and fails (exit 1) when a table's name is none of
//       the above, so that a seed cannot silently play the demo content
//       alone, or when the menu tour missed one of its pages.
//   fuzz_table_play [--pictures] --loop N RANDOM_SEED FINDINGS_DIR SEED_FILE...
//       plays N mutations of the seed files in one process: the content is
//       loaded once and the program's globals put back before every run.
//       The run under way is kept as FINDINGS_DIR/pending-RANDOM_SEED.csv,
//       so after a finding (the process stops) that file is the input.
//       The object pool is cut to 1,024 slots: every frame sweeps
//       the whole pool, which would cost most of the time. No fonts are
//       made there (the text cache lives on the heap, which putting the
//       globals back would tear).
//
// The content comes from the build's demo content (or LANTERNS_CONTENT); the
// game reads it from a working folder of links in a temporary folder of its
// own, where a table of the input takes the place of a link. The save slot is
// the late-game seed slot (its saved block set to block 2), so the heroine
// has her skills, Syega and items.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "combat/attacks.h"
#include "combat/rewards.h"
#include "core/game.h"
#include "core/save_io.h"
#include "stage/stage.h"
#include "fuzz/play_harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 60;
constexpr int32_t kBlock = 2;
constexpr int32_t kRegion = 2;
constexpr size_t kMaxInput = 1 << 20;

using Bytes = std::string;

[[noreturn]] void Fail(const char* what, int frame) {
  std::fprintf(stderr, "table play: %s at frame %d\n", what, frame);
  std::abort();
}

Bytes ReadFile(std::FILE* in) {
  Bytes bytes(kMaxInput, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  return bytes;
}

Bytes ReadFile(const char* path) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) {
    std::perror(path);
    std::exit(2);
  }
  Bytes bytes = ReadFile(in);
  std::fclose(in);
  return bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Table {
  std::string name;
  Bytes bytes;
};

// The tables of an input, split at its separator lines.
std::vector<Table> SplitTables(const Bytes& input) {
  std::vector<Table> tables;
  size_t at = 0;
  while (at < input.size()) {
    size_t end = input.find('\n', at);
    size_t next = end == std::string::npos ? input.size() : end + 1;
    if (input.compare(at, 2, "%%") == 0) {
      std::string name = input.substr(at + 2, (end == std::string::npos ? input.size() : end) - at - 2);
      while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
      while (!name.empty() && name.front() == ' ') name.erase(0, 1);
      tables.push_back({name, Bytes()});
    } else if (!tables.empty()) {
      tables.back().bytes.append(input, at, next - at);
    }
    at = next;
  }
  return tables;
}

// What a table's name names: a block table, an animation table of a
// category and type, or the ring table.
struct Target {
  enum Kind { kNone, kBlock, kAnime, kRing } kind = kNone;
  int32_t category = 0;
  int32_t type = 0;
};

Target FindTarget(const std::string& name) {
  for (const char* table : {"Pos", "Col", "Ene"}) {
    char path[64];
    std::snprintf(path, sizeof path, "script_block/Block%02d%s.csv", kBlock, table);
    if (name == path) return {Target::kBlock};
  }
  if (name == "Ring/ring.csv") return {Target::kRing};
  // The game's own series, whose paths start with "img/".
  for (const AnimeCsvSeries& series : kAnimeCsvSeries) {
    for (int32_t i = 0; i < series.count; ++i) {
      char path[64];
      std::snprintf(path, sizeof path, series.format, i);
      if ("img/" + name == path) return {Target::kAnime, series.category, i};
    }
  }
  return {};
}

fs::path ContentFolder() {
  return std::getenv("LANTERNS_CONTENT") ? std::getenv("LANTERNS_CONTENT") : LANTERNS_CONTENT;
}

// The folders whose tables an input may replace hold a link for each file;
// every other folder of the content but the backdrops is linked whole.
const char* const kTableFolders[] = {"script_block", "player", "enemy", "effect", "boss", "Ring"};

fs::path MakeWorkFolder(const fs::path& root) {
  const fs::path content = ContentFolder() / "img";
  const fs::path work = root / "work";
  fs::create_directories(work / "img");
  for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
    const std::string name = entry.path().filename().string();
    bool tables = false;
    for (const char* folder : kTableFolders) tables = tables || name == folder;
    if (name == "bg") continue;
    if (!tables) {
      fs::create_symlink(entry.path(), work / "img" / name);
      continue;
    }
    fs::create_directories(work / "img" / name);
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
      fs::create_symlink(file.path(), work / "img" / name / file.path().filename());
    }
  }
  return work;
}

// Puts the content's file (or its absence) back under a name an input used.
void RestoreTable(const std::string& name) {
  const fs::path path = fs::path("img") / name;
  fs::remove(path);
  const fs::path original = ContentFolder() / "img" / name;
  if (fs::exists(original)) fs::create_symlink(original, path);
}

// Every picture of the content is loaded, or only the HUD's.
bool gAllPictures = false;

// The start-up load: all of it with every picture, otherwise its table
// steps and the HUD's pictures; the fonts only when asked.
void LoadContent(bool fonts) {
  if (gAllPictures) {
    LoadAllResources();
  } else {
    InitColors();
    ReadAllAnimeCsv();
    BuildKeyNameTable();
    ReadRingCsv();
    BuildMonsterTable();
    BuildTownTalkTable();
    SetLoaderConstants();
    ReadBlockAnimeCsv();
    SetAttackPowerTable();
    ReadEndingTextCsv();
    BuildItemCatalog();
    gObjectCapacity = OBJECT_CAPACITY;
    for (int32_t slot = 0; slot < gObjectCapacity; ++slot) ClearObject(slot);
    ComputeSinCosTables();
    SetReactCosts();
    LoadHudImages();
  }
  BuildSyegaRewardTables();
  if (fonts) CreateFonts();
  // The region's backdrops stay unloaded (and their folder unlinked): no
  // table moves them, and drawing them would cost most of the time.
  gRegion = kRegion;
  gLoadedRegion = kRegion;
}

// The temporary folder with the working and save folders, the game's
// current folder while it plays, and the content loaded; removed by
// FinishPlay.
fs::path Prepare(bool fonts) {
  const fs::path root = StartPlay("fuzz_table_play", "table", MakeWorkFolder);
  LoadContent(fonts);
  return root;
}

// An animation table read into its type as the start-up load would: the
// type emptied, the file read, and each frame given the picture the content
// has for it (kept from the load), none where it has none.
void ReadAnimeTable(const Target& target, const std::string& name) {
  static AnimFrame loaded[ANIM_PER_TYPE][ANIM_FRAMES];
  auto& frames = gAnimFrames[target.category][target.type];
  std::memcpy(loaded, frames, sizeof loaded);
  std::memset(frames, 0, sizeof frames);
  ReadAnimeCsv(target.category, target.type, ("img/" + name).c_str());
  for (int32_t a = 0; a < ANIM_PER_TYPE; ++a) {
    int32_t had = loaded[a][0].frameCount;
    int32_t count = frames[a][0].frameCount;
    for (int32_t f = 0; f < count && f < ANIM_FRAMES; ++f) {
      bool pictured = f < had;
      frames[a][f].image = pictured ? loaded[a][f].image : -1;
      frames[a][f].imageWidth = pictured ? loaded[a][f].imageWidth : 0;
      frames[a][f].imageHeight = pictured ? loaded[a][f].imageHeight : 0;
    }
  }
}

// Writes the input's tables in place of the content's and reads the ones
// read at start-up; the block's are read when the block loads. Returns the
// names of the tables written, and counts the dropped ones.
std::vector<std::string> ApplyTables(const Bytes& input, int* dropped) {
  std::vector<std::string> written;
  for (const Table& table : SplitTables(input)) {
    const Target target = FindTarget(table.name);
    if (target.kind == Target::kNone) {
      *dropped += 1;
      continue;
    }
    const fs::path path = fs::path("img") / table.name;
    fs::remove(path);
    WriteFile(path, table.bytes);
    written.push_back(table.name);
    if (target.kind == Target::kAnime) ReadAnimeTable(target, table.name);
    if (target.kind == Target::kRing) {
      std::memset(gRingTable, 0, sizeof gRingTable);
      ReadRingCsv();
      BuildSyegaRewardTables();  // the ring's last levels, as at start-up
    }
  }
  return written;
}

// The pad's buttons on each frame: a walk to the right, three short
// attacks, a jump, a step back to the left and a guard.
int gFrame;

int ScriptedPad(int pad) {
  if (pad != 1) return 0;
  auto bit = [](int32_t action) { return 1 << DefaultPadBit(action); };
  int bits = gFrame >= 48 && gFrame < 54 ? bit(ACT_LEFT) : bit(ACT_RIGHT);
  if (gFrame >= 20 && gFrame < 38 && gFrame % 6 < 2) bits |= bit(ACT_ATTACK);
  if (gFrame >= 40 && gFrame < 46) bits |= bit(ACT_JUMP);
  if (gFrame >= 56) bits |= bit(ACT_GUARD);
  return bits;
}

// The late-game seed slot with its saved block set to the played block.
Bytes SlotBytes() {
  Bytes slot = ReadFile(FUZZ_SLOT_SEED);
  if (slot.size() != sizeof(SaveSlot)) std::exit(2);
  SaveSlot record;
  std::memcpy(&record, slot.data(), sizeof record);
  record.saveBlock = kBlock;
  record.saveEntrySide = ENTRY_LEFT;
  std::memcpy(slot.data(), &record, sizeof record);
  return slot;
}

// The pages the last play's menu tour reached.
MenuTourSeen gTourSeen;

void Play(const Bytes& slot) {
  char path[600];
  if (MakeSaveFilePath(path, sizeof path, "SaveData00.dat") != 0) std::exit(2);
  WriteFile(path, slot);

  SysSeedRandom(1);
  ReadSaveData(0);
  gCurrentSlot = 0;
  SetDefaultButtonConfig();
  gPadIndex = -1;
  // The data select's continue: the saved block is loaded, entered from its left.
  gScene = SCENE_STAGE;
  gRegion = kRegion;
  RestartFromSave();
  gScene = SCENE_STAGE;
  for (gFrame = 1; gFrame <= kFrames && gScene == SCENE_STAGE; ++gFrame) {
    PollInputFrom(ScriptedPad);
    PlayStageFrame(gFrame, Fail);
  }
  gTourSeen = PlayMenuTour(kFrames + 1, Fail);
}

// Mutations that suit CSV tables: fields set to values at and around the
// edges of counts, indices and the number types, lines repeated (past a
// table's limits), dropped, swapped or turned into comments, bytes changed,
// and now and then a table renamed or cut short.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : random_(seed) {}

  Bytes Mutate(const Bytes& input) {
    std::vector<Table> tables = SplitTables(input);
    if (tables.empty()) return input;
    for (int n = 1 + Below(4); n > 0; --n) {
      Table& t = tables[Below(tables.size())];
      std::vector<std::string> lines = Lines(t.bytes);
      // Header lines are left alone most of the time: the records are what
      // the game uses.
      size_t first = lines.size() > 3 && Below(8) != 0 ? 3 : 0;
      size_t pick = lines.size() > first ? first + Below(lines.size() - first) : 0;
      switch (Below(10)) {
        case 0:
        case 1:
        case 2:
          if (!lines.empty()) SetField(lines[pick]);
          break;
        case 3:
          if (!lines.empty()) {
            size_t copies = 1 + Below(Below(4) == 0 ? 40 : 4);
            lines.insert(lines.begin() + static_cast<long>(pick), copies, lines[pick]);
          }
          break;
        case 4:
          if (!lines.empty()) lines.erase(lines.begin() + static_cast<long>(pick));
          break;
        case 5:
          if (lines.size() > 1) std::swap(lines[pick], lines[Below(lines.size())]);
          break;
        case 6: lines.insert(lines.begin() + static_cast<long>(pick), "/\n"); break;
        case 7:
          if (!t.bytes.empty()) t.bytes[Below(t.bytes.size())] = kBytes[Below(sizeof kBytes - 1)];
          lines = Lines(t.bytes);
          break;
        case 8:
          if (!t.bytes.empty() && Below(3) == 0) t.bytes.resize(Below(t.bytes.size()));
          lines = Lines(t.bytes);
          break;
        default:
          if (tables.size() > 1 && Below(4) == 0) t.name = tables[Below(tables.size())].name;
          break;
      }
      t.bytes.clear();
      for (const std::string& line : lines) t.bytes += line;
    }
    Bytes out;
    for (const Table& t : tables) out += "%%" + t.name + "\n" + t.bytes;
    return out;
  }

 private:
  static constexpr char kBytes[] = ",/\n\r0123456789-.e \xFF";

  size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }

  static std::vector<std::string> Lines(const Bytes& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = bytes.find('\n', at);
      size_t next = end == std::string::npos ? bytes.size() : end + 1;
      lines.push_back(bytes.substr(at, next - at));
      at = next;
    }
    return lines;
  }

  void SetField(std::string& line) {
    static const char* const kEdges[] = {
        "0",     "1",     "-1",          "2",           "5",          "6",         "15",       "16",
        "17",    "31",    "32",          "33",          "63",         "64",        "127",      "128",
        "255",   "256",   "1023",        "1024",        "2047",       "2048",      "16383",    "16384",
        "65535", "65536", "100000000",   "2147483647",  "-2147483648", "2147483648", "4294967296",
        "-100",  "-1000", "1e9",         "-1e9",        "1e30",       "-1e30",     "1e300",    "3.4e38",
        "nan",   "inf",   "-inf",        "0.5",         "-0.5",       "5.99",      "-0.99",    "999999999999",
        "",      "x",     "0x10",        "1e-40",       "-20000",     "20000",     "861",      "1280"};
    // Fields of the line; one replaced, the rest kept with their commas.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ',') starts.push_back(i + 1);
    }
    size_t field = Below(starts.size());
    size_t from = starts[field];
    size_t to = line.find_first_of(",\r\n", from);
    if (to == std::string::npos) to = line.size();
    std::string value;
    switch (Below(3)) {
      case 0: value = kEdges[Below(std::size(kEdges))]; break;
      case 1: value = std::to_string(static_cast<int>(Below(601)) - 300); break;
      default: value = std::to_string(static_cast<int32_t>(random_())); break;
    }
    line.replace(from, to - from, value);
  }

  std::mt19937_64 random_;
};

[[noreturn]] void Loop(long count, uint64_t seed, const fs::path& findings, const std::vector<Bytes>& seeds) {
  constexpr int32_t kLoopCapacity = 1024;
  const fs::path root = Prepare(false);
  gObjectCapacity = kLoopCapacity;
  const Bytes slot = SlotBytes();
  fs::create_directories(findings);
  const fs::path pending = findings / ("pending-" + std::to_string(seed) + ".csv");
  const GlobalsCopy globals;
  Mutator mutator(seed);
  double start = Seconds();
  for (long i = 1; i <= count; ++i) {
    Bytes input = mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
    WriteFile(pending, input);
    globals.Restore();
    alarm(120);  // a frozen run ends the process
    int dropped = 0;
    std::vector<std::string> written = ApplyTables(input, &dropped);
    Play(slot);
    for (const std::string& name : written) RestoreTable(name);
    alarm(0);
    if (i % 100 == 0 || i == count) std::fprintf(stderr, "%ld executions, %.0f s\n", i, Seconds() - start);
  }
  EndLoop(root, pending);
}

}  // namespace

int main(int argc, char** argv) {
  bool strict = false;
  for (; argc > 1; --argc, ++argv) {
    if (std::strcmp(argv[1], "--strict") == 0) {
      strict = true;
    } else if (std::strcmp(argv[1], "--pictures") == 0) {
      gAllPictures = true;
    } else {
      break;
    }
  }
  if (argc >= 6 && std::strcmp(argv[1], "--loop") == 0) {
    std::vector<Bytes> seeds;
    for (int i = 5; i < argc; ++i) seeds.push_back(ReadFile(argv[i]));
    // Absolute: the runs play in a working folder of their own.
    Loop(std::atol(argv[2]), std::strtoull(argv[3], nullptr, 10), fs::absolute(argv[4]), seeds);
  }
  Bytes input = argc > 1 ? ReadFile(argv[1]) : ReadFile(stdin);
  const fs::path root = Prepare(true);
  int dropped = 0;
  std::vector<std::string> written = ApplyTables(input, &dropped);
  Play(SlotBytes());
  SysShutdown();
  FinishPlay(root);
  if (strict && (dropped > 0 || written.empty())) {
    std::fprintf(stderr, "table play: %d table(s) named no table the game reads, %zu read\n", dropped,
                 written.size());
    return 1;
  }
  if (strict && !gTourSeen.Complete()) {
    std::fprintf(stderr, "table play: %s\n", gTourSeen.Missed());
    return 1;
  }
  return 0;
}
