// Raw save-file access (each write through a temporary file of its own and a
// rename) and the range checks of values read back.
#include "core/save_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/file.h"

int MakeSaveFilePath(char* buffer, size_t size, const char* name) {
  if (gSavePath[0] == '\0') return -1;
  int n = std::snprintf(buffer, size, "%s/SaveData/%s", gSavePath, name);
  return n < 0 || static_cast<size_t>(n) >= size ? -1 : 0;
}

namespace {

// Looks a name up (flags as statx takes them) with the fields that tell one
// file from another; 0, or -1 with errno.
int LookUp(int folder, const char* path, int flags, struct statx* info) {
  return ::statx(folder, path, flags, STATX_TYPE | STATX_INO | STATX_CTIME | STATX_BTIME, info);
}

SaveFileId IdOf(const struct statx& info) {
  SaveFileId id{true, makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino, false, 0, 0};
  // The birth time where the file system keeps one: it stays the file's own
  // through a change of mode or links, which moves the change time on.
  const struct statx_timestamp& time = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime;
  id.birth = (info.stx_mask & STATX_BTIME) != 0;
  id.seconds = time.tv_sec;
  id.nanoseconds = time.tv_nsec;
  return id;
}

bool IsFile(const struct statx& info, const SaveFileId& found) {
  SaveFileId id = IdOf(info);
  return id.device == found.device && id.inode == found.inode && id.birth == found.birth &&
         id.seconds == found.seconds && id.nanoseconds == found.nanoseconds;
}

}  // namespace

int ReadSaveFile(const char* path, void* record, size_t size, SaveFileId* found) {
  *found = {};
  struct statx info;
  // Opened without blocking, so that a FIFO cannot hold the game at its open,
  // and used only when it is a regular file: anything else is unreadable.
  // Only the player's own links (or root's) are followed, as by the writes.
  int fd = FileOpenThroughOwnLinks(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    // Not opened: the name is looked up without following it, a moment after
    // the open. A name that is there (no read permission, a link to storage
    // not mounted, another user's link) is an unreadable file; only a name
    // that is not there, or whose folder is not made yet, is missing. A
    // lookup needs nothing of the file itself: a part of the path that is not
    // a folder, may not be searched or loops is the folder's fault.
    if (LookUp(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, &info) == 0) {
      *found = IdOf(info);
      return SAVE_READ_FAILED;
    }
    if (errno == ENOENT) return SAVE_READ_MISSING;
    if (errno == ENOTDIR || errno == EACCES || errno == ELOOP) return SAVE_READ_NO_FOLDER;
    return SAVE_READ_FAILED;
  }
  if (LookUp(fd, "", AT_EMPTY_PATH, &info) == 0) *found = IdOf(info);
  if (!found->known || !S_ISREG(info.stx_mode)) {
    ::close(fd);
    return SAVE_READ_FAILED;
  }
  // Read into a copy so that a failing read leaves the record as it was.
  unsigned char buffer[sizeof(SaveSlot)];
  if (size > sizeof buffer) size = sizeof buffer;
  size_t got = 0;
  bool failed = false;
  while (got < size) {
    ssize_t n = ::read(fd, buffer + got, size - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      failed = true;
      break;
    }
  }
  ::close(fd);
  if (failed) return SAVE_READ_FAILED;
  auto* out = static_cast<unsigned char*>(record);
  for (size_t i = 0; i < got; ++i) out[i] = buffer[i];
  return SAVE_READ_OK;
}

namespace {

// Renames path to kept unless kept exists. A filesystem without the
// no-replace rename gets the same meaning from a hard link, which fails on a
// taken name, and an unlink. 0, or -1 with errno.
int MoveAsideNoReplace(const char* path, const char* kept) {
  if (::renameat2(AT_FDCWD, path, AT_FDCWD, kept, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(path, kept) != 0) return -1;
  // The bytes are safe under the kept name now; should the old name stay,
  // the write that follows replaces it.
  ::unlink(path);
  return 0;
}

// 1 when path still names the file found: the name itself or, for a
// symbolic link, the file it leads to (the read opened through it, and the
// same links are followed here); 0 when another file is there; -1 with
// errno when the name cannot be looked up.
int StillAtName(const char* path, const SaveFileId& found) {
  struct statx info;
  if (LookUp(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, &info) != 0) return -1;
  if (IsFile(info, found)) return 1;
  if (!S_ISLNK(info.stx_mode)) return 0;
  int led = FileOpenThroughOwnLinks(path, O_PATH);
  if (led < 0) return 0;
  bool same = LookUp(led, "", AT_EMPTY_PATH, &info) == 0 && IsFile(info, found);
  ::close(led);
  return same ? 1 : 0;
}

}  // namespace

int WriteSaveFile(const char* path, const void* record, size_t size) {
  return FileWriteWhole(path, record, size, true);
}

int KeepUnreadableFile(const char* path, const SaveFileId& found, char* kept, size_t size) {
  for (int number = 1; number < 1000; ++number) {
    int n = number == 1 ? std::snprintf(kept, size, "%s.unreadable", path)
                        : std::snprintf(kept, size, "%s.unreadable.%d", path, number);
    if (n < 0 || static_cast<size_t>(n) >= size) {
      errno = ENAMETOOLONG;
      return -1;
    }
    // Looked at right before each move: another game may have saved a whole
    // record at the name since the read, even under the inode number of the
    // file found, should that have been deleted; the file's time tells them
    // apart, since a new file's is its own (the two would share it only if
    // the found file was made, or on a file system without birth times last
    // changed, within the clock tick of the new file's making). Where only
    // the change time is kept, a change of the found file's mode or links
    // since the read makes it another file too: it is then replaced, not
    // kept. No call renames only a given file, so a save landing between this
    // look and the rename is still moved aside; it is kept whole under the
    // unreadable name, and this game's own write takes the name, as it would
    // have anyway.
    if (found.known) {
      int at = StillAtName(path, found);
      if (at < 0) return errno == ENOENT ? 1 : -1;
      if (at == 0) return 1;
    }
    if (MoveAsideNoReplace(path, kept) == 0) return 0;
    if (errno == ENOENT) return 1;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

int MakeSaveFolders() {
  if (gSavePath[0] == '\0') return -1;
  static const char* const kParts[] = {"/MOSSGATE_LABS", "/ORVEL", "/SaveData"};
  char path[SYS_PATH_MAX];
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

// An index out of range goes back to a value that is always valid.
void Limit(int32_t& value, int32_t low, int32_t high, int32_t fallback) {
  if (value < low || value > high) value = fallback;
}

// A quantity out of range goes to the nearest bound.
void Clamp(int32_t& value, int32_t low, int32_t high) {
  if (value < low) value = low;
  if (value > high) value = high;
}

// Play keeps every quantity far inside these (a finished game: life below
// 20,000, stats below 1,000, levels below 10), and within them no product,
// loop or conversion of a value overflows or runs long.
constexpr int32_t kCounterMax = 2000000000;  // room for a session's increments
constexpr int32_t kStatMax = 9999;
constexpr int32_t kLevelMax = 20;

struct WordBound {
  int32_t word;  // header word, or the first word of a block
  int32_t low;
  int32_t high;
};

const WordBound kHeaderBounds[] = {
    {2, 1, 999999},         // life: the heroine spawns with it; 0 or less leaves no heroine
    {3, 1, 999999},         // maxLife
    {4, 0, kCounterMax},    // playFrames
    {5, 0, kCounterMax},    // deaths
    {8, 0, 1000},           // traceBars
    {9, 0, kCounterMax},    // syega
    {11, 0, kStatMax},      // attack
    {12, 0, kStatMax},      // defence
    {13, 0, kStatMax},      // speed
    {14, 0, 999},           // charm: a defeat's trace pickups count from it
    {16, 0, kCounterMax},   // itemUses
    {17, 0, kCounterMax},   // releaseFrames
    {19, 0, kCounterMax},   // enemiesDefeated
    {20, 0, kCounterMax},   // timesDamaged
    {23, 0, kCounterMax},   // syegaGained
    {25, 0, kCounterMax},   // damageTaken
    {26, 0, kCounterMax},   // traceGained
};

// Every entry of these blocks, used or not.
const WordBound kBlockBounds[] = {
    {1, 0, kCounterMax},  // syegaExp
    {2, 0, kLevelMax},    // skillLevel
    {3, 0, kLevelMax},    // releaseAbility
    {4, 0, kLevelMax},    // swordLevel
    {6, 0, kCounterMax},  // defeatCount
    {7, 0, 99},           // itemLevel
    {11, 0, kLevelMax},   // comboLevel
    {13, 0, kLevelMax},   // techniqueLevel
};

}  // namespace

void CheckSaveSlot(SaveSlot& slot) {
  Limit(slot.difficulty, DIFF_EASY, DIFF_LUNATIC, DIFF_EASY);
  Limit(slot.equippedSyega, 0, 8, 0);
  Limit(slot.saveBlock, 0, BLOCK_COUNT - 1, 0);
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
  for (const WordBound& b : kHeaderBounds) Clamp(slot.words[b.word], b.low, b.high);
  for (const WordBound& b : kBlockBounds) {
    int32_t* block = slot.words + SAVE_HEADER_WORDS + SAVE_BLOCK_WORDS * b.word;
    for (int32_t e = 0; e < SAVE_BLOCK_WORDS; ++e) Clamp(block[e], b.low, b.high);
  }
  // The gauge holds at most its bars' worth.
  Clamp(slot.tracePoints, 0, slot.traceBars * 500);
}

void CheckVolume(Volume& volume) {
  // Any percentage plays as stored, as long as its scaling stays an int.
  Clamp(volume.bgmVolume, -1000000, 1000000);
  Clamp(volume.seVolume, -1000000, 1000000);
}

void CheckButtonConfig(ButtonConfig& config) {
  for (int a = 0; a < 32; ++a) {
    Limit(config.padBit[a], 0, 31, DefaultPadBit(a));
    Limit(config.keyCode[a], 0, 255, DefaultKeyCode(a));
  }
}
