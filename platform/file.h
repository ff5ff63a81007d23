// Files. Every asset the platform opens by name (images, sounds, the movie,
// CSV tables through FileOpen) is read through one table of stream
// functions; the plain-file set is installed until a stream module (the
// archive layer) replaces it at SysInit. Files are written whole, through
// the operating system's files directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sys.h"

// Asset files for the game: a handle from 1, 0 when the file cannot be opened.
// A file that is there but cannot be opened or read is named once on standard
// error, as other assets are; a missing one stays silent.
int FileOpen(const char* path);
// The next byte 0..255; 0xFF at the end of the file, or once a read failed.
int FileReadByte(int file);
// 1 when the file's reading stopped at a failed read rather than at its end,
// else 0.
int FileReadError(int file);
int FileClose(int file);

// A save's file: opens path as open() does with flags (O_PATH among them),
// but follows a symbolic link at its name, and each link that one leads to
// in turn, only where the link is this user's own or root's; folders on the
// way are taken as the kernel takes them. Another user's link is not
// followed: nothing behind it is opened. The descriptor, or -1 with errno
// (ENOENT where nothing is at the name, or a link leads nowhere; EACCES past
// another user's link).
int FileOpenThroughOwnLinks(const char* path, int flags);

// Replaces the file at path with size bytes through a temporary file of this
// write's own beside it ("<name>.tmp.XXXXXX", the name cut short where the
// whole would not fit the system's name limit) and a rename, every step
// checked. A link at path that leads, through links FileOpenThroughOwnLinks
// follows, to a regular file leads the write to that file, the link kept;
// any other link is itself replaced, as a new name. A regular file replaced
// keeps its permission bits and access list, and its owner and group where
// the writer may give them; where the group cannot be kept, the new group
// and others get no more than the old group and others both had. durable
// also syncs the file before the rename and its folder after it, so that
// the write outlives a crash.
// 0 when the new file is in place (and, if durable, its folder synced). -1
// when a step failed: before the rename the old file is untouched and the
// temporary file removed; when only the folder's sync failed, the new file
// is in place but may not outlive a crash.
int FileWriteWhole(const char* path, const void* bytes, size_t size, bool durable);
// A program's output. The kernel opens path, a relative one taken from the
// folder held open as `from` (AT_FDCWD: the current folder), with its own
// checks (a plain write's: permissions, link protections), and what it
// finds decides: a name that leads to a descriptor of this process
// (/dev/stdout, /proc/self/fd/N, any spelling) is written into that
// descriptor at its offset; a stream (FIFO, terminal, device) straight into;
// a regular file is replaced whole and not durable, keeping its permission
// bits, owner and group, unless a new file could not stand at its name as
// it does (another owner, other hard links, set-id or sticky bits, extended
// attributes or inode flags a new file would not carry, a mount on it, a
// folder that refuses the rename or would keep the temporary file), where
// it is truncated and written in place as a plain write would; a new name,
// or the file a dangling link names, is made whole, or at once where its
// folder would keep a temporary file. 0, or -1 with errno: a file replaced
// whole then holds what it held before.
int FileWriteOutput(int from, const char* path, const void* bytes, size_t size);

// What a search reports of one entry.
struct FileFindInfo {
  char name[260];
  int isDirectory;
  uint64_t fileSize;
  SysDate creationDate;
  SysDate lastWriteDate;
};

// The operating system's files, beneath the stream functions. A raw handle is
// 0 when the open failed (only regular files open: a FIFO, device or folder
// fails at once); a search handle is -1 when nothing was found.
using RawFile = intptr_t;
using RawFind = intptr_t;
RawFile FileRawOpen(const char* path, int cacheFlag, int binary, int asyncFlag);
int FileRawClose(RawFile file);
int64_t FileRawTell(RawFile file);
int FileRawSeek(RawFile file, int64_t offset, int origin);  // origin 0 start, 1 current, 2 end
size_t FileRawRead(void* buffer, size_t elementSize, size_t count, RawFile file);
int FileRawEof(RawFile file);     // -1 at the end, else 0
int FileRawIsIdle(RawFile file);  // 1: no asynchronous read under way
RawFind FileRawFindFirst(const char* pattern, FileFindInfo* info);
int FileRawFindNext(RawFind find, FileFindInfo* info);  // 0, or -1 when no entry is left
int FileRawFindClose(RawFind find);

// A stream handle; 0 means the open failed.
using StreamHandle = uint32_t;
using StreamFind = intptr_t;  // -1 = none

struct StreamFunctions {
  StreamHandle (*streamOpen)(const char* path, int cacheFlag, int ignored, int asyncFlag);
  int (*streamClose)(StreamHandle stream);
  int64_t (*streamTell)(StreamHandle stream);
  int (*streamSeek)(StreamHandle stream, int64_t offset, int origin);
  // Elements read; a failed read gives -1, or 0 while streamEof says 0.
  int64_t (*streamRead)(void* buffer, size_t elementSize, size_t count, StreamHandle stream);
  int (*streamEof)(StreamHandle stream);  // -1 once a read has met the end, else 0
  int (*streamIdleCheck)(StreamHandle stream);
  int (*streamSetDir)(const char* path);
  int (*streamGetDir)(char* buffer);  // 256 bytes
  StreamFind (*streamFindFirst)(const char* pattern, FileFindInfo* info);
  int (*streamFindNext)(StreamFind find, FileFindInfo* info);
  int (*streamFindClose)(StreamFind find);
};

// The set in use; the plain-file set until a module is installed.
const StreamFunctions& FileStreams();

// A stream module: started by SysInit, which then installs its functions,
// and ended by SysShutdown.
struct StreamModule {
  int (*start)();
  int (*end)();
  const StreamFunctions* functions;
};
// Chosen before SysInit (the game chooses the archive layer at start-up).
void SysUseStreamModule(const StreamModule* module);
