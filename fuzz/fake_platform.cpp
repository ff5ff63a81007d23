// The platform services the archive reader calls, over one archive held in
// memory, for the fuzz targets: no files, no threads, no logging.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "fuzz/fake_platform.h"

namespace {

std::vector<uint8_t> gImage;

struct MemoryFile {
  size_t position;
};

}  // namespace

const char gMsgTooManyOpenFiles[] = "too many open files\n";
const char gMsgNoMemoryForOpenFile[] = "no memory for an open file\n";

void FakeSetArchiveImage(const uint8_t* data, size_t size) { gImage.assign(data, data + size); }

// Only FAKE_ARCHIVE_PATH opens, and any other path returns 0; each open gets its own MemoryFile at
// position 0, freed by FileRawClose.
RawFile FileRawOpen(const char* path, int, int, int) {
  if (strcmp(path, FAKE_ARCHIVE_PATH) != 0) return 0;
  return reinterpret_cast<RawFile>(new MemoryFile{0});
}
int FileRawClose(RawFile file) {
  delete reinterpret_cast<MemoryFile*>(file);
  return 0;
}
int64_t FileRawTell(RawFile file) { return int64_t(reinterpret_cast<MemoryFile*>(file)->position); }
// Origin 0 counts from the start, 1 from the current position, and any other value from the end.
// Offsets beyond 2^40 either way, or a target before 0, return -1. A position past the end is
// allowed; reads there return 0.
int FileRawSeek(RawFile file, int64_t offset, int origin) {
  MemoryFile* f = reinterpret_cast<MemoryFile*>(file);
  int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(f->position) : int64_t(gImage.size());
  if (offset > int64_t(1) << 40 || offset < -(int64_t(1) << 40) || base + offset < 0) return -1;
  f->position = size_t(base + offset);
  return 0;
}
// Copies only the bytes left but returns whole elements: with 7 bytes left, elementSize 3 and
// count 5, it copies 7 bytes, advances 7 and returns 2.
size_t FileRawRead(void* buffer, size_t elementSize, size_t count, RawFile file) {
  MemoryFile* f = reinterpret_cast<MemoryFile*>(file);
  size_t left = f->position < gImage.size() ? gImage.size() - f->position : 0;
  size_t n = elementSize * count < left ? elementSize * count : left;
  if (n == 0) return 0;
  memcpy(buffer, gImage.data() + f->position, n);
  f->position += n;
  return n / elementSize;
}
// Reports -1 at or past the end of the image, 0 before it.
int FileRawEof(RawFile file) { return reinterpret_cast<MemoryFile*>(file)->position >= gImage.size() ? -1 : 0; }
int FileRawIsIdle(RawFile) { return 1; }
RawFind FileRawFindFirst(const char*, FileFindInfo*) { return -1; }
int FileRawFindNext(RawFind, FileFindInfo*) { return -1; }
int FileRawFindClose(RawFind) { return 0; }

void SysSleep(int) {}
void* SysAlloc(size_t size) { return malloc(size); }
void SysFree(void* memory) { free(memory); }
void SysLogError(const char*, ...) {}
void SysLogGameText(const char*) {}
// For the Korean, Big5 and GBK sets, any byte from 0x80 leads; for all other sets, only 0x81–0x9F
// and 0xE0–0xFC do.
int SysIsLeadByte(unsigned char byte, int charSet) {
  if (charSet == CHARSET_KOREAN || charSet == CHARSET_BIG5 || charSet == CHARSET_GBK) return byte >= 0x80;
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
// Only the year is filled, as fileTime modulo 10000; every other field stays zero.
void SysFileTimeToDate(uint64_t fileTime, SysDate* date) {
  memset(date, 0, sizeof *date);
  date->year = int(fileTime % 10000);
}
// The locks hold no state, and entering or leaving one does nothing.
struct SysLock {};
SysLock* SysCreateLock() { return new SysLock; }
void SysDeleteLock(SysLock* lock) { delete lock; }
void SysEnterLock(SysLock*) {}
void SysLeaveLock(SysLock*) {}
int SysGetCurrentDir(char* buffer, size_t size) {
  snprintf(buffer, size, "%s", FAKE_WORKING_FOLDER);
  return 0;
}
int SysSetCurrentDir(const char*) { return 0; }
