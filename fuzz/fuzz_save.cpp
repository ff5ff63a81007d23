// One save file's reader on arbitrary file bytes, through the game's own
// read and checks, then the uses of what was read: the input bindings, the
// slot's getters, the volumes' conversion. The file is chosen at build time
// (-DSAVE_FILE="slot", "buttons", "volume" or "trophy", see fuzz/build.sh).
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/save_io.h"

#ifndef SAVE_FILE
#error "SAVE_FILE names the save file to fuzz"
#endif

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken limit: %s\n", what);
  std::abort();
}

void Slot() {
  std::memset(&gSaveSlots[0], 0, sizeof gSaveSlots[0]);
  ReadSaveData(0);
  gCurrentSlot = 0;
  for (int32_t i = 0; i < SAVE_HEADER_WORDS; ++i) GetStat(i);
  for (int32_t s = -1; s < RING_ROWS; ++s) {
    GetSyegaDisplayLevel(s);
    GetSyegaExpToNext(s);
  }
  int32_t ability = 0;
  FindFirstReleaseAbility(&ability);
}

// Pad bits shift a one, key codes index the 256 key states.
void Buttons() {
  ReadButtonConfig();
  for (int a = 0; a < 32; ++a) {
    Require(gPadBindings[a].code >= 0 && gPadBindings[a].code < 32, "pad bit");
    Require(gKeyBindings[a].code >= 0 && gKeyBindings[a].code < 256, "key code");
  }
}

// Both percentages as the sound layer gets them, through the game's own
// conversion: its scaling must stay an int.
void VolumeFile() {
  ReadVolume();
  [[maybe_unused]] static volatile int levels[2];  // kept, so the conversions are not dropped
  levels[0] = PlatformVolume(gVolume.bgmVolume);
  levels[1] = PlatformVolume(gVolume.seVolume);
}

void Trophies() { ReadTrophies(); }

struct File {
  const char* name;
  const char* fileName;
  void (*read)();
};

const File kFiles[] = {
    {"slot", "SaveData00.dat", Slot},
    {"buttons", "ButtonConfig.dat", Buttons},
    {"volume", "Volume.dat", VolumeFile},
    {"trophy", "Trophy.dat", Trophies},
};

const File& FindFile() {
  for (const File& f : kFiles) {
    if (std::strcmp(f.name, SAVE_FILE) == 0) return f;
  }
  std::fprintf(stderr, "no save file named %s\n", SAVE_FILE);
  std::abort();
}

std::string gFolder;

void RemoveFolder() { std::filesystem::remove_all(gFolder); }

// A save folder of its own under the temporary folder (in memory where it
// can be), removed at the end of the run.
std::string MakeSaveFolder(const char* fileName) {
  const char* tmp = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(tmp) + "/lanterns-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  gFolder = folder;
  std::atexit(RemoveFolder);
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", folder.c_str());
  InitSavePaths();
  Require(MakeSaveFolders() == 0, "save folder");
  char path[600];
  Require(MakeSaveFilePath(path, sizeof path, fileName) == 0, "save path");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const File& file = FindFile();
  static const std::string path = MakeSaveFolder(file.fileName);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  Require(out != nullptr && std::fwrite(data, 1, size, out) == size && std::fclose(out) == 0, "input file");
  file.read();
  return 0;
}
