// A crafted save slot played: the input (any bytes, up to one slot's 32,896)
// is slot 0's file, read and checked by the game's own reader, continued
// like the data select's continue, then played for 60 stage frames on a
// small fixture block: an enemy placement, a save point under the heroine,
// an item use and a kill; then the pause menu is toured with the game's own
// pad input (fuzz/play_harness.h: the monster pages, the records, the items
// and skills tabs, the Syega tab), so the slot's values reach its pages.
// Every frame draws to the headless surface, where the HUD and the menu
// turn the slot's numbers into digits and text; only the HUD's pictures are
// loaded, so the rest of the stage draws nothing. A run aborts on a frame
// that runs for over one second of processor time, or a stage without its
// heroine while the game is not over; the sanitizers report the rest.
//
//   fuzz_slot_play SLOT_FILE          plays one input (AFL++ passes @@)
//   fuzz_slot_play < SLOT_FILE        the same from standard input
//   fuzz_slot_play --expect EVENTS SLOT_FILE
//       plays one input and also fails unless each scripted event named
//       (comma-separated: monster, save, item, kill, menu) happened: the
//       monster appeared, the save point saved, an item was used to its
//       end, the monster fell, the menu tour reached each of its pages. For
//       the seed slots, whose play must reach them; a
//       mutated slot may well miss one (no item in stock), so the other
//       modes do not check.
//   fuzz_slot_play --loop N RANDOM_SEED FINDINGS_DIR SEED_FILE...
//       plays N mutations of the seed files in one process: the tables are
//       loaded once and the program's globals put back before every run.
//       The run under way is kept as FINDINGS_DIR/pending-RANDOM_SEED.dat,
//       so after a finding (the process stops) that file is the input.
//       The object pool is cut to LOOP_CAPACITY slots: every frame sweeps
//       the whole pool, which would cost most of the time (the game's
//       capacity checks all use gObjectCapacity). No fonts are made: the
//       text cache lives on the heap, which putting the globals back would
//       tear, so the HUD's text draws nothing there (its digits do draw).
//
// The animation and other tables and the HUD's pictures come from the
// build's demo content (or LANTERNS_CONTENT), the fixture block's three
// tables from this folder; the game reads them from a working folder of
// links beside the save folder, in a temporary folder of its own.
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
#include "combat/effects.h"
#include "core/game.h"
#include "core/save_io.h"
#include "stage/stage.h"
#include "fuzz/play_harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 60;
constexpr int32_t kFixtureBlock = 2;
constexpr int32_t kFixtureRegion = 2;
constexpr int32_t kFixtureMonster = 6;
constexpr int kItemFrame = 10;  // after the save point's save
constexpr int kKillFrame = 30;
// The item's pose lasts 120 frames before it acts; it is shortened by this
// many so that the item acts within the 60 frames.
constexpr int32_t kPoseSkipped = 73;

using Bytes = std::vector<char>;

[[noreturn]] void Fail(const char* what, int frame) {
  std::fprintf(stderr, "slot play: %s at frame %d\n", what, frame);
  std::abort();
}

Bytes ReadFile(std::FILE* in) {
  Bytes bytes(sizeof(SaveSlot));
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

// The working folder: the content's folders that hold tables or the HUD's
// pictures linked, the block tables the fixture's. Other pictures are not
// loaded, so the region backdrops a block load asks for are missing files.
fs::path MakeWorkFolder(const fs::path& root) {
  const fs::path content = std::getenv("LANTERNS_CONTENT") ? std::getenv("LANTERNS_CONTENT") : LANTERNS_CONTENT;
  const fs::path work = root / "work";
  fs::create_directories(work / "img" / "script_block");
  for (const char* folder : {"effect", "player", "boss", "enemy", "Ring", "block", "ed", "status_ui", "num", "ui"}) {
    fs::create_symlink(content / "img" / folder, work / "img" / folder);
  }
  for (const char* table : {"Pos", "Col", "Ene"}) {
    char name[32];
    std::snprintf(name, sizeof name, "Block%02d%s.csv", kFixtureBlock, table);
    fs::copy_file(fs::path(FUZZ_SLOT_FIXTURE) / name, work / "img" / "script_block" / name);
  }
  return work;
}

// The table steps of the start-up loader, the HUD's pictures and, when
// asked, the fonts; other images and the sounds are left out.
void LoadTables(bool fonts) {
  InitColors();
  ReadAllAnimeCsv();
  ReadRingCsv();
  BuildMonsterTable();
  SetLoaderConstants();
  ReadBlockAnimeCsv();
  SetAttackPowerTable();
  BuildItemCatalog();
  gObjectCapacity = OBJECT_CAPACITY;
  for (int32_t slot = 0; slot < gObjectCapacity; ++slot) ClearObject(slot);
  ComputeSinCosTables();
  SetReactCosts();
  if (fonts) CreateFonts();
  LoadHudImages();
}

// The temporary folder with the working and save folders, the game's
// current folder while it plays, and the tables loaded; removed by
// FinishPlay.
fs::path Prepare(bool fonts) {
  const fs::path root = StartPlay("fuzz_slot_play", "slot", MakeWorkFolder);
  LoadTables(fonts);
  return root;
}

// The pause menu's item request for the first pocket item in stock; false
// with none in stock.
bool UseFirstItemInStock() {
  SaveSlot& slot = CurrentSlot();
  for (int32_t item = 0; item < 5; ++item) {
    if (slot.itemStock[item] <= 0) continue;
    slot.itemStock[item] -= 1;
    slot.itemUses += 1;
    gItemUseFrame = 1;
    gItemUseId = item;
    return true;
  }
  return false;
}

// The fixture monster's slot, or -1 while none is live.
int32_t FixtureMonster() {
  for (int32_t s = 1; s < gLiveBound && s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.category == CAT_ENEMY && o.type == kFixtureMonster && o.hp > 0) return s;
  }
  return -1;
}

void KillFixtureMonster() {
  int32_t s = FixtureMonster();
  if (s >= 0) DamageEnemy(gObjects[s].hp, ATK_SLASH_1, s, 0);
}

// The scripted events a run reached.
struct Events {
  bool monster = false;  // the fixture monster stood in the block
  bool save = false;     // the save point saved the slot
  bool item = false;     // an item was taken from stock and its use ended
  bool kill = false;     // the monster fell to the scripted blow
  bool menu = false;     // the menu tour reached every page it visits
  const char* menuMissed = "the menu tour never ran";  // else the page it missed first
};

Events Play(const Bytes& input) {
  char path[600];
  if (MakeSaveFilePath(path, sizeof path, "SaveData00.dat") != 0) std::exit(2);
  std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

  SysSeedRandom(1);
  ReadSaveData(0);
  gCurrentSlot = 0;
  // The data select's continue, then the fixture block entered from its left.
  gScene = SCENE_STAGE;
  RestartFromSave();
  gScene = SCENE_STAGE;
  gBlock = kFixtureBlock;
  gRegion = kFixtureRegion;
  gEntrySide = ENTRY_LEFT;
  gBlockLoaded = 0;

  Events events;
  bool itemTaken = false;
  for (int frame = 1; frame <= kFrames && gScene == SCENE_STAGE; ++frame) {
    if (frame == kItemFrame) itemTaken = UseFirstItemInStock();
    if (frame == kItemFrame + 1 && gItemUseFrame == 2) gItemUseFrame += kPoseSkipped;
    if (frame == kKillFrame) {
      // The defeat at once frees the monster's slot for its drops: the
      // slot's own count of defeated enemies tells the kill.
      int32_t defeated = CurrentSlot().enemiesDefeated;
      KillFixtureMonster();
      events.kill = CurrentSlot().enemiesDefeated != defeated;
    }
    PlayStageFrame(frame, Fail);
    events.monster = events.monster || FixtureMonster() >= 0;
    events.save = events.save || gSaveNotice == 1;
    events.item = events.item || (itemTaken && frame > kItemFrame && gItemUseFrame == 0);
  }
  MenuTourSeen seen = PlayMenuTour(kFrames + 1, Fail);
  events.menu = seen.Complete();
  if (seen.Missed() != nullptr) events.menuMissed = seen.Missed();
  return events;
}

struct EventCheck {
  const char* name;
  bool Events::*happened;
  const char* missed;
};

const EventCheck kEventChecks[] = {
    {"monster", &Events::monster, "the fixture monster never appeared"},
    {"save", &Events::save, "the save point never saved"},
    {"item", &Events::item, "no item was used to its end"},
    {"kill", &Events::kill, "the fixture monster was not killed"},
    {"menu", &Events::menu, nullptr},  // the tour's own line
};

// The checks a comma-separated list of event names asks for; exit 2 on a
// name that is none.
std::vector<const EventCheck*> ParseExpected(const std::string& list) {
  std::vector<const EventCheck*> checks;
  size_t from = 0;
  while (from <= list.size()) {
    size_t comma = list.find(',', from);
    const std::string name = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const EventCheck* found = nullptr;
    for (const EventCheck& check : kEventChecks) {
      if (name == check.name) found = &check;
    }
    if (found == nullptr) {
      std::fprintf(stderr, "slot play: no event named '%s' (monster, save, item, kill, menu)\n", name.c_str());
      std::exit(2);
    }
    checks.push_back(found);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return checks;
}

// Exit 1 with a line for each expected event the run missed.
void CheckEvents(const Events& events, const std::vector<const EventCheck*>& checks) {
  bool missed = false;
  for (const EventCheck* check : checks) {
    if (events.*(check->happened)) continue;
    std::fprintf(stderr, "slot play: %s\n", check->missed != nullptr ? check->missed : events.menuMissed);
    missed = true;
  }
  if (missed) std::exit(1);
}

// Mutations that suit a record of 32-bit words: words set to values at and
// around the edges of counts, indices and the int range, bits flipped, bytes
// set, and now and then a short file.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : random_(seed) {}

  Bytes Mutate(Bytes bytes) {
    bytes.resize(sizeof(SaveSlot));
    for (int n = 1 + Below(6); n > 0; --n) {
      switch (Below(8)) {
        case 0:
        case 1:
        case 2: SetWord(bytes, Below(SAVE_HEADER_WORDS)); break;
        case 3: SetWord(bytes, SAVE_HEADER_WORDS + 256 * Below(14) + Below(32)); break;  // used entries
        case 4: SetWord(bytes, Below(sizeof(SaveSlot) / 4)); break;
        case 5: bytes[Below(bytes.size())] ^= static_cast<char>(1 << Below(8)); break;
        case 6: bytes[Below(bytes.size())] = static_cast<char>(Below(256)); break;
        default:
          if (Below(4) == 0) bytes.resize(Below(bytes.size()));
          break;
      }
      if (bytes.empty()) break;
    }
    return bytes;
  }

 private:
  size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }

  void SetWord(Bytes& bytes, size_t word) {
    static const int32_t kEdges[] = {0,   1,    -1,    2,     -2,       3,      5,       8,         9,
                                     15,  16,   31,    32,    79,       80,     99,      100,       127,
                                     128, 255,  256,   999,   1000,     9999,   65535,   65536,     -20,
                                     -100, -1000, 1 << 20, 4000000, 1 << 30, -(1 << 30), INT_MAX, INT_MAX - 1,
                                     INT_MIN, INT_MIN + 1};
    int32_t value;
    switch (Below(3)) {
      case 0: value = kEdges[Below(std::size(kEdges))]; break;
      case 1: value = static_cast<int32_t>(Below(601)) - 300; break;
      default: value = static_cast<int32_t>(random_()); break;
    }
    if (word * 4 + 4 <= bytes.size()) std::memcpy(bytes.data() + word * 4, &value, 4);
  }

  std::mt19937_64 random_;
};

[[noreturn]] void Loop(long count, uint64_t seed, const fs::path& findings, const std::vector<Bytes>& seeds) {
  constexpr int32_t kLoopCapacity = 1024;
  const fs::path root = Prepare(false);
  gObjectCapacity = kLoopCapacity;
  fs::create_directories(findings);
  const fs::path pending = findings / ("pending-" + std::to_string(seed) + ".dat");
  const GlobalsCopy globals;
  Mutator mutator(seed);
  double start = Seconds();
  for (long i = 1; i <= count; ++i) {
    Bytes input = mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
    std::ofstream(pending, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    globals.Restore();
    alarm(120);  // a frozen run ends the process
    Play(input);
    alarm(0);
    if (i % 1000 == 0 || i == count) std::fprintf(stderr, "%ld executions, %.0f s\n", i, Seconds() - start);
  }
  EndLoop(root, pending);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const EventCheck*> expected;
  if (argc > 2 && std::strcmp(argv[1], "--expect") == 0) {
    expected = ParseExpected(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc >= 6 && std::strcmp(argv[1], "--loop") == 0) {
    std::vector<Bytes> seeds;
    for (int i = 5; i < argc; ++i) seeds.push_back(ReadFile(argv[i]));
    // Absolute: the runs play in a working folder of their own.
    Loop(std::atol(argv[2]), std::strtoull(argv[3], nullptr, 10), fs::absolute(argv[4]), seeds);
  }
  Bytes input = argc > 1 ? ReadFile(argv[1]) : ReadFile(stdin);
  const fs::path root = Prepare(true);
  Events events = Play(input);
  SysShutdown();
  FinishPlay(root);
  CheckEvents(events, expected);
  return 0;
}
