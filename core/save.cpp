// The save folder and the four kinds of save file, with the getters over the
// slot in play.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "core/save_io.h"
#include "core/save_text.h"

char gSavePath[SYS_PATH_MAX];
char gWorkPath[SYS_PATH_MAX];
SaveSlot gSaveSlots[SAVE_SLOT_COUNT];
int32_t gCurrentSlot;
ButtonConfig gButtonConfig;
Volume gVolume;
int32_t gTrophyWon[32];

namespace {

// The save files by number: the slots first, then the three option files.
enum { FILE_BUTTON_CONFIG = SAVE_SLOT_COUNT, FILE_VOLUME, FILE_TROPHY, FILE_COUNT };

const char* const kOptionFileNames[3] = {"ButtonConfig.dat", "Volume.dat", "Trophy.dat"};

// Files whose last read failed, and the file each read found: its bytes are
// moved aside before the first write that would replace them, as long as it
// is still the file at the name.
bool gSaveFileUnreadable[FILE_COUNT];
SaveFileId gSaveFileFound[FILE_COUNT];
// Whether the folder's line has been said: once, not once a file.
bool gSaveFolderReported;

void SaveFileName(int file, char* buffer, size_t size) {
  if (file < SAVE_SLOT_COUNT) {
    std::snprintf(buffer, size, "SaveData%02d.dat", file);
  } else {
    std::snprintf(buffer, size, "%s", kOptionFileNames[file - SAVE_SLOT_COUNT]);
  }
}

// The file last read is unreadable: said on the overlay and remembered.
int SetReadFailed(int file) {
  char name[32];
  SaveFileName(file, name, sizeof name);
  gSaveFileUnreadable[file] = true;
  GfxDebugPrintf(gSaveReadFailedLine, name);
  return SAVE_READ_FAILED;
}

// Reads one file into its record; returns the read result. A file that
// exists but cannot be read is reported and remembered.
int ReadNumberedFile(int file, void* record, size_t size) {
  char name[32];
  char path[SYS_PATH_MAX];
  SaveFileName(file, name, sizeof name);
  if (MakeSaveFilePath(path, sizeof path, name) != 0) return SAVE_READ_FAILED;
  int result = ReadSaveFile(path, record, size, &gSaveFileFound[file]);
  gSaveFileUnreadable[file] = false;
  if (result == SAVE_READ_NO_FOLDER) {
    // Unreadable like a file, so that nothing at the name is ever replaced
    // unseen, but the cause is the folder's, said once.
    gSaveFileUnreadable[file] = true;
    if (!gSaveFolderReported) {
      gSaveFolderReported = true;
      *std::strrchr(path, '/') = '\0';  // the folder's path
      GfxDebugPrintf(gSaveFolderFailedLine, path);
    }
    return SAVE_READ_FAILED;
  }
  return result == SAVE_READ_FAILED ? SetReadFailed(file) : result;
}

// A file whose last read failed is moved aside first; no write when that
// fails, so that its bytes are never replaced by defaults.
bool SetUnreadableFileAside(int file, const char* path, const char* name) {
  if (!gSaveFileUnreadable[file]) return true;
  char kept[SYS_PATH_MAX];
  int result = KeepUnreadableFile(path, gSaveFileFound[file], kept, sizeof kept);
  if (result < 0) return false;
  if (result == 0) {
    const char* keptName = std::strrchr(kept, '/');
    GfxDebugPrintf(gSaveKeptLine, name, keptName != nullptr ? keptName + 1 : kept);
  }
  gSaveFileUnreadable[file] = false;
  return true;
}

int WriteNumberedFile(int file, const void* record, size_t size) {
  char name[32];
  char path[SYS_PATH_MAX];
  SaveFileName(file, name, sizeof name);
  const bool named = MakeSaveFilePath(path, sizeof path, name) == 0;
  if (!named) errno = ENAMETOOLONG;
  if (named && SetUnreadableFileAside(file, path, name) && WriteSaveFile(path, record, size) == 0) return 0;
  // The screen says that the save failed; standard error says why.
  SysLogError("lanterns: cannot write the save file %s: %s\n", named ? path : name, std::strerror(errno));
  GfxDebugPrintf("%s", gSaveWriteFailedLines[file < SAVE_SLOT_COUNT ? 0 : file - SAVE_SLOT_COUNT + 1]);
  return -1;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < SAVE_SLOT_COUNT; }

}  // namespace

void InitSavePaths() {
  if (SysGetCurrentDir(gWorkPath, sizeof gWorkPath) != 0) gWorkPath[0] = '\0';
  // A data folder too long for the save names, or none at all, leaves no
  // save path, so that no file is ever written to a truncated path or the
  // filesystem root.
  if (gLocalAppData[0] == '\0' || std::strlen(gLocalAppData) > SAVE_BASE_MAX) {
    gSavePath[0] = '\0';
  } else {
    std::snprintf(gSavePath, sizeof gSavePath, "%s/MOSSGATE_LABS/ORVEL", gLocalAppData);
  }
  // What was learnt about the files of another folder no longer holds.
  for (bool& unreadable : gSaveFileUnreadable) unreadable = false;
  gSaveFolderReported = false;
}

void ResetSaveSlot(int32_t slot) {
  if (!ValidSlot(slot)) return;
  SaveSlot& s = gSaveSlots[slot];
  std::memset(&s, 0, sizeof s);
  for (int32_t& level : s.syegaLevel) level = -1;
  s.life = 100;
  s.maxLife = 100;
  s.reactUnits = 3;
  s.traceBars = 1;
  s.attack = 14;
  s.defence = 16;
  s.speed = 15;
  s.charm = 9;
  s.reserved15 = -1;
  s.saveEntrySide = 1;
  s.comboChain[0] = 1;
  s.comboChain[1] = 2;
  s.comboChain[2] = 1;
  s.comboChain[3] = 2;
  s.comboLevel[0] = 1;
  s.comboLevel[1] = 1;
  s.comboLevel[2] = 1;
  s.techniqueLevel[0] = 1;
}

int32_t ReadSaveData(int32_t slot) {
  if (!ValidSlot(slot)) return SAVE_READ_FAILED;
  int result = ReloadSaveData(slot);
  if (result == SAVE_READ_OK) return result;
  ResetSaveSlot(slot);
  if (result == SAVE_READ_MISSING) WriteSaveData(slot);
  return result;
}

int32_t ReloadSaveData(int32_t slot) {
  if (!ValidSlot(slot)) return SAVE_READ_FAILED;
  int result = ReadNumberedFile(slot, &gSaveSlots[slot], sizeof(SaveSlot));
  if (result == SAVE_READ_OK) CheckSaveSlot(gSaveSlots[slot]);
  return result;
}

int32_t WriteSaveData(int32_t slot) {
  if (!ValidSlot(slot)) return -1;
  return WriteNumberedFile(slot, &gSaveSlots[slot], sizeof(SaveSlot));
}

void ReadButtonConfig() {
  // The defaults first: a short file fills what it holds and keeps them for
  // the rest.
  SetDefaultButtonConfig();
  ButtonConfig config = gButtonConfig;
  int result = ReadNumberedFile(FILE_BUTTON_CONFIG, &config, sizeof config);
  if (result == SAVE_READ_OK) {
    CheckButtonConfig(config);
    // Every action's default key is non-zero and no capture on the button
    // screen makes a 0, so an action without a key is damage (zeros past the
    // pad bits, say): the record counts as unreadable, and the player keeps
    // the default keys.
    bool everyKey = true;
    for (int a = 0; a < ACT_COUNT; ++a) everyKey = everyKey && config.keyCode[a] != 0;
    if (!everyKey) result = SetReadFailed(FILE_BUTTON_CONFIG);
  }
  if (result == SAVE_READ_OK) {
    gButtonConfig = config;
    for (int a = 0; a < 32; ++a) {
      gPadBindings[a].code = gButtonConfig.padBit[a];
      gKeyBindings[a].code = gButtonConfig.keyCode[a];
    }
    return;
  }
  if (result != SAVE_READ_MISSING) return;
  WriteButtonConfig();
  CreateSaveDataShortcut("SaveData.lnk");
}

int32_t WriteButtonConfig() {
  // The only write that makes the folders: the boot reads this file first.
  MakeSaveFolders();
  for (int a = 0; a < 32; ++a) {
    gButtonConfig.padBit[a] = gPadBindings[a].code;
    gButtonConfig.keyCode[a] = gKeyBindings[a].code;
  }
  return WriteNumberedFile(FILE_BUTTON_CONFIG, &gButtonConfig, sizeof gButtonConfig);
}

void ReadVolume() {
  // The defaults first: a short file fills what it holds and keeps them for
  // the rest.
  gVolume.bgmVolume = 10;
  gVolume.seVolume = 10;
  int result = ReadNumberedFile(FILE_VOLUME, &gVolume, sizeof gVolume);
  if (result == SAVE_READ_OK) CheckVolume(gVolume);
  if (result == SAVE_READ_MISSING) WriteVolume();
}

int32_t WriteVolume() { return WriteNumberedFile(FILE_VOLUME, &gVolume, sizeof gVolume); }

int PlatformVolume(int32_t percent) { return static_cast<int>(percent * 0.01 * 255); }

void ReadTrophies() {
  int result = ReadNumberedFile(FILE_TROPHY, gTrophyWon, sizeof gTrophyWon);
  if (result == SAVE_READ_OK) return;
  std::memset(gTrophyWon, 0, sizeof gTrophyWon);
  if (result == SAVE_READ_MISSING) WriteTrophies();
}

int32_t WriteTrophies() { return WriteNumberedFile(FILE_TROPHY, gTrophyWon, sizeof gTrophyWon); }

int32_t CreateSaveDataShortcut(const char* linkName) {
  // A symbolic link in the working folder pointing at the save folder; none
  // when either path is not known whole.
  if (gWorkPath[0] != '/' || gSavePath[0] != '/') return 0;
  char target[SYS_PATH_MAX];
  int n = std::snprintf(target, sizeof target, "%s/SaveData", gSavePath);
  if (n < 0 || static_cast<size_t>(n) >= sizeof target) return 0;
  char link[SYS_PATH_MAX];
  n = std::snprintf(link, sizeof link, "%s/%s", gWorkPath, linkName);
  if (n < 0 || static_cast<size_t>(n) >= sizeof link) return 0;
  // A link left by an earlier save folder is replaced; anything else of that
  // name is the user's and stays.
  struct stat info;
  if (::lstat(link, &info) == 0) {
    if (!S_ISLNK(info.st_mode)) return 0;
    char old[sizeof target];
    ssize_t length = ::readlink(link, old, sizeof old);
    if (length >= 0 && static_cast<size_t>(length) < sizeof old) {
      old[length] = '\0';
      if (std::strcmp(old, target) == 0) return 1;
    }
    if (::unlink(link) != 0) return 0;
  }
  return ::symlink(target, link) == 0 ? 1 : 0;
}

void CountPlayFrame() {
  if (gScene != SCENE_STAGE && gScene != SCENE_WORLD_MAP && gScene != SCENE_TOWN) return;
  if (gCurrentSlot >= 0 && gCurrentSlot < SAVE_SLOT_COUNT) gSaveSlots[gCurrentSlot].playFrames += 1;
}

int32_t GetStat(int32_t i) {
  if (i < 0 || i >= SAVE_HEADER_WORDS) return 0;
  int32_t value = CurrentSlot().words[i];
  if (i >= SLOT_ATTACK && i <= SLOT_CHARM && gObjects[0].statusTimer[STATUS_LOWERED] != 0) {
    value /= 2;
  }
  return value;
}

int32_t GetSyegaDisplayLevel(int32_t s) {
  const SaveSlot& slot = CurrentSlot();
  if (s == -1) s = slot.equippedSyega;
  if (s < 0 || s >= 256) return 0;
  return slot.syegaLevel[s] + 1;
}

int32_t GetSyegaExpToNext(int32_t s) {
  const SaveSlot& slot = CurrentSlot();
  if (s == -1) s = slot.equippedSyega;
  if (s < 0 || s >= RING_ROWS) return 0;
  int32_t count = GetSyegaDisplayLevel(s);
  if (count > RING_LEVELS) count = RING_LEVELS;
  // Summed wide: the top level's entry is 999,999,999, and a crafted row
  // can pass the int range either way, where the result is held at its edge.
  int64_t sum = 0;
  for (int32_t level = 0; level < count; ++level) sum += gRingTable[s][level];
  int64_t next = sum - slot.syegaExp[s];
  if (next > INT32_MAX) return INT32_MAX;
  if (next < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(next);
}

int32_t FindFirstReleaseAbility(int32_t* index) {
  const SaveSlot& slot = CurrentSlot();
  for (int32_t i = 0; i < 16; ++i) {
    if (slot.releaseAbility[i] > 0) {
      if (index) *index = i;
      return 1;
    }
  }
  if (index) *index = 16;
  return 0;
}
