// Raw save-file access (temporary file and rename) and the range checks of
// values read back.
#include "core/save_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int MakeSaveFilePath(char* buffer, size_t size, const char* name) {
  if (gSavePath[0] == '\0') return -1;
  int n = std::snprintf(buffer, size, "%s/SaveData/%s", gSavePath, name);
  return n < 0 || static_cast<size_t>(n) >= size ? -1 : 0;
}

int ReadSaveFile(const char* path, void* record, size_t size) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return errno == ENOENT ? SAVE_READ_MISSING : SAVE_READ_FAILED;
  // Read into a copy so that a failing read leaves the record as it was.
  unsigned char buffer[sizeof(SaveSlot)];
  if (size > sizeof buffer) size = sizeof buffer;
  size_t got = std::fread(buffer, 1, size, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return SAVE_READ_FAILED;
  auto* out = static_cast<unsigned char*>(record);
  for (size_t i = 0; i < got; ++i) out[i] = buffer[i];
  return SAVE_READ_OK;
}

namespace {

// Syncs the folder holding path, so that a rename in it outlives a crash.
int SyncFolderOf(const char* path) {
  char folder[600];
  int n = std::snprintf(folder, sizeof folder, "%s", path);
  if (n < 0 || static_cast<size_t>(n) >= sizeof folder) return -1;
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) return -1;
  slash[slash == folder ? 1 : 0] = '\0';
  int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? 0 : -1;
}

}  // namespace

int WriteSaveFile(const char* path, const void* record, size_t size) {
  char temp[600];
  int n = std::snprintf(temp, sizeof temp, "%s.tmp", path);
  if (n < 0 || static_cast<size_t>(n) >= sizeof temp) return -1;
  std::FILE* file = std::fopen(temp, "wb");
  if (file == nullptr) return -1;
  bool ok = std::fwrite(record, 1, size, file) == size;
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temp, path) == 0) return SyncFolderOf(path);
  std::remove(temp);
  return -1;
}

int KeepUnreadableFile(const char* path, char* kept, size_t size) {
  for (int number = 1; number < 1000; ++number) {
    int n = number == 1 ? std::snprintf(kept, size, "%s.unreadable", path)
                        : std::snprintf(kept, size, "%s.unreadable.%d", path, number);
    if (n < 0 || static_cast<size_t>(n) >= size) return -1;
    if (::renameat2(AT_FDCWD, path, AT_FDCWD, kept, RENAME_NOREPLACE) == 0) return 0;
    if (errno == ENOENT) return 1;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

int MakeSaveFolders() {
  if (gSavePath[0] == '\0') return -1;
  static const char* const kParts[] = {"/MOSSGATE_LABS", "/ORVEL", "/SaveData"};
  char path[600];
  int n = std::snprintf(path, sizeof path, "%s", gLocalAppData);
  if (n < 0 || static_cast<size_t>(n) >= sizeof path) return -1;
  size_t length = static_cast<size_t>(n);
  // The data folder itself may not exist yet on a fresh account (it always
  // does where the game came from): make it and its missing parents.
  for (size_t i = 1; i <= length; ++i) {
    if (path[i] != '/' && path[i] != '\0') continue;
    char kept = path[i];
    path[i] = '\0';
    if (::mkdir(path, 0700) != 0 && errno != EEXIST) return -1;
    path[i] = kept;
  }
  for (const char* part : kParts) {
    n = std::snprintf(path + length, sizeof path - length, "%s", part);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path - length) return -1;
    length += static_cast<size_t>(n);
    if (::mkdir(path, 0755) != 0 && errno != EEXIST) return -1;
  }
  return 0;
}

namespace {

void Limit(int32_t& value, int32_t low, int32_t high, int32_t fallback) {
  if (value < low || value > high) value = fallback;
}

}  // namespace

void CheckSaveSlot(SaveSlot& slot) {
  Limit(slot.difficulty, DIFF_EASY, DIFF_LUNATIC, DIFF_EASY);
  Limit(slot.equippedSyega, 0, 8, 0);
  Limit(slot.saveBlock, 0, 31, 0);
  Limit(slot.saveEntrySide, 0, 1, 1);
  // Syega levels index the ring table's 128 levels; -1 is "not owned".
  for (int32_t& level : slot.syegaLevel) Limit(level, -1, RING_LEVELS - 1, -1);
  // Combo skills index the 5-entry cost table, techniques the 6-entry one
  // (the fifth technique is free).
  for (int32_t& skill : slot.comboChain) Limit(skill, 0, 4, 0);
  for (int32_t& skill : slot.comboChainAlt) Limit(skill, 0, 4, 0);
  for (int32_t& technique : slot.techniqueSlot) Limit(technique, 0, 5, 0);
  // React units count sockets drawn and blinks spawned every frame; play
  // reaches a few dozen at most, so a damaged count goes back to the start's.
  Limit(slot.reactUnits, 0, 99, 3);
}

void CheckButtonConfig(ButtonConfig& config) {
  for (int a = 0; a < 32; ++a) {
    Limit(config.padBit[a], 0, 31, DefaultPadBit(a));
    Limit(config.keyCode[a], 0, 255, DefaultKeyCode(a));
  }
}
