// Walking the directories of an archive, finding an entry by its path, and
// the archive searches with their name patterns.
#include <cstring>

#include "archive/archive_reader.h"

namespace {

int IsSeparator(uint8_t c) { return c == '\\' || c == '/'; }

// A lead byte counts only when a second byte follows, so a lone lead byte at the end is handled as
// a single byte.
int IsLead(const ArchiveState* state, const char* p) {
  return ArchiveIsLeadByte(uint8_t(p[0]), state->charSetCode) && p[1];
}

// Upper-cases 'a'..'z' in place, leaving double-byte characters alone.
void UpperCaseName(char* text, const ArchiveState* state) {
  for (char* p = text; *p; p++) {
    // Skipping the trail byte keeps it from being upper-cased.
    if (IsLead(state, p))
      p++;
    else if (*p >= 'a' && *p <= 'z')
      *p = char(*p - 'a' + 'A');
  }
}

}  // namespace

// Looks only at directory entries of the current directory, and moves only after the target's own
// record is found inside the table; on failure currentDir is unchanged.
int EnterArchiveSubdir(ArchiveState* state, const ArchiveNameKey* key) {
  ArchiveDirRecord dir;
  if (GetArchiveDirRecord(state, state->currentDir, &dir) != 0) return -1;
  ArchiveFileEntry entry;
  for (uint32_t i = 0; GetArchiveDirEntry(state, dir, i, &entry) == 0; i++) {
    if (!(entry.entryAttributes & ARCHIVE_ATTR_DIRECTORY)) continue;
    if (!ArchiveNameMatches(state, entry.nameOffset, key)) continue;
    ArchiveDirRecord subdir;
    if (GetArchiveDirRecord(state, entry.dataAddress, &subdir) != 0) return -1;
    state->currentDir = entry.dataAddress;
    return 0;
  }
  return -1;
}

// ".", "\", "/" and ".." are recognised only as the whole path; inside a longer path they are
// looked up as ordinary names.
int ChangeArchiveDirectory(ArchiveState* state, const char* path, int restoreOnFail, ArchiveNameKey* keyOut) {
  if (strcmp(path, ".") == 0) return 0;
  if (strcmp(path, "\\") == 0 || strcmp(path, "/") == 0) {
    state->currentDir = 0;
    return 0;
  }
  if (strcmp(path, "..") == 0) {
    ArchiveDirRecord dir, parent;
    if (GetArchiveDirRecord(state, state->currentDir, &dir) != 0 || dir.parentOffset == ARCHIVE_NO_PARENT ||
        GetArchiveDirRecord(state, dir.parentOffset, &parent) != 0)
      return -1;
    state->currentDir = dir.parentOffset;
    return 0;
  }

  // start is kept so a failed walk can go back when restoreOnFail is set; with it clear,
  // currentDir stays at the last directory reached.
  uint32_t start = state->currentDir;
  ArchiveNameKey key;
  const char* p = path;
  if (IsSeparator(uint8_t(*p))) {
    state->currentDir = 0;
    p++;
  }
  while (*p) {
    int length = MakeArchiveNameKey(p, state, &key);
    if (length < 0 || EnterArchiveSubdir(state, &key) != 0) {
      // On failure keyOut holds the key of the component that was not found.
      if (keyOut && length >= 0) *keyOut = key;
      if (restoreOnFail) state->currentDir = start;
      return -1;
    }
    p += length;
    if (*p) p++;  // the separator; a trailing one ends the walk
  }
  // keyOut ends with the last component's key; an empty path leaves it untouched.
  if (keyOut && p != path) *keyOut = key;
  return 0;
}

// Splits after the last separator or ':', skipping trail bytes so one equal to a backslash does
// not split: "img\a.png" gives dirPart "img\" and filePart "a.png". Both buffers must hold the
// whole path.
void SplitArchivePath(const char* path, const ArchiveState* state, char* filePart, char* dirPart) {
  const char* afterLast = path;
  for (const char* p = path; *p; p++) {
    if (IsLead(state, p))
      p++;
    else if (IsSeparator(uint8_t(*p)) || *p == ':')
      afterLast = p + 1;
  }
  size_t dirLength = size_t(afterLast - path);
  memcpy(dirPart, path, dirLength);
  dirPart[dirLength] = 0;
  strcpy(filePart, afterLast);
}

int FindArchiveEntry(const char* path, ArchiveState* state, ArchiveFileEntry* entry) {
  // Guards the two ARCHIVE_PATH_MAX buffers that SplitArchivePath fills.
  if (strlen(path) >= ARCHIVE_PATH_MAX) return -1;
  char filePart[ARCHIVE_PATH_MAX], dirPart[ARCHIVE_PATH_MAX];
  SplitArchivePath(path, state, filePart, dirPart);
  uint32_t start = state->currentDir;
  int result = -1;
  ArchiveNameKey key;
  ArchiveDirRecord dir;
  // A path with no file part, such as "img/", finds nothing, and directory entries never match.
  if ((!dirPart[0] || ChangeArchiveDirectory(state, dirPart, 0, nullptr) == 0) && filePart[0] &&
      MakeArchiveNameKey(filePart, state, &key) >= 0 && GetArchiveDirRecord(state, state->currentDir, &dir) == 0) {
    ArchiveFileEntry candidate;
    for (uint32_t i = 0; GetArchiveDirEntry(state, dir, i, &candidate) == 0; i++) {
      if (!(candidate.entryAttributes & ARCHIVE_ATTR_DIRECTORY) &&
          ArchiveNameMatches(state, candidate.nameOffset, &key)) {
        *entry = candidate;
        result = 0;
        break;
      }
    }
  }
  // The search never moves the archive's current directory, even when the walk succeeded.
  state->currentDir = start;
  return result;
}

// Returns 0 on a match and -1 otherwise. Bytes are compared exactly, so any case folding is done
// by the caller beforehand.
int MatchArchivePattern(const char* name, const char* pattern, const ArchiveState* state) {
  const char* n = name;
  const char* p = pattern;
  while (*p) {
    if (*p == '*') {
      while (*p == '*') p++;
      // A star at the end of the pattern matches the rest, so "A*" matches "ABC".
      if (!*p) return 0;
      // Up to the first occurrence of the next pattern byte; no backtracking.
      while (*n && *n != *p) n += IsLead(state, n) ? 2 : 1;
      if (!*n) return -1;
      continue;
    }
    if (IsLead(state, p)) {
      if (n[0] != p[0] || n[1] != p[1]) return -1;
      n += 2;
      p += 2;
      continue;
    }
    // A ? takes one byte of the name.
    if (*p == '?') {
      if (!*n) return -1;
    } else if (*n != *p) {
      return -1;
    }
    n++;
    p++;
  }
  return *n ? -1 : 0;
}

ArchiveFind* ArchiveFindFirst(ArchiveState* state, const char* pattern, FileFindInfo* info) {
  if (strlen(pattern) >= ARCHIVE_PATH_MAX) return nullptr;
  char filePart[ARCHIVE_PATH_MAX], dirPart[ARCHIVE_PATH_MAX];
  SplitArchivePath(pattern, state, filePart, dirPart);
  // The file part must fit findPattern with its terminator.
  if (strlen(filePart) >= ARCHIVE_FIND_PATTERN_MAX) return nullptr;
  // The pattern is upper-cased because it is matched against each entry's upper-case name copy.
  UpperCaseName(filePart, state);
  UpperCaseName(dirPart, state);

  uint32_t start = state->currentDir;
  // The walk only finds the search directory; currentDir is put back either way.
  int walked = !dirPart[0] || ChangeArchiveDirectory(state, dirPart, 0, nullptr) == 0;
  uint32_t searchDir = state->currentDir;
  state->currentDir = start;
  if (!walked) return nullptr;

  ArchiveFind* find = static_cast<ArchiveFind*>(SysAlloc(sizeof(ArchiveFind)));
  if (!find) return nullptr;
  find->ownerArchive = state;
  strcpy(find->findPattern, filePart);
  find->searchDir = searchDir;
  find->nextIndex = 0;
  // The first match is looked up now, so a pattern matching nothing returns null and frees the
  // record; otherwise nextIndex is moved past the match for the next call.
  if (ArchiveFindNextMatch(find, info) != 0) {
    SysFree(find);
    return nullptr;
  }
  find->nextIndex++;
  return find;
}

int ArchiveFindNextMatch(ArchiveFind* find, FileFindInfo* info) {
  const ArchiveState* state = find->ownerArchive;
  ArchiveDirRecord dir;
  if (GetArchiveDirRecord(state, find->searchDir, &dir) != 0) return -1;
  // Indexes below dots are the made-up "." and ".." entries, and directory entry i sits at index i
  // + dots, so index 2 in a subdirectory is its first entry.
  uint32_t dots = find->searchDir == 0 ? 1 : 2;  // no ".." in the root
  char name[ARCHIVE_NAME_MAX + 4];
  // Returns with nextIndex still on the match; the caller advances it, as ArchiveFindFirst does.
  for (;; find->nextIndex++) {
    ArchiveFileEntry entry;
    if (find->nextIndex < dots) {
      const char* dot = find->nextIndex == 0 ? "." : "..";
      if (MatchArchivePattern(dot, find->findPattern, state) != 0) continue;
      memset(info, 0, sizeof *info);
      strcpy(info->name, dot);
      info->isDirectory = 1;
      return 0;
    }
    if (GetArchiveDirEntry(state, dir, find->nextIndex - dots, &entry) != 0) return -1;
    // Entries whose name record lies outside the table are skipped rather than ending the search.
    if (GetArchiveEntryName(state, entry.nameOffset, 0, name, sizeof name) != 0) continue;
    if (MatchArchivePattern(name, find->findPattern, state) != 0) continue;
    memset(info, 0, sizeof *info);
    // Matching used the upper-case copy, while the caller is given the stored-case name.
    GetArchiveEntryName(state, entry.nameOffset, 1, info->name, sizeof info->name);
    info->isDirectory = (entry.entryAttributes & ARCHIVE_ATTR_DIRECTORY) ? 1 : 0;
    info->fileSize = entry.dataSize;
    SysFileTimeToDate(entry.creationTime, &info->creationDate);
    SysFileTimeToDate(entry.lastWriteTime, &info->lastWriteDate);
    return 0;
  }
}
