// The table of open archives, the archive extension and key, and the mapping
// of a path to the archive that serves its folder.
//
// POSIX form of the path model: a path is made absolute against the working
// folder, '/' and '\' both separate components ('\' only where it is not the
// trail byte of a double-byte character), "." and ".." are resolved, and the
// result keeps its real letter case with '/' between components, because
// that is the path the file system opens. Letter case is ignored only inside
// an archive, where names are compared by their upper-case keys.
//
// Only the game's asset name is read in that model: a path relative to the
// working folder, or one that starts with '\'. The working folder, and any
// path that starts with '/', are Linux paths split at '/' alone, a backslash
// in them being part of a name, so that a folder such as "x\y" is never
// read as x/y.
#include <cstring>

#include "archive/archive_reader.h"

ArchiveRecord* gArchives[MAX_ARCHIVES];
int gArchiveCount;
char gArchiveExtension[ARCHIVE_EXT_MAX];
int gArchiveExtensionLength;
int gArchiveKeySet;
char gArchiveKeyString[ARCHIVE_KEY_LENGTH + 1];
char gCachedArchivePath[ARCHIVE_PATH_MAX];
int gCachedPrefixLength;
int gCachedArchiveIndex;
int gArchiveModuleReady;
SysLock* gOpenFileLock;

// Archives found damaged, each named once: a probe that meets one again
// passes it over quietly.
enum { MAX_REPORTED_ARCHIVES = 16 };
static char gReportedArchives[MAX_REPORTED_ARCHIVES][ARCHIVE_PATH_MAX];
static int gReportedArchiveCount;

// Archive paths in the working folder use the game's character set.
static const int kPathCharSet = CHARSET_SHIFTJIS;
static const char kDefaultExtension[] = "ARC";

int SetArchiveExtension(const char* text) {
  size_t length = text ? strlen(text) : 0;
  if (length >= 1 && length < ARCHIVE_EXT_MAX) {
    memcpy(gArchiveExtension, text, length + 1);
    gArchiveExtensionLength = int(length);
  } else {
    gArchiveExtension[0] = 0;
    gArchiveExtensionLength = 0;
  }
  gCachedPrefixLength = 0;  // archives found under the old extension no longer apply
  return 0;
}

int SetArchiveKey(const char* text) {
  // An empty key cannot be derived; it counts as no key.
  if (!text || !text[0]) {
    gArchiveKeySet = 0;
    gArchiveKeyString[0] = 0;
    return 0;
  }
  strncpy(gArchiveKeyString, text, ARCHIVE_KEY_LENGTH);
  gArchiveKeyString[ARCHIVE_KEY_LENGTH] = 0;
  gArchiveKeySet = 1;
  return 0;
}

int InitArchiveModule() {
  if (gArchiveModuleReady) return -1;
  gOpenFileLock = SysCreateLock();
  if (!gOpenFileLock) return -1;
  FreeUnusedArchives();
  gArchiveModuleReady = 1;
  return 0;
}

int EndArchiveModule() {
  if (!gArchiveModuleReady) return -1;
  FreeUnusedArchives();
  SysDeleteLock(gOpenFileLock);
  gOpenFileLock = nullptr;
  gArchiveModuleReady = 0;
  return 0;
}

void FreeUnusedArchives() {
  for (int i = 0; i < MAX_ARCHIVES; i++) {
    ArchiveRecord* record = gArchives[i];
    if (!record || record->refCount > 0) continue;
    CloseArchive(&record->archiveState);
    SysFree(record);
    gArchives[i] = nullptr;
    gArchiveCount--;
  }
}

// Names a damaged archive on its first failed open; once the list is
// full, every further one is still named.
static void ReportDamagedArchive(const char* archivePath, const char* why) {
  for (int i = 0; i < gReportedArchiveCount; i++) {
    if (strcmp(gReportedArchives[i], archivePath) == 0) return;
  }
  if (gReportedArchiveCount < MAX_REPORTED_ARCHIVES) strcpy(gReportedArchives[gReportedArchiveCount++], archivePath);
  SysLogError("lanterns: archive %s passed over: %s\n", archivePath, why);
}

int AcquireArchive(int indexHint, const char* archivePath, int mode, int asyncFlag) {
  if (mode != ARCHIVE_MODE_ON_DEMAND) return -1;
  if (indexHint >= 0 && indexHint < MAX_ARCHIVES && gArchives[indexHint] &&
      strcmp(gArchives[indexHint]->archivePath, archivePath) == 0) {
    gArchives[indexHint]->refCount++;
    return indexHint;
  }
  for (int i = 0; i < MAX_ARCHIVES; i++) {
    if (gArchives[i] && strcmp(gArchives[i]->archivePath, archivePath) == 0) {
      gArchives[i]->refCount++;
      return i;
    }
  }
  size_t pathLength = strlen(archivePath);
  if (pathLength >= ARCHIVE_PATH_MAX) return -1;
  if (gArchiveCount >= MAX_ARCHIVES) FreeUnusedArchives();
  if (gArchiveCount >= MAX_ARCHIVES) return -1;

  ArchiveState state;
  memset(&state, 0, sizeof state);
  const char* why;
  if (OpenArchiveFile(&state, archivePath, gArchiveKeySet ? gArchiveKeyString : nullptr, &why) != 0) {
    if (why) ReportDamagedArchive(archivePath, why);
    return -1;
  }
  ArchiveRecord* record = static_cast<ArchiveRecord*>(SysAlloc(sizeof(ArchiveRecord)));
  if (!record) {
    CloseArchive(&state);
    return -1;
  }
  record->refCount = 1;
  record->archiveState = state;
  memcpy(record->archivePath, archivePath, pathLength + 1);
  int slot = 0;
  while (gArchives[slot]) slot++;
  gArchives[slot] = record;
  gArchiveCount++;
  return slot;
}

void ReleaseArchive(int index) {
  if (index < 0 || index >= MAX_ARCHIVES || !gArchives[index]) return;
  if (gArchives[index]->refCount > 0) gArchives[index]->refCount--;
}

// Appends the components of path to out (length bytes so far, size bytes of
// room) as "/name", resolving "." and "..". -1 when they do not fit.
static int AppendComponents(char* out, size_t size, size_t* length, const char* path, int backslashSeparates) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(path);
  auto isSeparator = [&](uint8_t c) { return c == '/' || (backslashSeparates && c == '\\'); };
  while (*p) {
    if (isSeparator(*p)) {
      p++;
      continue;
    }
    const uint8_t* start = p;
    while (*p && !isSeparator(*p)) {
      if (backslashSeparates && ArchiveIsLeadByte(*p, kPathCharSet) && p[1] && p[1] != '/')
        p += 2;
      else
        p++;
    }
    size_t n = size_t(p - start);
    if (n == 1 && start[0] == '.') continue;
    if (n == 2 && start[0] == '.' && start[1] == '.') {
      while (*length > 0 && out[*length - 1] != '/') (*length)--;
      if (*length > 0) (*length)--;
      continue;
    }
    if (*length + 1 + n >= size) return -1;
    out[(*length)++] = '/';
    memcpy(out + *length, start, n);
    *length += n;
  }
  out[*length] = 0;
  return 0;
}

// The working folder as a full path begins with it: "" for the root.
static int GetWorkingFolder(char* out, size_t size, size_t* length) {
  char folder[ARCHIVE_PATH_MAX];
  *length = 0;
  out[0] = 0;
  if (SysGetCurrentDir(folder, sizeof folder) != 0 || folder[0] != '/') return -1;
  return AppendComponents(out, size, length, folder, 0);
}

// The full form of path, a relative one taken from the working folder whose
// full form is work (workLength bytes).
static int JoinFullPath(char* out, size_t size, const char* work, size_t workLength, const char* path) {
  size_t length = 0;
  out[0] = 0;
  if (path[0] != '/' && path[0] != '\\') {
    if (workLength >= size) return -1;
    memcpy(out, work, workLength + 1);
    length = workLength;
  }
  if (AppendComponents(out, size, &length, path, path[0] != '/') != 0) return -1;
  if (length == 0) strcpy(out, "/");
  return 0;
}

static int BuildFullPathIn(char* out, size_t size, const char* path) {
  char work[ARCHIVE_PATH_MAX] = "";
  size_t workLength = 0;
  if (path[0] != '/' && path[0] != '\\' && GetWorkingFolder(work, sizeof work, &workLength) != 0) return -1;
  return JoinFullPath(out, size, work, workLength, path);
}

int BuildFullPath(char* out, const char* path) { return BuildFullPathIn(out, ARCHIVE_PATH_MAX, path); }

// An inner path that does not fit (only behind a path too long to open)
// is written empty, which names no entry.
static void WriteMapping(int index, const char* archivePath, const char* inner, int* archiveIndex,
                         char* archivePathOut, char* innerPathOut) {
  if (archiveIndex) *archiveIndex = index;
  if (archivePathOut) strcpy(archivePathOut, archivePath);
  if (innerPathOut) strcpy(innerPathOut, strlen(inner) < ARCHIVE_PATH_MAX ? inner : "");
}

int MapPathToArchive(const char* path, int* archiveIndex, char* archivePathOut, char* innerPathOut) {
  if (!path) return -1;
  // Room beyond what the system takes, to find the archive that serves a
  // path too long to open.
  // Archives are looked for only below the working folder (the content
  // folder): a folder above it may be writable by other users, and an
  // archive put there would serve, or fail, every asset. A path outside the
  // working folder is a plain file.
  char work[ARCHIVE_PATH_MAX];
  size_t workLength;
  if (GetWorkingFolder(work, sizeof work, &workLength) != 0) return -1;
  char full[2 * ARCHIVE_PATH_MAX];
  if (JoinFullPath(full, sizeof full, work, workLength, path) != 0) return -1;
  if (strncmp(full, work, workLength) != 0 || full[workLength] != '/') return -1;
  int served = strlen(full) < ARCHIVE_PATH_MAX ? 0 : ARCHIVE_PATH_TOO_LONG;

  if (gCachedPrefixLength > int(workLength) &&
      strncmp(full, gCachedArchivePath, size_t(gCachedPrefixLength)) == 0 && full[gCachedPrefixLength] == '/') {
    int index = AcquireArchive(gCachedArchiveIndex, gCachedArchivePath, ARCHIVE_MODE_ON_DEMAND, 0);
    if (index < 0) return -1;
    gCachedArchiveIndex = index;
    WriteMapping(index, gCachedArchivePath, full + gCachedPrefixLength + 1, archiveIndex, archivePathOut,
                 innerPathOut);
    return served;
  }

  const char* extension = gArchiveExtensionLength ? gArchiveExtension : kDefaultExtension;
  size_t extensionLength = strlen(extension);
  char archivePath[ARCHIVE_PATH_MAX];
  // Every folder prefix below the working folder, shortest first; the last
  // component is the file.
  for (const char* separator = strchr(full + workLength + 1, '/'); separator;
       separator = strchr(separator + 1, '/')) {
    size_t prefixLength = size_t(separator - full);
    if (prefixLength + 1 + extensionLength >= ARCHIVE_PATH_MAX) return -1;
    memcpy(archivePath, full, prefixLength);
    archivePath[prefixLength] = '.';
    memcpy(archivePath + prefixLength + 1, extension, extensionLength + 1);
    int index = AcquireArchive(-1, archivePath, ARCHIVE_MODE_ON_DEMAND, 0);
    if (index < 0) continue;
    strcpy(gCachedArchivePath, archivePath);
    gCachedPrefixLength = int(prefixLength);
    gCachedArchiveIndex = index;
    WriteMapping(index, archivePath, separator + 1, archiveIndex, archivePathOut, innerPathOut);
    return served;
  }
  return -1;
}
