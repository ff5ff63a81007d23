// The stream functions through which the platform reads every asset: an
// entry of the archive that serves the path, or the plain file where no
// archive does. Reads are synchronous: the asynchronous flag is accepted and
// the read completes before the call returns.
#include <cerrno>
#include <cstring>

#include "archive/archive_reader.h"

// A slot is free where its pointer is null, and a handle's slot bits index this table.
// gOpenFileCount counts the non-null slots. ArchiveStreamOpen and ArchiveStreamClose change both
// under gOpenFileLock.
OpenFileRecord* gOpenFiles[MAX_OPEN_FILES];
int gOpenFileCount;
// ArchiveStreamOpen starts its scan here and then sets it to the slot it took plus one.
// ArchiveStreamClose lowers it to a slot it frees. For example, with slots 0 to 2 in use, closing
// 1 sets it to 1, and the next open takes slot 1.
static int gLowestFreeSlot;  // no slot below it is free

// A positional initialiser, so the order of these functions must follow the order of the fields of
// StreamFunctions.
const StreamFunctions gArchiveStreamFunctions = {
    ArchiveStreamOpen, ArchiveStreamClose, ArchiveStreamTell, ArchiveStreamSeek,
    ArchiveStreamRead, ArchiveStreamEof, ArchiveStreamIdleCheck, ArchiveStreamSetDir,
    ArchiveStreamGetDir, ArchiveStreamFindFirst, ArchiveStreamFindNext, ArchiveStreamFindClose,
};

const StreamModule gArchiveStreamModule = {InitArchiveModule, EndArchiveModule, &gArchiveStreamFunctions};

namespace {

// Holds gOpenFileLock for one scope, so every return path releases it.
struct OpenFileLockGuard {
  OpenFileLockGuard() { SysEnterLock(gOpenFileLock); }
  ~OpenFileLockGuard() { SysLeaveLock(gOpenFileLock); }
  // Copying is deleted so that each guard leaves the lock exactly once.
  OpenFileLockGuard(const OpenFileLockGuard&) = delete;
  OpenFileLockGuard& operator=(const OpenFileLockGuard&) = delete;
};

// The record of a handle, or null for a handle without the tag, out of
// range, or whose slot is free.
OpenFileRecord* LookUpStream(StreamHandle handle) {
  // Every bit outside the slot mask must equal the tag exactly, so a handle of tag | 3 names slot
  // 3.
  if ((handle & ~STREAM_HANDLE_SLOT_MASK) != STREAM_HANDLE_TAG) return nullptr;
  uint32_t slot = handle & STREAM_HANDLE_SLOT_MASK;
  // Bounds the slot bits against the size of the table before indexing.
  if (slot >= MAX_OPEN_FILES) return nullptr;
  return gOpenFiles[slot];
}

// Entries are compressed only from format version 2 on, and only when compressedSize is not the
// marker; an entry in an older archive is always read as stored.
int IsCompressed(const ArchiveState* state, const ArchiveFileEntry& entry) {
  return state->archiveHeader.formatVersion >= 2 && entry.compressedSize != ARCHIVE_NOT_COMPRESSED;
}

// Reads, unscrambles and decodes a compressed entry into stream->decodedData.
int DecodeEntry(EntryStream* stream, uint64_t start) {
  const ArchiveState* state = stream->ownerArchive;
  const ArchiveFileEntry& entry = stream->fileEntry;
  uint8_t* block = static_cast<uint8_t*>(SysAlloc(entry.compressedSize));
  if (!block) {
    SysLogError("archive %s: no memory for a compressed entry\n", state->archiveFilePath);
    return -1;
  }
  // From version 5 the scrambling is keyed from the entry's dataSize, and before that from the
  // entry's absolute offset; ReadEntryStream makes the same choice at read position 0.
  uint64_t keyPosition = state->archiveHeader.formatVersion >= 5 ? entry.dataSize : start;
  // A damaged block fails the open without a word: the load that asked for
  // the entry names it once, where a message here would come at every open.
  int result = -1;
  CompressedBlockHeader header;
  // The block counts as whole only if the seek succeeds and all compressedSize bytes come back.
  bool whole = gArchiveRaw->seek(stream->entryFile, int64_t(start), 0) == 0 &&
               ReadArchiveBytes(int64_t(keyPosition), stream->entryFile, block, entry.compressedSize,
                                state->workKey) == entry.compressedSize;
  // The decoded size in the header must equal dataSize, so that decoding fills decodedData
  // exactly.
  if (whole && ReadCompressedBlockHeader(block, entry.compressedSize, &header) == 0 &&
      header.decodedSize == entry.dataSize) {
    // At least one byte, so that an empty entry still gets a non-null buffer, which marks the
    // stream as decoded.
    stream->decodedData = static_cast<uint8_t*>(SysAlloc(entry.dataSize ? entry.dataSize : 1));
    if (!stream->decodedData) {
      SysLogError("archive %s: no memory for a decoded entry\n", state->archiveFilePath);
    } else if (DecodeArchiveBlock(block, entry.compressedSize, stream->decodedData, entry.dataSize) ==
               int64_t(entry.dataSize)) {
      result = 0;
    }
  }
  // The block is freed on every path. On failure, decodedData is left for the caller's
  // CloseEntryStream to free.
  SysFree(block);
  return result;
}

}  // namespace

// Looks the entry up, checks that its stored bytes lie inside the archive file, and opens a handle
// of its own on that file. A compressed entry is decoded whole here, while a stored one is read on
// demand by ReadEntryStream. The asyncFlag is not used. If the call fails before the memset, the
// stream is left untouched; if it fails after, CloseEntryStream leaves it zeroed.
int OpenEntryStream(EntryStream* stream, ArchiveState* state, const char* innerPath, int asyncFlag) {
  ArchiveFileEntry entry;
  if (FindArchiveEntry(innerPath, state, &entry) != 0) return -1;

  // For example, a dataStart of 0x200 and a dataAddress of 0x1000 give a start of 0x1200, computed
  // in 64 bits.
  uint64_t start = uint64_t(state->archiveHeader.dataStart) + entry.dataAddress;
  int compressed = IsCompressed(state, entry);
  uint64_t storedSize = compressed ? entry.compressedSize : entry.dataSize;
  // Damage inside one entry fails that entry alone, as quietly as a block.
  if (start + storedSize > state->archiveFileSize ||
      (compressed && entry.compressedSize < COMPRESSED_BLOCK_HEADER_SIZE))
    return -1;

  memset(stream, 0, sizeof *stream);
  stream->entryFile = gArchiveRaw->open(state->archiveFilePath, 0, 1, 0);
  if (!stream->entryFile) return -1;
  stream->ownerArchive = state;
  stream->fileEntry = entry;
  // The first stored read therefore always seeks.
  stream->pendingOffset = UINT64_MAX;  // position of entryFile not known yet
  if (compressed && DecodeEntry(stream, start) != 0) {
    CloseEntryStream(stream);
    return -1;
  }
  return 0;
}

// Returns the number of bytes copied, 0 at the entry's end, or -1 on failure. For a stored entry,
// it seeks only when the archive file is not already where the previous read left it, so
// sequential reads do not seek.
int64_t ReadEntryStream(EntryStream* stream, void* buffer, size_t n) {
  // atEnd is set only by a read that found nothing left. Reads then return 0 until a seek clears
  // it.
  if (stream->atEnd) return 0;
  const ArchiveState* state = stream->ownerArchive;
  const ArchiveFileEntry& entry = stream->fileEntry;
  // Seek and read both keep readPos at or below dataSize, so this cannot wrap.
  uint32_t remaining = entry.dataSize - stream->readPos;
  if (remaining == 0) {
    stream->atEnd = 1;
    return 0;
  }
  // For example, with a dataSize of 100, a readPos of 90 and an n of 64, only 10 bytes are read.
  if (n > remaining) n = remaining;

  if (stream->decodedData) {
    memcpy(buffer, stream->decodedData + stream->readPos, n);
  } else {
    uint64_t offset = uint64_t(state->archiveHeader.dataStart) + entry.dataAddress + stream->readPos;
    if (stream->pendingOffset != offset) {
      if (gArchiveRaw->seek(stream->entryFile, int64_t(offset), 0) != 0) {
        // The file's position is unknown after a failed seek, so the next read seeks again.
        stream->pendingOffset = UINT64_MAX;
        return -1;
      }
    }
    // For version 5, with a dataSize of 4096 and a readPos of 100, the key position is 4196; for
    // older versions it is the absolute offset.
    uint64_t keyPosition =
        state->archiveHeader.formatVersion >= 5 ? uint64_t(entry.dataSize) + stream->readPos : offset;
    n = ReadArchiveBytes(int64_t(keyPosition), stream->entryFile, buffer, n, state->workKey);
    // Records where the archive file now stands, even after a short read.
    stream->pendingOffset = offset + n;
    if (n == 0) {
      // The archive file ended early (it changed since it was opened) or
      // could not be read: a failed read, not the entry's end.
      return -1;
    }
  }
  stream->readPos += uint32_t(n);
  // A read that returned bytes clears atEnd even if it reached the last byte, so the end is
  // reported only after the next read returns 0.
  stream->atEnd = 0;
  return int64_t(n);
}

// Origin 0 counts from the start, 1 from readPos and 2 from the end. The result is clamped to
// between 0 and dataSize, so any valid origin succeeds.
int SeekEntryStream(EntryStream* stream, int64_t offset, int origin) {
  int64_t size = stream->fileEntry.dataSize;
  int64_t base;
  switch (origin) {
    case 0: base = 0; break;
    case 1: base = stream->readPos; break;
    case 2: base = size; break;
    default: return -1;
  }
  // Clamp the offset first so the sum cannot overflow.
  if (offset > size) offset = size;
  if (offset < -size) offset = -size;
  int64_t position = base + offset;
  // With a size of 100 and a readPos of 30, origin 1 and offset -50 give -20, which becomes 0;
  // origin 2 and offset 10 give 110, which becomes 100.
  stream->readPos = uint32_t(position < 0 ? 0 : position > size ? size : position);
  stream->atEnd = 0;
  return 0;
}

int64_t TellEntryStream(const EntryStream* stream) { return stream->readPos; }

// Nonzero only after a read has returned 0.
int IsEntryStreamAtEnd(const EntryStream* stream) { return stream->atEnd ? -1 : 0; }

void CloseEntryStream(EntryStream* stream) {
  SysFree(stream->decodedData);
  if (stream->entryFile) gArchiveRaw->close(stream->entryFile);
  // Zeroed so that the record keeps no pointer to the freed buffer or the closed handle.
  memset(stream, 0, sizeof *stream);
}

// Initialises the module on first use, then, under the lock, takes a slot, allocates a record and
// maps the path. A path served by an archive opens its entry; any other path opens as a plain
// file. Returns slot | tag, or 0 on failure. cacheFlag and asyncFlag reach only the plain open.
StreamHandle ArchiveStreamOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  if (!gArchiveModuleReady && InitArchiveModule() != 0) return 0;
  if (!path) return 0;
  OpenFileLockGuard guard;
  if (gOpenFileCount >= MAX_OPEN_FILES) {
    SysLogGameText(gMsgTooManyOpenFiles);
    return 0;
  }
  int slot = gLowestFreeSlot;
  while (slot < MAX_OPEN_FILES && gOpenFiles[slot]) slot++;
  if (slot == MAX_OPEN_FILES) return 0;
  OpenFileRecord* record = static_cast<OpenFileRecord*>(SysAlloc(sizeof(OpenFileRecord)));
  if (!record) {
    SysLogGameText(gMsgNoMemoryForOpenFile);
    return 0;
  }
  memset(record, 0, sizeof *record);

  int archiveIndex;
  char innerPath[ARCHIVE_PATH_MAX];
  // A result of 0 or ARCHIVE_PATH_TOO_LONG holds a reference on archiveIndex, which each branch
  // below must release or hand to the record. A result of -1 holds none.
  int mapped = MapPathToArchive(path, &archiveIndex, nullptr, innerPath);
  if (mapped == ARCHIVE_PATH_TOO_LONG) {
    // Not opened, as the system would not open a plain file of that length;
    // an entry that is there says why, for the load to name it.
    ArchiveFileEntry entry;
    // innerPath is empty when the inner path does not fit, and then no lookup is made.
    int there = innerPath[0] && FindArchiveEntry(innerPath, &gArchives[archiveIndex]->archiveState, &entry) == 0;
    ReleaseArchive(archiveIndex);
    SysFree(record);
    errno = there ? ENAMETOOLONG : ENOENT;
    return 0;
  }
  if (mapped == 0) {
    // An archive serves this folder: its entry or nothing, never the plain file.
    record->openKind = OPEN_KIND_ENTRY;
    record->archiveIndex = archiveIndex;
    // On success, the record keeps the archive reference until ArchiveStreamClose.
    if (OpenEntryStream(&record->entryStream, &gArchives[archiveIndex]->archiveState, innerPath, asyncFlag) != 0) {
      ReleaseArchive(archiveIndex);
      SysFree(record);
      return 0;
    }
  } else {
    // Any other mapping result, including a path outside the working folder, opens as a plain
    // file.
    record->openKind = OPEN_KIND_PLAIN;
    record->plainFile = gArchiveRaw->open(path, cacheFlag, 1, asyncFlag);
    if (!record->plainFile) {
      SysFree(record);
      return 0;
    }
  }
  gOpenFiles[slot] = record;
  gOpenFileCount++;
  // The slots from the old lowest free slot up to this one were all in use, so none below slot + 1
  // is free.
  gLowestFreeSlot = slot + 1;
  // For example, slot 5 gives the handle 5 | STREAM_HANDLE_TAG.
  return StreamHandle(slot) | STREAM_HANDLE_TAG;
}

int ArchiveStreamClose(StreamHandle handle) {
  if (!gArchiveModuleReady) return -1;
  OpenFileLockGuard guard;
  OpenFileRecord* record = LookUpStream(handle);
  if (!record) return -1;
  if (record->openKind == OPEN_KIND_ENTRY) {
    // Drops the reference that ArchiveStreamOpen handed to the record.
    ReleaseArchive(record->archiveIndex);
    CloseEntryStream(&record->entryStream);
  } else {
    gArchiveRaw->close(record->plainFile);
  }
  SysFree(record);
  int slot = int(handle & STREAM_HANDLE_SLOT_MASK);
  gOpenFiles[slot] = nullptr;
  gOpenFileCount--;
  // The freed slot is taken first by the next open.
  if (slot < gLowestFreeSlot) gLowestFreeSlot = slot;
  return 0;
}

// Tell, seek, read, eof and idle check send a plain file to gArchiveRaw and an entry to its
// EntryStream.
int64_t ArchiveStreamTell(StreamHandle handle) {
  OpenFileRecord* record = LookUpStream(handle);
  if (!record) return -1;
  if (record->openKind == OPEN_KIND_PLAIN) return gArchiveRaw->tell(record->plainFile);
  return TellEntryStream(&record->entryStream);
}

int ArchiveStreamSeek(StreamHandle handle, int64_t offset, int origin) {
  OpenFileRecord* record = LookUpStream(handle);
  if (!record) return -1;
  if (record->openKind == OPEN_KIND_PLAIN) return gArchiveRaw->seek(record->plainFile, offset, origin);
  return SeekEntryStream(&record->entryStream, offset, origin);
}

// Returns the number of whole elements read, 0 when either size is zero, or -1 on failure.
int64_t ArchiveStreamRead(void* buffer, size_t elementSize, size_t count, StreamHandle handle) {
  OpenFileRecord* record = LookUpStream(handle);
  if (!record || !buffer) return -1;
  if (elementSize == 0 || count == 0) return 0;
  if (record->openKind == OPEN_KIND_PLAIN)
    return int64_t(gArchiveRaw->read(buffer, elementSize, count, record->plainFile));
  // Caps count so that elementSize * count cannot overflow size_t.
  if (count > SIZE_MAX / elementSize) count = SIZE_MAX / elementSize;
  // A partial element's bytes are consumed but not counted.
  int64_t got = ReadEntryStream(&record->entryStream, buffer, elementSize * count);
  // For example, with 10 bytes left, an elementSize of 4 and a count of 3, all 10 bytes are read
  // and 2 is returned.
  return got < 0 ? -1 : got / int64_t(elementSize);
}

int ArchiveStreamEof(StreamHandle handle) {
  OpenFileRecord* record = LookUpStream(handle);
  if (!record) return -1;
  if (record->openKind == OPEN_KIND_PLAIN) return gArchiveRaw->eof(record->plainFile);
  return IsEntryStreamAtEnd(&record->entryStream);
}

int ArchiveStreamIdleCheck(StreamHandle handle) {
  OpenFileRecord* record = LookUpStream(handle);
  if (!record) return -1;
  if (record->openKind == OPEN_KIND_PLAIN) return gArchiveRaw->isIdle(record->plainFile);
  // An entry read completes before it returns, so an entry stream is always idle.
  return 1;
}

int ArchiveStreamSetDir(const char* path) { return SysSetCurrentDir(path); }

// The buffer must hold 256 bytes.
int ArchiveStreamGetDir(char* buffer) { return SysGetCurrentDir(buffer, 256); }

// Returns the FindRecord pointer as the search handle, or -1. An archive search holds its archive
// reference until ArchiveStreamFindClose.
StreamFind ArchiveStreamFindFirst(const char* pattern, FileFindInfo* info) {
  if (!pattern || !info) return -1;
  FindRecord* record = static_cast<FindRecord*>(SysAlloc(sizeof(FindRecord)));
  if (!record) return -1;
  int archiveIndex;
  char innerPath[ARCHIVE_PATH_MAX];
  int mapped = MapPathToArchive(pattern, &archiveIndex, nullptr, innerPath);
  if (mapped == ARCHIVE_PATH_TOO_LONG) {
    // Listed as the open fails: too long where something matches.
    ArchiveFind* find = innerPath[0] ? ArchiveFindFirst(&gArchives[archiveIndex]->archiveState, innerPath, info) : nullptr;
    int there = find != nullptr;
    // The search is made only to learn whether something matches.
    SysFree(find);
    ReleaseArchive(archiveIndex);
    SysFree(record);
    errno = there ? ENAMETOOLONG : ENOENT;
    return -1;
  }
  if (mapped == 0) {
    ArchiveFind* find = ArchiveFindFirst(&gArchives[archiveIndex]->archiveState, innerPath, info);
    if (!find) {
      ReleaseArchive(archiveIndex);
      SysFree(record);
      return -1;
    }
    record->findKind = FIND_KIND_ARCHIVE;
    record->archiveIndex = archiveIndex;
    // The ArchiveFind pointer is stored as an integer, and findKind tells FindNext and FindClose
    // how to cast it back.
    record->searchHandle = reinterpret_cast<intptr_t>(find);
  } else {
    RawFind find = gArchiveRaw->findFirst(pattern, info);
    if (find == -1) {
      SysFree(record);
      return -1;
    }
    record->findKind = FIND_KIND_OS;
    record->archiveIndex = -1;
    record->searchHandle = find;
  }
  return reinterpret_cast<StreamFind>(record);
}

int ArchiveStreamFindNext(StreamFind find, FileFindInfo* info) {
  // Rejects -1 and 0, the values that ArchiveStreamFindFirst fails with or a handle never takes.
  if (find == -1 || find == 0 || !info) return -1;
  FindRecord* record = reinterpret_cast<FindRecord*>(find);
  if (record->findKind == FIND_KIND_OS) return gArchiveRaw->findNext(record->searchHandle, info);
  ArchiveFind* archiveFind = reinterpret_cast<ArchiveFind*>(record->searchHandle);
  if (ArchiveFindNextMatch(archiveFind, info) != 0) return -1;
  // nextIndex is advanced only after a successful match.
  archiveFind->nextIndex++;
  return 0;
}

int ArchiveStreamFindClose(StreamFind find) {
  if (find == -1 || find == 0) return -1;
  FindRecord* record = reinterpret_cast<FindRecord*>(find);
  if (record->findKind == FIND_KIND_OS) {
    gArchiveRaw->findClose(record->searchHandle);
  } else {
    // Frees the ArchiveFind and drops the reference taken by ArchiveStreamFindFirst.
    SysFree(reinterpret_cast<ArchiveFind*>(record->searchHandle));
    ReleaseArchive(record->archiveIndex);
  }
  SysFree(record);
  return 0;
}
