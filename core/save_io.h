// Raw save-file access and the checks of values read from save files. Kept
// apart from the game's messages so that it builds in any character set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/game.h"

// "<save path>/SaveData/<name>" into buffer; 0, or -1 when it does not fit.
int MakeSaveFilePath(char* buffer, size_t size, const char* name);
// The file a read found at a save file's name, by device, inode and time:
// its birth time where the file system keeps one, else its change time (an
// inode number freed by a deletion may be given to the next new file, whose
// times are its own; a change of mode or links moves only the change time
// on); known is false when it could not be looked up at all.
struct SaveFileId {
  bool known;
  uint64_t device;
  uint64_t inode;
  bool birth;  // the time is the birth time
  int64_t seconds;
  int64_t nanoseconds;
};
// ReadSaveFile's answer when the save folder's path cannot be looked up (a
// part of it is not a folder, or may not be searched): no file of the folder
// can be read, and none was found missing.
enum { SAVE_READ_NO_FOLDER = 3 };
// Reads up to size bytes of the file into record; a shorter file fills only
// the bytes it holds. SAVE_READ_MISSING only when nothing is at the name
// (its folder not made yet included); a name that is there but cannot be
// opened (a dangling link included, and a link of another user's, which is
// never followed: see FileOpenThroughOwnLinks) or is anything but a regular
// file (a FIFO, a folder) is SAVE_READ_FAILED. found is the file the read
// opened, or, when it could not be opened, the name itself, not followed.
int ReadSaveFile(const char* path, void* record, size_t size, SaveFileId* found);
// Replaces the file with size bytes of record, whole and durable: see
// FileWriteWhole. 0 when the new file is in place and its folder synced, or
// -1.
int WriteSaveFile(const char* path, const void* record, size_t size);
// Moves the file a failed read found aside, to "<path>.unreadable" or the
// first free "<path>.unreadable.N", never over a file kept before, and only
// while it is still the file at path: 0 with the kept path in kept, 1 when
// that file is no longer at path (none is, or another game's save took its
// place), or -1. A link is moved itself, its target never touched. A file
// that could not be looked up (found not known) is whatever is at path.
int KeepUnreadableFile(const char* path, const SaveFileId& found, char* kept, size_t size);
// The save folder and its parents; existing folders are fine. 0, or -1.
int MakeSaveFolders();

// Values that later code uses as indices, counts, divisors or factors,
// brought back into their ranges.
void CheckSaveSlot(SaveSlot& slot);
void CheckButtonConfig(ButtonConfig& config);
void CheckVolume(Volume& volume);
