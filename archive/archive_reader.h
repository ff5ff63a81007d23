// The archive reader's own records and operations: opened archives, the
// archive table and its path mapping, lookups inside an archive, and the
// open-file table of the stream functions. The game includes archive.h;
// this header is for the reader's files and its tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/archive.h"
#include "archive/archive_format.h"
#include "platform/file.h"
#include "platform/sys.h"

enum {
  MAX_ARCHIVES = 4096,
  MAX_OPEN_FILES = 32768,
  ARCHIVE_EXT_MAX = 64,
  // Path buffers hold a path as long as the system takes; a longer one is
  // not mapped, as the system could not open it either.
  ARCHIVE_PATH_MAX = SYS_PATH_MAX,
  ARCHIVE_FIND_PATTERN_MAX = 260,
  ARCHIVE_MODE_ON_DEMAND = 0,
  // MapPathToArchive: an archive serves the folder, but the whole path is
  // longer than the system takes, so the asset cannot be opened.
  ARCHIVE_PATH_TOO_LONG = -2,
};

enum : uint32_t { STREAM_HANDLE_TAG = 0xF0000000u, STREAM_HANDLE_SLOT_MASK = 0x0FFFFFFFu };
enum { OPEN_KIND_PLAIN = 0, OPEN_KIND_ENTRY = 1 };
enum { FIND_KIND_OS = 0, FIND_KIND_ARCHIVE = 1 };

// The operating system's files as the reader reaches them: the platform's
// raw layer, or a stand-in that a test installs.
struct ArchiveRawLayer {
  RawFile (*open)(const char* path, int cacheFlag, int binary, int asyncFlag);
  int (*close)(RawFile file);
  int64_t (*tell)(RawFile file);
  int (*seek)(RawFile file, int64_t offset, int origin);
  size_t (*read)(void* buffer, size_t elementSize, size_t count, RawFile file);
  int (*eof)(RawFile file);
  int (*isIdle)(RawFile file);
  RawFind (*findFirst)(const char* pattern, FileFindInfo* info);
  int (*findNext)(RawFind find, FileFindInfo* info);
  int (*findClose)(RawFind find);
};
extern const ArchiveRawLayer* gArchiveRaw;
// Null brings back the platform's raw layer.
void SetArchiveRawLayer(const ArchiveRawLayer* layer);

struct ArchiveNameKey {
  char keyName[1024];
  uint16_t nameChecksum;
  uint16_t length4;
};

// One open archive (on-demand reading only).
struct ArchiveState {
  ArchiveHeader archiveHeader;
  int charSetCode;
  RawFile archiveFile;
  uint64_t archiveFileSize;
  uint8_t* tableBlock;  // tableSize bytes; the three tables lie inside it
  const uint8_t* fileTable;
  const uint8_t* dirTable;
  const uint8_t* nameTable;
  uint32_t currentDir;  // offset of the current ArchiveDirRecord; 0 = the root
  char archiveFilePath[ARCHIVE_PATH_MAX];
  uint8_t workKey[ARCHIVE_KEY_LENGTH];
};

struct ArchiveRecord {
  int refCount;
  ArchiveState archiveState;
  char archivePath[ARCHIVE_PATH_MAX];
};

struct ArchiveFind {
  ArchiveState* ownerArchive;
  char findPattern[ARCHIVE_FIND_PATTERN_MAX];
  uint32_t searchDir;
  uint32_t nextIndex;
};

struct EntryStream {
  ArchiveState* ownerArchive;
  ArchiveFileEntry fileEntry;
  uint8_t* decodedData;  // compressed entries: the whole decoded file
  RawFile entryFile;     // the stream's own handle on the archive file
  int atEnd;
  uint32_t readPos;
  uint64_t pendingOffset;  // where entryFile stands after the last read
};

struct OpenFileRecord {
  int openKind;
  RawFile plainFile;
  int archiveIndex;
  EntryStream entryStream;
};

struct FindRecord {
  int findKind;
  int archiveIndex;
  intptr_t searchHandle;  // RawFind, or the ArchiveFind
};

// Archive table and settings.
extern ArchiveRecord* gArchives[MAX_ARCHIVES];
extern int gArchiveCount;
extern char gArchiveExtension[ARCHIVE_EXT_MAX];
extern int gArchiveExtensionLength;
extern int gArchiveKeySet;
extern char gArchiveKeyString[ARCHIVE_KEY_LENGTH + 1];
extern char gCachedArchivePath[ARCHIVE_PATH_MAX];
extern int gCachedPrefixLength;
extern int gCachedArchiveIndex;
extern int gArchiveModuleReady;
extern SysLock* gOpenFileLock;

// Open-file table.
extern OpenFileRecord* gOpenFiles[MAX_OPEN_FILES];
extern int gOpenFileCount;
extern const StreamFunctions gArchiveStreamFunctions;

// Messages of the stream functions (kept apart: they are Shift-JIS text).
extern const char gMsgTooManyOpenFiles[];
extern const char gMsgNoMemoryForOpenFile[];

// The lead-byte test of a char set. Names of any other code page (and of
// versions before 4) follow the Shift-JIS rule.
inline int ArchiveIsLeadByte(uint8_t byte, int charSet) {
  return SysIsLeadByte(byte, charSet == CHARSET_OTHER ? CHARSET_SHIFTJIS : charSet);
}

// Opening (archive_open.cpp).
size_t ReadArchiveBytes(int64_t keyPosition, RawFile file, void* buffer, size_t n, const uint8_t* workKey);
// 0, or -1 with *why (when asked for) saying what is wrong with the file, or
// null when it could not be opened at all. Checks the header and walks the
// tables, so a damaged archive is refused here and not at each lookup.
int OpenArchiveFile(ArchiveState* state, const char* path, const char* keyString, const char** why = nullptr);
void CloseArchive(ArchiveState* state);
int CharSetOfCodePage(uint32_t codePage);
// Length in bytes of the component, -1 when it is longer than a name can be.
int MakeArchiveNameKey(const char* component, const ArchiveState* state, ArchiveNameKey* key);

// Bounded access to the tables: -1 when the record lies outside the table block.
int GetArchiveDirRecord(const ArchiveState* state, uint32_t offset, ArchiveDirRecord* record);
int GetArchiveDirEntry(const ArchiveState* state, const ArchiveDirRecord& dir, uint32_t index, ArchiveFileEntry* entry);
// Copies one of the entry's names (0 the upper-case copy, 1 the stored
// case), cut to size - 1 bytes and terminated; -1 when out of bounds.
int GetArchiveEntryName(const ArchiveState* state, uint32_t nameOffset, int storedCase, char* out, size_t size);
// 1 when the name record at nameOffset matches the key.
int ArchiveNameMatches(const ArchiveState* state, uint32_t nameOffset, const ArchiveNameKey* key);

// Archive table and path mapping (archive_table.cpp).
int InitArchiveModule();
int EndArchiveModule();
int AcquireArchive(int indexHint, const char* archivePath, int mode, int asyncFlag);
void ReleaseArchive(int index);  // gives back one reference
void FreeUnusedArchives();
int BuildFullPath(char* out, const char* path);
// 0 when an archive serves the path, ARCHIVE_PATH_TOO_LONG when one serves
// it but the whole path is too long (both hold a reference on the archive
// and write the path inside it), -1 when none does.
int MapPathToArchive(const char* path, int* archiveIndex, char* archivePathOut, char* innerPathOut);

// Lookups (archive_lookup.cpp).
int ChangeArchiveDirectory(ArchiveState* state, const char* path, int restoreOnFail, ArchiveNameKey* keyOut);
int EnterArchiveSubdir(ArchiveState* state, const ArchiveNameKey* key);
int FindArchiveEntry(const char* path, ArchiveState* state, ArchiveFileEntry* entry);
void SplitArchivePath(const char* path, const ArchiveState* state, char* filePart, char* dirPart);
int MatchArchivePattern(const char* name, const char* pattern, const ArchiveState* state);
ArchiveFind* ArchiveFindFirst(ArchiveState* state, const char* pattern, FileFindInfo* info);
int ArchiveFindNextMatch(ArchiveFind* find, FileFindInfo* info);

// Stream functions (archive_stream.cpp).
StreamHandle ArchiveStreamOpen(const char* path, int cacheFlag, int ignored, int asyncFlag);
int ArchiveStreamClose(StreamHandle handle);
int64_t ArchiveStreamTell(StreamHandle handle);
int ArchiveStreamSeek(StreamHandle handle, int64_t offset, int origin);
int64_t ArchiveStreamRead(void* buffer, size_t elementSize, size_t count, StreamHandle handle);
int ArchiveStreamEof(StreamHandle handle);
int ArchiveStreamIdleCheck(StreamHandle handle);
int ArchiveStreamSetDir(const char* path);
int ArchiveStreamGetDir(char* buffer);
StreamFind ArchiveStreamFindFirst(const char* pattern, FileFindInfo* info);
int ArchiveStreamFindNext(StreamFind find, FileFindInfo* info);
int ArchiveStreamFindClose(StreamFind find);

int OpenEntryStream(EntryStream* stream, ArchiveState* state, const char* innerPath, int asyncFlag);
int64_t ReadEntryStream(EntryStream* stream, void* buffer, size_t n);
int SeekEntryStream(EntryStream* stream, int64_t offset, int origin);
int64_t TellEntryStream(const EntryStream* stream);
int IsEntryStreamAtEnd(const EntryStream* stream);
void CloseEntryStream(EntryStream* stream);
