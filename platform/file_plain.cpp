// The plain-file stream set: the stream functions over the raw file layer,
// in use until a stream module (the archive layer) is installed.
#include <mutex>
#include <vector>

#include "platform/file.h"
#include "platform/file_plain.h"

namespace {

std::mutex gPlainLock;
// Slot i holds handle i + 1, so handle 0 stays free to mean failure. A closed slot is zeroed and
// reused, never removed, so the other handles keep their slots.
std::vector<RawFile> gPlainFiles;  // slot i holds stream handle i + 1; 0 = free

// Gives 0 for handle 0, a handle past the table, or a closed slot. The lock is released before the
// caller uses the file.
RawFile Lookup(StreamHandle stream) {
  std::lock_guard<std::mutex> guard(gPlainLock);
  if (stream == 0 || stream > gPlainFiles.size()) return 0;
  return gPlainFiles[stream - 1];
}

// The third argument is ignored and 1 is passed instead. The first zeroed slot is reused: with
// slots {f1, 0, f3}, a new file gets handle 2.
StreamHandle PlainOpen(const char* path, int cacheFlag, int, int asyncFlag) {
  RawFile file = FileRawOpen(path, cacheFlag, 1, asyncFlag);
  if (file == 0) return 0;
  std::lock_guard<std::mutex> guard(gPlainLock);
  for (size_t i = 0; i < gPlainFiles.size(); ++i) {
    if (gPlainFiles[i] == 0) {
      gPlainFiles[i] = file;
      return StreamHandle(i + 1);
    }
  }
  gPlainFiles.push_back(file);
  return StreamHandle(gPlainFiles.size());
}

int PlainClose(StreamHandle stream) {
  RawFile file;
  {
    std::lock_guard<std::mutex> guard(gPlainLock);
    // A second close of the same handle finds a zeroed slot and returns -1.
    if (stream == 0 || stream > gPlainFiles.size() || gPlainFiles[stream - 1] == 0) return -1;
    file = gPlainFiles[stream - 1];
    gPlainFiles[stream - 1] = 0;
  }
  // The raw close runs after the lock is released.
  return FileRawClose(file);
}

int64_t PlainTell(StreamHandle stream) {
  RawFile file = Lookup(stream);
  return file ? FileRawTell(file) : -1;
}

int PlainSeek(StreamHandle stream, int64_t offset, int origin) {
  RawFile file = Lookup(stream);
  return file ? FileRawSeek(file, offset, origin) : -1;
}

int64_t PlainRead(void* buffer, size_t elementSize, size_t count, StreamHandle stream) {
  RawFile file = Lookup(stream);
  return file ? int64_t(FileRawRead(buffer, elementSize, count, file)) : -1;
}

int PlainEof(StreamHandle stream) {
  RawFile file = Lookup(stream);
  return file ? FileRawEof(file) : -1;
}

int PlainIdle(StreamHandle stream) {
  RawFile file = Lookup(stream);
  return file ? FileRawIsIdle(file) : -1;
}

int PlainSetDir(const char* path) { return SysSetCurrentDir(path); }
// The buffer must hold at least 256 bytes.
int PlainGetDir(char* buffer) { return SysGetCurrentDir(buffer, 256); }

}  // namespace

// Aggregate initialization: the entries must follow the field order of StreamFunctions.
const StreamFunctions kPlainStreamFunctions = {
    PlainOpen,  PlainClose,  PlainTell,        PlainSeek,       PlainRead,
    PlainEof,   PlainIdle,   PlainSetDir,      PlainGetDir,     FileRawFindFirst,
    FileRawFindNext, FileRawFindClose,
};
