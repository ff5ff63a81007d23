// Save folder and save files: golden bytes of a first start, round trips,
// short and unreadable files (FIFOs and folders too), failed writes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "core/game.h"
#include "core/save_io.h"
#include "core_fixture.h"
#include "unreadable_fixture.h"

using core_test::ReadBytes;
using core_test::ScopedChdir;
using core_test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Words(std::initializer_list<int32_t> words, size_t totalBytes) {
  std::string bytes(totalBytes, '\0');
  size_t i = 0;
  for (int32_t w : words) {
    std::memcpy(&bytes[i], &w, 4);
    i += 4;
  }
  return bytes;
}

int32_t WordAt(const std::string& bytes, size_t offset) {
  int32_t w;
  std::memcpy(&w, bytes.data() + offset, 4);
  return w;
}

class SaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work_.path());
    std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data_.path().c_str());
    chdir_ = std::make_unique<ScopedChdir>(work_.path());
    InitSavePaths();
    std::memset(&gButtonConfig, 0, sizeof gButtonConfig);
    std::memset(gPadBindings, 0, sizeof gPadBindings);
    std::memset(gKeyBindings, 0, sizeof gKeyBindings);
    gVolume = {};
    std::memset(gTrophyWon, 0, sizeof gTrophyWon);
    gCurrentSlot = 0;
    GfxDebugClear();
  }
  fs::path SaveDir() const { return data_.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }

  TempDir data_;
  TempDir work_;
  std::unique_ptr<ScopedChdir> chdir_;
};

TEST_F(SaveFiles, FirstStartWritesTheDefaultsAndTheShortcut) {
  ReadButtonConfig();
  ReadVolume();
  ReadTrophies();

  std::string config = ReadBytes(SaveDir() / "ButtonConfig.dat");
  ASSERT_EQ(config.size(), 256u);
  const int32_t pads[18] = {3, 0, 1, 2, 7, 6, 5, 11, 10, 4, 5, 6, 7, 4, 10, 11, 8, 9};
  const int32_t keys[18] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x30,
                            0x31, 0x2C, 0x2D, 0x2E, 0x2F, 0x34, 0x35, 0x36, 0x37};
  for (int a = 0; a < 32; ++a) {
    EXPECT_EQ(WordAt(config, 4 * a), a < 18 ? pads[a] : 0) << a;
    EXPECT_EQ(WordAt(config, 128 + 4 * a), a < 18 ? keys[a] : 0) << a;
  }
  EXPECT_EQ(ReadBytes(SaveDir() / "Volume.dat"), Words({10, 10}, 8));
  EXPECT_EQ(ReadBytes(SaveDir() / "Trophy.dat"), std::string(128, '\0'));
  EXPECT_EQ(gKeyBindings[ACT_ATTACK].code, 0x2C);

  fs::path link = work_.path() / "SaveData.lnk";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), SaveDir());
  EXPECT_STREQ(GfxDebugText(), "");
}

TEST_F(SaveFiles, TheShortcutReplacesOnlyAStaleLink) {
  fs::path link = work_.path() / "SaveData.lnk";
  struct Case {
    const char* what;
    void (*make)(const fs::path& link, const fs::path& saves);
    int32_t result;
    bool linkAfter;
  };
  const Case cases[] = {
      {"none", [](const fs::path&, const fs::path&) {}, 1, true},
      {"stale link", [](const fs::path& l, const fs::path&) { fs::create_symlink("/gone/SaveData", l); }, 1, true},
      {"current link", [](const fs::path& l, const fs::path& s) { fs::create_symlink(s, l); }, 1, true},
      {"regular file", [](const fs::path& l, const fs::path&) { std::ofstream(l) << "mine"; }, 0, false},
  };
  for (const Case& c : cases) {
    fs::remove(link);
    c.make(link, SaveDir());
    EXPECT_EQ(CreateSaveDataShortcut("SaveData.lnk"), c.result) << c.what;
    EXPECT_EQ(fs::is_symlink(link), c.linkAfter) << c.what;
    if (c.linkAfter) {
      EXPECT_EQ(fs::read_symlink(link), SaveDir()) << c.what;
    }
  }
  EXPECT_EQ(ReadBytes(link), "mine");
}

TEST_F(SaveFiles, NoDataFolderLeavesNoSavePath) {
  gLocalAppData[0] = '\0';
  InitSavePaths();
  EXPECT_STREQ(gSavePath, "");
  ResetSaveSlot(0);
  EXPECT_EQ(WriteSaveData(0), -1);
}

TEST_F(SaveFiles, AMissingDataFolderIsMadeOnFirstStart) {
  // A fresh account may have no data folder yet: its parents are made too.
  fs::path nested = data_.path() / "fresh" / "share";
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", nested.c_str());
  InitSavePaths();
  ReadButtonConfig();
  ReadVolume();
  EXPECT_EQ(ReadBytes(nested / "MOSSGATE_LABS" / "ORVEL" / "SaveData" / "Volume.dat"),
            Words({10, 10}, 8));
  EXPECT_STREQ(GfxDebugText(), "");
}

TEST_F(SaveFiles, AMissingSlotBecomesANewGameSlotOnDisk) {
  ReadButtonConfig();  // makes the folders
  ReadSaveData(3);
  std::string bytes = ReadBytes(SaveDir() / "SaveData03.dat");
  ASSERT_EQ(bytes.size(), 32896u);
  struct Expected {
    size_t offset;
    int32_t value;
  };
  const Expected expected[] = {
      {0, 0},      {4, 0},       {8, 100},     {12, 100},    {24, 3},      {32, 1},
      {44, 14},    {48, 16},     {52, 15},     {56, 9},      {60, -1},     {88, 1},
      {128, -1},   {128 + 4 * 8, -1}, {128 + 1020, -1}, {1152, 0},
      {9344, 1},   {9348, 2},    {9352, 1},    {9356, 2},    {9360, 0},
      {11392, 1},  {11396, 1},   {11400, 1},   {11404, 0},   {13440, 1},   {13444, 0},
      {32892, 0},
  };
  for (const Expected& e : expected) EXPECT_EQ(WordAt(bytes, e.offset), e.value) << e.offset;
  // Everything not listed is zero.
  int nonZero = 0;
  for (size_t offset = 0; offset < bytes.size(); offset += 4) nonZero += WordAt(bytes, offset) != 0;
  EXPECT_EQ(nonZero, 10 + 256 + 4 + 3 + 1);
}

TEST_F(SaveFiles, SlotRoundTripAndShortFile) {
  ReadButtonConfig();
  ResetSaveSlot(1);
  gSaveSlots[1].inUse = 1;
  gSaveSlots[1].difficulty = DIFF_HARD;
  gSaveSlots[1].playFrames = 123456;
  gSaveSlots[1].defeatCount[7] = 42;
  SaveSlot written = gSaveSlots[1];
  ASSERT_EQ(WriteSaveData(1), 0);
  std::memset(&gSaveSlots[1], 0x55, sizeof(SaveSlot));
  ReadSaveData(1);
  EXPECT_EQ(std::memcmp(&gSaveSlots[1], &written, sizeof(SaveSlot)), 0);

  // A short file fills only the bytes it holds.
  std::ofstream(SaveDir() / "SaveData02.dat", std::ios::binary) << Words({1, 2, 77}, 12);
  std::memset(&gSaveSlots[2], 0, sizeof(SaveSlot));
  gSaveSlots[2].maxLife = 999;
  ReadSaveData(2);
  EXPECT_EQ(gSaveSlots[2].inUse, 1);
  EXPECT_EQ(gSaveSlots[2].difficulty, 2);
  EXPECT_EQ(gSaveSlots[2].life, 77);
  EXPECT_EQ(gSaveSlots[2].maxLife, 999);
}

TEST_F(SaveFiles, ValuesUsedAsIndicesAreBroughtIntoRange) {
  ReadButtonConfig();
  ResetSaveSlot(4);
  gSaveSlots[4].difficulty = 7;
  gSaveSlots[4].equippedSyega = 300;
  gSaveSlots[4].syegaLevel[2] = 5000;
  gSaveSlots[4].comboChain[1] = -9;
  gSaveSlots[4].reactUnits = 0x7FFFFFFF;
  ASSERT_EQ(WriteSaveData(4), 0);
  ReadSaveData(4);
  EXPECT_EQ(gSaveSlots[4].difficulty, DIFF_EASY);
  EXPECT_EQ(gSaveSlots[4].equippedSyega, 0);
  EXPECT_EQ(gSaveSlots[4].syegaLevel[2], -1);
  EXPECT_EQ(gSaveSlots[4].comboChain[1], 0);
  EXPECT_EQ(gSaveSlots[4].reactUnits, 3);

  ButtonConfig bad = gButtonConfig;
  bad.keyCode[ACT_ATTACK] = 4096;
  bad.padBit[ACT_JUMP] = -3;
  std::ofstream(SaveDir() / "ButtonConfig.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(&bad), sizeof bad);
  ReadButtonConfig();
  EXPECT_EQ(gKeyBindings[ACT_ATTACK].code, 0x2C);
  EXPECT_EQ(gPadBindings[ACT_JUMP].code, 6);
}

// An option file starts from its defaults: a short file fills what it holds
// and leaves working keys for the rest. A button configuration that leaves
// any of the 18 actions without a key (zeros past the 128 bytes of pad bits,
// a zero-filled file) is unreadable: defaults, said, and kept aside before
// the next write.
TEST_F(SaveFiles, AShortButtonConfigKeepsTheDefaultKeysForWhatItLacks) {
  ReadButtonConfig();  // makes the folders
  ButtonConfig defaults{};
  for (int a = 0; a < ACT_COUNT; ++a) {
    defaults.padBit[a] = DefaultPadBit(a);
    defaults.keyCode[a] = DefaultKeyCode(a);
  }
  ButtonConfig file{};
  for (int a = 0; a < 32; ++a) {
    file.padBit[a] = 12;
    file.keyCode[a] = a < ACT_COUNT ? 0x1E : 0x1F;
  }
  ButtonConfig noKey = file;
  for (int a = 0; a < ACT_COUNT; ++a) noKey.keyCode[a] = 0;
  ButtonConfig noDecide = defaults;
  noDecide.keyCode[ACT_DECIDE] = 0;
  ButtonConfig noLastKey = file;
  noLastKey.keyCode[ACT_COUNT - 1] = 0;
  auto bytes = [](const ButtonConfig& c, size_t n) { return std::string(reinterpret_cast<const char*>(&c), n); };
  struct Case {
    const char* what;
    std::string bytes;
    bool unreadable;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"4 bytes", bytes(file, 4), false},
      {"128 bytes", bytes(file, 128), false},
      {"255 bytes", bytes(file, 255), false},
      {"128 zero bytes: pad bits only", std::string(128, '\0'), false},
      {"129 zero bytes: the low byte of up's key", std::string(129, '\0'), true},
      {"132 zero bytes: no key for up", std::string(132, '\0'), true},
      {"140 zero bytes: no arrow keys", std::string(140, '\0'), true},
      {"172 zero bytes: no key for decide", std::string(172, '\0'), true},
      {"196 zero bytes", std::string(196, '\0'), true},
      {"256 zero bytes", std::string(256, '\0'), true},
      {"no key for the actions, keys after them", bytes(noKey, 256), true},
      {"whole, no key for decide", bytes(noDecide, 256), true},
      {"whole, no key for the last action", bytes(noLastKey, 256), true},
      {"whole, no key for the last action, short of it", bytes(noLastKey, 196), false},
  };
  const fs::path path = SaveDir() / "ButtonConfig.dat";
  const fs::path kept = path.string() + ".unreadable";
  for (const Case& c : cases) {
    fs::remove(kept);
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::memset(&gButtonConfig, 0, sizeof gButtonConfig);  // as at the boot
    std::memset(gPadBindings, 0, sizeof gPadBindings);
    std::memset(gKeyBindings, 0, sizeof gKeyBindings);
    GfxDebugClear();
    ReadButtonConfig();

    ButtonConfig expected = defaults;
    if (!c.unreadable) std::memcpy(&expected, c.bytes.data(), c.bytes.size());
    for (int a = 0; a < 32; ++a) {
      EXPECT_EQ(gButtonConfig.padBit[a], expected.padBit[a]) << c.what << ", pad " << a;
      EXPECT_EQ(gButtonConfig.keyCode[a], expected.keyCode[a]) << c.what << ", key " << a;
      EXPECT_EQ(gPadBindings[a].code, expected.padBit[a]) << c.what << ", pad binding " << a;
      EXPECT_EQ(gKeyBindings[a].code, expected.keyCode[a]) << c.what << ", key binding " << a;
    }
    EXPECT_EQ(std::string(GfxDebugText()), c.unreadable ? "ButtonConfig.datを読み込めません。初期値で続けます\n" : "")
        << c.what;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;

    ASSERT_EQ(WriteButtonConfig(), 0) << c.what;
    EXPECT_EQ(fs::exists(kept), c.unreadable) << c.what;
    if (c.unreadable) {
      EXPECT_EQ(ReadBytes(kept), c.bytes) << c.what;
    }
    EXPECT_EQ(ReadBytes(path), bytes(expected, 256)) << c.what;
  }
}

// Volume 0 is a setting: only what a short file lacks stays at 10.
TEST_F(SaveFiles, AShortVolumeFileKeepsTenForWhatItLacks) {
  ReadButtonConfig();
  struct Case {
    const char* what;
    std::string bytes;
    int32_t bgm;
    int32_t se;
  };
  const Case cases[] = {
      {"empty", "", 10, 10},
      {"4 bytes", Words({55}, 4), 55, 10},
      {"6 bytes", std::string("\x37\0\0\0\x07\0", 6), 55, 7},
      {"8 zero bytes", std::string(8, '\0'), 0, 0},
  };
  const fs::path path = SaveDir() / "Volume.dat";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.bytes;
    gVolume = {};
    GfxDebugClear();
    ReadVolume();
    EXPECT_EQ(gVolume.bgmVolume, c.bgm) << c.what;
    EXPECT_EQ(gVolume.seVolume, c.se) << c.what;
    ASSERT_EQ(WriteVolume(), 0) << c.what;
    EXPECT_STREQ(GfxDebugText(), "") << c.what;
    EXPECT_FALSE(fs::exists(path.string() + ".unreadable")) << c.what;
  }
}

// Every kind of save file: a read that fails leaves defaults in memory and
// the file as it was; the first write then keeps it aside (numbered after a
// file kept earlier) and says so; later writes just write.
struct Kind {
  const char* name;
  size_t size;
  void (*read)();
  int32_t (*write)();
};
const Kind kKinds[] = {
    {"ButtonConfig.dat", 256, ReadButtonConfig, WriteButtonConfig},
    {"Volume.dat", 8, ReadVolume, WriteVolume},
    {"Trophy.dat", 128, ReadTrophies, WriteTrophies},
    {"SaveData00.dat", 32896, [] { ReadSaveData(0); }, [] { return WriteSaveData(0); }},
};

TEST_F(SaveFiles, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
  ReadButtonConfig();
  core_test::WithoutPermissionOverride noOverride;
  for (const Kind& k : kKinds) {
    fs::path file = SaveDir() / k.name;
    for (int round = 0; round < 2; ++round) {
      fs::path kept = file.string() + (round == 0 ? ".unreadable" : ".unreadable.2");
      const std::string player(k.size, static_cast<char>(0x21 + round));
      fs::remove(file);
      std::ofstream(file, std::ios::binary) << player;
      core_test::MakeUnreadable(file);
      GfxDebugClear();
      k.read();
      EXPECT_EQ(std::string(GfxDebugText()), std::string(k.name) + "を読み込めません。初期値で続けます\n");
      ASSERT_FALSE(fs::exists(kept)) << kept;

      GfxDebugClear();
      EXPECT_EQ(k.write(), 0) << k.name;
      fs::permissions(kept, fs::perms::owner_read);
      EXPECT_EQ(ReadBytes(kept), player) << kept;
      EXPECT_EQ(std::string(GfxDebugText()),
                std::string("読み込めなかった") + k.name + "を" + kept.filename().string() + "として残しました\n");
      std::string written = ReadBytes(file);
      EXPECT_EQ(written.size(), k.size);
      EXPECT_NE(written, player);
      GfxDebugClear();
      EXPECT_EQ(k.write(), 0);
      EXPECT_STREQ(GfxDebugText(), "");
    }
    EXPECT_FALSE(fs::exists(file.string() + ".unreadable.3"));
  }
  EXPECT_EQ(gVolume.bgmVolume, 10);
  EXPECT_EQ(gSaveSlots[0].life, 100);
}

// Frees a read that waits at a FIFO for a writer: after a while a writer
// comes and goes, and the read then finds the FIFO empty.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(const fs::path& fifo) {
    if (::pipe2(finished_, O_CLOEXEC) != 0) finished_[0] = finished_[1] = -1;
    thread_ = std::thread([this, fifo] {
      pollfd finished{finished_[0], POLLIN, 0};
      if (::poll(&finished, 1, 3000) > 0) return;
      waited_ = true;
      int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoWatchdog() {
    ::close(finished_[0]);
    ::close(finished_[1]);
  }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;
  // Whether the read had to be freed.
  bool Finish() {
    // Should the word not get through, the watchdog ends after its wait.
    ssize_t told = ::write(finished_[1], "!", 1);
    static_cast<void>(told);
    thread_.join();
    return waited_;
  }

 private:
  int finished_[2];
  bool waited_ = false;
  std::thread thread_;
};

// Only a regular file holds a record: a FIFO or a folder in a save file's
// place is an unreadable file, read without waiting and kept aside before
// the first write.
TEST_F(SaveFiles, AFifoOrAFolderInAFilesPlaceIsUnreadable) {
  ReadButtonConfig();
  for (const Kind& k : kKinds) {
    for (bool fifo : {true, false}) {
      std::string what = std::string(k.name) + (fifo ? " as a FIFO" : " as a folder");
      fs::path file = SaveDir() / k.name;
      fs::path kept = file.string() + ".unreadable";
      fs::remove_all(kept);
      fs::remove_all(file);
      if (fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      } else {
        fs::create_directory(file);
      }
      GfxDebugClear();
      FifoWatchdog watchdog(file);
      k.read();
      EXPECT_FALSE(watchdog.Finish()) << what << ": the read waited for a writer";
      EXPECT_EQ(std::string(GfxDebugText()), std::string(k.name) + "を読み込めません。初期値で続けます\n") << what;

      EXPECT_EQ(k.write(), 0) << what;
      EXPECT_TRUE(fifo ? fs::is_fifo(kept) : fs::is_directory(kept)) << what;
      EXPECT_TRUE(fs::is_regular_file(file)) << what;
      EXPECT_EQ(ReadBytes(file).size(), k.size) << what;
    }
  }
}

// Another game on the same save folder may save a whole record at a name
// after this game found the file there unreadable: only the file found is
// kept aside, and this game's write then replaces the other's, as any save
// does.
TEST_F(SaveFiles, OnlyTheFileFoundUnreadableIsKeptAside) {
  ReadButtonConfig();
  struct Case {
    const char* what;
    bool throughLink;  // the name is a link to the FIFO
    void (*between)(const fs::path& file, const std::string& other);
    const char* keptKind;  // what ".unreadable" holds after the write, or nullptr
  };
  const Case cases[] = {
      {"another game kept it aside and saved", false,
       [](const fs::path& file, const std::string& other) {
         fs::rename(file, file.string() + ".unreadable");
         ASSERT_EQ(WriteSaveFile(file.c_str(), other.data(), other.size()), 0);
       },
       "fifo"},
      {"another game saved over it", false,
       [](const fs::path& file, const std::string& other) {
         ASSERT_EQ(WriteSaveFile(file.c_str(), other.data(), other.size()), 0);
       },
       nullptr},
      {"nothing happened, the name is a link", true, [](const fs::path&, const std::string&) {}, "link"},
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : cases) {
      std::string what = std::string(k.name) + ": " + c.what;
      fs::path file = SaveDir() / k.name;
      fs::path fifo = c.throughLink ? data_.path() / "elsewhere" : file;
      for (const char* suffix : {"", ".unreadable", ".unreadable.2"}) fs::remove(file.string() + suffix);
      fs::remove(fifo);
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << what;
      if (c.throughLink) fs::create_symlink(fifo, file);
      k.read();
      const std::string other(k.size, '\x07');
      c.between(file, other);

      GfxDebugClear();
      EXPECT_EQ(k.write(), 0) << what;
      fs::path kept = file.string() + ".unreadable";
      EXPECT_FALSE(fs::exists(file.string() + ".unreadable.2")) << what;
      if (c.keptKind == nullptr) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(kept))) << what;
        EXPECT_STREQ(GfxDebugText(), "") << what;
      } else if (std::strcmp(c.keptKind, "fifo") == 0) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))) << what;
        EXPECT_STREQ(GfxDebugText(), "") << what;
      } else {
        EXPECT_TRUE(fs::is_symlink(kept)) << what;
        EXPECT_EQ(std::string(GfxDebugText()),
                  std::string("読み込めなかった") + k.name + "を" + kept.filename().string() + "として残しました\n")
            << what;
      }
      std::string written = ReadBytes(file);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << what;
      EXPECT_EQ(written.size(), k.size) << what;
      EXPECT_NE(written, other) << what;
    }
  }
}

// A save name that is there but cannot be opened is unreadable, a link to
// storage that is not mounted included: nothing is written over it at the
// read, and the first write renames the link itself aside, its target never
// made or touched. A link to a file that can be read is read through, and
// written through: its file is replaced whole, and the link stays. Another
// user's link is never followed: unreadable, it is kept aside the same way,
// its target neither read nor written.
TEST_F(SaveFiles, ALinkAtASaveNameIsReadThroughOrKeptAsideItself) {
  ReadButtonConfig();
  ReadVolume();
  ReadTrophies();
  ReadSaveData(0);
  // A whole record of each kind that differs from the defaults in one word.
  const struct {
    const char* name;
    size_t word;
    int32_t value;
  } changes[] = {{"ButtonConfig.dat", 32 + ACT_ATTACK, 0x1E}, {"Volume.dat", 0, 33}, {"Trophy.dat", 5, 1},
                 {"SaveData00.dat", SLOT_PLAY_FRAMES, 1234}};
  struct Case {
    const char* what;
    bool made;      // the link's target exists
    bool readable;  // and may be read
    bool others;    // the link is another user's
  };
  const Case cases[] = {
      {"a link to storage that is not mounted", false, false, false},
      {"a link to a file that can be read", true, true, false},
      {"a link to a file without read permission", true, false, false},
      {"another user's link to a file that can be read", true, true, true},
  };
  core_test::WithoutPermissionOverride noOverride;
  std::string notRun;
  for (const Kind& k : kKinds) {
    fs::path file = SaveDir() / k.name;
    std::string record = ReadBytes(file);
    ASSERT_EQ(record.size(), k.size) << k.name;
    for (const auto& change : changes) {
      if (std::strcmp(change.name, k.name) == 0) std::memcpy(&record[4 * change.word], &change.value, 4);
    }
    for (const Case& c : cases) {
      std::string what = std::string(k.name) + ": " + c.what;
      fs::path target = data_.path() / "storage" / k.name;
      fs::remove_all(data_.path() / "storage");
      if (c.made) {
        fs::create_directory(data_.path() / "storage");
        std::ofstream(target, std::ios::binary) << record;
        if (!c.readable) core_test::MakeUnreadable(target);
      }
      fs::path kept = file.string() + ".unreadable";
      fs::remove(kept);
      fs::remove(file);
      fs::create_symlink(target, file);
      if (c.others && (geteuid() != 0 || lchown(file.c_str(), 4242, 4242) != 0)) {
        notRun += " " + what + ";";
        continue;
      }
      const bool followed = c.readable && !c.others;

      GfxDebugClear();
      k.read();
      EXPECT_EQ(std::string(GfxDebugText()),
                followed ? "" : std::string(k.name) + "を読み込めません。初期値で続けます\n")
          << what;
      EXPECT_TRUE(fs::is_symlink(file)) << what << ": written over at the read";

      struct stat before {}, after {};
      if (c.made) {
        ASSERT_EQ(lstat(target.c_str(), &before), 0) << what;
      }
      GfxDebugClear();
      EXPECT_EQ(k.write(), 0) << what;
      EXPECT_EQ(ReadBytes(file).size(), k.size) << what;
      if (followed) {
        EXPECT_TRUE(fs::is_symlink(file)) << what << ": the link was replaced";
        ASSERT_EQ(lstat(target.c_str(), &after), 0) << what;
        EXPECT_NE(after.st_ino, before.st_ino) << what << ": not written through the link";
        EXPECT_EQ(ReadBytes(file), record) << what << ": not read through the link";
        EXPECT_FALSE(fs::exists(fs::symlink_status(kept))) << what;
        EXPECT_STREQ(GfxDebugText(), "") << what;
      } else {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << what;
        EXPECT_NE(ReadBytes(file), record) << what;
        ASSERT_TRUE(fs::is_symlink(kept)) << what;
        EXPECT_EQ(fs::read_symlink(kept), target) << what;
        EXPECT_EQ(std::string(GfxDebugText()),
                  std::string("読み込めなかった") + k.name + "を" + kept.filename().string() + "として残しました\n")
            << what;
      }
      EXPECT_EQ(fs::exists(fs::symlink_status(target)), c.made) << what;
      if (c.made && !followed) {
        fs::permissions(target, fs::perms::owner_read);
        EXPECT_EQ(ReadBytes(target), record) << what << ": the target was touched";
        EXPECT_EQ(lstat(target.c_str(), &after), 0) << what;
        EXPECT_EQ(after.st_ino, before.st_ino) << what << ": the target was replaced";
      }
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "needs root, to give a link to another user:" << notRun;
}

// An inode number freed by a deletion may be given to the next new file (a
// fresh ext4 does so): should the player delete the unreadable file and
// another game then save a whole record at its name, the file there has the
// found file's device and inode but a change time of its own, and is not
// kept aside.
TEST_F(SaveFiles, AFileUnderTheFoundInodeNumberIsToldApartByItsTime) {
  ReadButtonConfig();
  const fs::path file = SaveDir() / "Volume.dat";
  const fs::path kept = file.string() + ".unreadable";
  const std::string other(8, '\x07');
  int32_t record[2];
  // Found unreadable: a FIFO in the file's place.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  SaveFileId found;
  ASSERT_EQ(ReadSaveFile(file.c_str(), record, sizeof record, &found), SAVE_READ_FAILED);
  ASSERT_TRUE(found.known);
  // Deleted, and a whole save written at the name by another game, in a later
  // clock tick than the FIFO's.
  fs::remove(file);
  SaveFileId fresh;
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 1000) << "the clock never moved on";
    ASSERT_EQ(WriteSaveFile(file.c_str(), other.data(), other.size()), 0);
    ASSERT_EQ(ReadSaveFile(file.c_str(), record, sizeof record, &fresh), SAVE_READ_OK);
    if (fresh.seconds != found.seconds || fresh.nanoseconds != found.nanoseconds) break;
    ::usleep(1000);
  }
  // The new file as the file system that reuses the number would show it:
  // the found file's time under the new file's device and inode.
  SaveFileId reused = found;
  reused.device = fresh.device;
  reused.inode = fresh.inode;

  char keptPath[SYS_PATH_MAX];
  EXPECT_EQ(KeepUnreadableFile(file.c_str(), reused, keptPath, sizeof keptPath), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(kept)));
  EXPECT_EQ(ReadBytes(file), other);
  // The file at the name, known whole, is still kept aside.
  EXPECT_EQ(KeepUnreadableFile(file.c_str(), fresh, keptPath, sizeof keptPath), 0);
  EXPECT_EQ(fs::path(keptPath), kept);
  EXPECT_EQ(ReadBytes(kept), other);
}

// A file system that keeps birth times knows the file found unreadable
// through a change of its status, such as a new link (or the player's chmod
// that makes it readable again): it is still kept aside, never replaced.
TEST_F(SaveFiles, TheFileFoundUnreadableIsKeptAsideAfterItsStatusChanged) {
  ReadButtonConfig();
  const fs::path file = SaveDir() / "Trophy.dat";
  const fs::path kept = file.string() + ".unreadable";
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  int32_t record[32];
  SaveFileId found;
  ASSERT_EQ(ReadSaveFile(file.c_str(), record, sizeof record, &found), SAVE_READ_FAILED);
  if (!found.birth) GTEST_SKIP() << "the file system keeps no birth times";
  struct stat before, after;
  ASSERT_EQ(::lstat(file.c_str(), &before), 0);
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 1000) << "the change time never moved on";
    const fs::path link = SaveDir() / ("link" + std::to_string(attempt));
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
    ::usleep(1000);
  }
  char keptPath[SYS_PATH_MAX];
  EXPECT_EQ(KeepUnreadableFile(file.c_str(), found, keptPath, sizeof keptPath), 0);
  EXPECT_EQ(fs::path(keptPath), kept);
  struct stat at;
  ASSERT_EQ(::lstat(kept.c_str(), &at), 0);
  EXPECT_TRUE(S_ISFIFO(at.st_mode));
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
}

// A save folder whose path cannot be looked up (a part of it is a file, or
// may not be searched) is the cause of every file's failed read: said once,
// with the folder's path, in place of a line for each file. The files count
// as unreadable (nothing written at the read). A folder not made yet is a
// first start: the files are missing, and written.
TEST_F(SaveFiles, ASaveFolderThatCannotBeMadeIsSaidOnce) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& data);  // data: the data folder's path, not made
  };
  const Case cases[] = {
      {"the data folder is a file", [](const fs::path& data) { std::ofstream(data) << "not a folder"; }},
      {"ORVEL is a file",
       [](const fs::path& data) {
         fs::create_directories(data / "MOSSGATE_LABS");
         std::ofstream(data / "MOSSGATE_LABS" / "ORVEL") << "not a folder";
       }},
      {"the save folder may not be searched",
       [](const fs::path& data) {
         fs::create_directories(data / "MOSSGATE_LABS" / "ORVEL" / "SaveData");
         std::ofstream(data / "MOSSGATE_LABS" / "ORVEL" / "SaveData" / "Volume.dat") << "player";
         fs::permissions(data / "MOSSGATE_LABS" / "ORVEL" / "SaveData", fs::perms::none);
       }},
      {"MOSSGATE_LABS is a link to itself",
       [](const fs::path& data) {
         fs::create_directories(data);
         fs::create_symlink("MOSSGATE_LABS", data / "MOSSGATE_LABS");
       }},
  };
  core_test::WithoutPermissionOverride noOverride;
  int number = 0;
  for (const Case& c : cases) {
    fs::path data = data_.path() / ("case" + std::to_string(++number));
    c.make(data);
    std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data.c_str());
    const std::string line =
        "セーブフォルダ" + (data / "MOSSGATE_LABS" / "ORVEL" / "SaveData").string() + "を作成できません。初期値で続けます\n";
    for (int boot = 0; boot < 2; ++boot) {
      std::string what = std::string(c.what) + (boot == 0 ? "" : ", the next boot");
      InitSavePaths();
      gVolume = {};
      GfxDebugClear();
      ReadButtonConfig();
      ReadVolume();
      ReadTrophies();
      for (int32_t slot = 0; slot < SAVE_SLOT_COUNT; ++slot) ReadSaveData(slot);
      EXPECT_EQ(std::string(GfxDebugText()), line) << what;
      EXPECT_EQ(gVolume.bgmVolume, 10) << what;
      EXPECT_EQ(gKeyBindings[ACT_DECIDE].code, DefaultKeyCode(ACT_DECIDE)) << what;
    }
    // A later write moves nothing it has not seen and writes nowhere else.
    GfxDebugClear();
    EXPECT_EQ(WriteVolume(), -1) << c.what;
    EXPECT_EQ(std::string(GfxDebugText()),
              "音量のセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n")
        << c.what;
    std::error_code notThere;
    fs::permissions(data / "MOSSGATE_LABS" / "ORVEL" / "SaveData", fs::perms::owner_all, notThere);
  }
  EXPECT_EQ(ReadBytes(data_.path() / "case1"), "not a folder");
  EXPECT_EQ(ReadBytes(data_.path() / "case3" / "MOSSGATE_LABS" / "ORVEL" / "SaveData" / "Volume.dat"), "player");

  // The first start: the data folder is not made yet.
  fs::path fresh = data_.path() / "fresh";
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", fresh.c_str());
  InitSavePaths();
  GfxDebugClear();
  ReadButtonConfig();
  ReadVolume();
  EXPECT_STREQ(GfxDebugText(), "");
  EXPECT_EQ(ReadBytes(fresh / "MOSSGATE_LABS" / "ORVEL" / "SaveData" / "Volume.dat"), Words({10, 10}, 8));
}

// The umask decides a new save file's mode, as for any file the user makes;
// a file replaced keeps its own, whatever the umask.
TEST_F(SaveFiles, AWrittenFileTakesItsModeFromTheUmask) {
  ReadButtonConfig();
  const fs::path file = SaveDir() / "Volume.dat";
  const struct {
    mode_t umask;
    fs::perms mode;
  } cases[] = {
      {022, fs::perms(0644)},
      {077, fs::perms(0600)},
      {002, fs::perms(0664)},
  };
  for (const auto& c : cases) {
    fs::remove(file);
    mode_t before = ::umask(c.umask);
    EXPECT_EQ(WriteVolume(), 0);
    ::umask(before);
    EXPECT_EQ(fs::status(file).permissions(), c.mode) << std::oct << c.umask;
  }
  fs::permissions(file, fs::perms(0600));
  mode_t before = ::umask(022);
  EXPECT_EQ(WriteVolume(), 0);
  ::umask(before);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
}

TEST_F(SaveFiles, NoWriteWhenAnUnreadableFileCannotBeKeptAside) {
  ReadButtonConfig();
  fs::path file = SaveDir() / "Trophy.dat";
  const std::string player(128, '\x01');
  std::ofstream(file, std::ios::binary) << player;
  core_test::MakeUnreadable(file);
  // Every name it could be kept under holds a file kept earlier.
  std::ofstream(file.string() + ".unreadable") << "kept";
  for (int n = 2; n < 1000; ++n) std::ofstream(file.string() + ".unreadable." + std::to_string(n)) << "kept";
  {
    core_test::WithoutPermissionOverride noOverride;
    ReadTrophies();
    GfxDebugClear();
    gTrophyWon[4] = 1;
    EXPECT_EQ(WriteTrophies(), -1);
    EXPECT_EQ(std::string(GfxDebugText()),
              "トロフィーのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n");
  }
  EXPECT_EQ(ReadBytes(file), player);
  EXPECT_EQ(ReadBytes(file.string() + ".unreadable.999"), "kept");
}

TEST_F(SaveFiles, AFailedWriteIsReportedAndTheOldFileStays) {
  ReadButtonConfig();
  ReadTrophies();
  std::string before = ReadBytes(SaveDir() / "Trophy.dat");
  // The temporary file cannot be made: the folder takes no new file.
  fs::permissions(SaveDir(), fs::perms(0555));
  {
    core_test::WithoutPermissionOverride noOverride;
    gTrophyWon[3] = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteTrophies(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanterns: cannot write the save file " + (SaveDir() / "Trophy.dat").string() + ": Permission denied\n");
  }
  fs::permissions(SaveDir(), fs::perms(0755));
  EXPECT_EQ(ReadBytes(SaveDir() / "Trophy.dat"), before);
  EXPECT_EQ(std::string(GfxDebugText()),
            "トロフィーのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n");

  // A slot whose folder is gone fails the same way.
  GfxDebugClear();
  fs::remove_all(SaveDir());
  ResetSaveSlot(0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteSaveData(0), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(": No such file or directory\n"), std::string::npos);
  EXPECT_EQ(std::string(GfxDebugText()), "セーブに失敗しています。詳しくはReadMeをご覧下さい\n");
}

TEST_F(SaveFiles, Getters) {
  ResetSaveSlot(0);
  gObjects[0].statusTimer[STATUS_LOWERED] = 0;
  EXPECT_EQ(GetStat(13), 15);
  gObjects[0].statusTimer[STATUS_LOWERED] = 5;
  EXPECT_EQ(GetStat(13), 7);
  EXPECT_EQ(GetStat(2), 100);
  gObjects[0].statusTimer[STATUS_LOWERED] = 0;

  EXPECT_EQ(GetSyegaDisplayLevel(-1), 0);
  gRingTable[3][0] = 40;
  gRingTable[3][1] = 70;
  gSaveSlots[0].syegaLevel[3] = 0;
  EXPECT_EQ(GetSyegaExpToNext(3), 40);
  gSaveSlots[0].syegaLevel[3] = 1;
  gSaveSlots[0].syegaExp[3] = 50;
  EXPECT_EQ(GetSyegaExpToNext(3), 60);

  int32_t index = -1;
  EXPECT_EQ(FindFirstReleaseAbility(&index), 0);
  EXPECT_EQ(index, 16);
  gSaveSlots[0].releaseAbility[5] = 2;
  EXPECT_EQ(FindFirstReleaseAbility(&index), 1);
  EXPECT_EQ(index, 5);
}

}  // namespace
