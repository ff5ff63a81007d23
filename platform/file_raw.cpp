// The operating system's files beneath the stream functions, on POSIX.
// Searches match names with '*' and '?' wildcards, ASCII case ignored, as
// the archive's lookups do, so plain folders and archives find the same.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/file.h"

namespace {

FILE* AsFile(RawFile file) { return reinterpret_cast<FILE*>(file); }

// A relative path is one of the game's asset names ("img/ui/00.png"), taken
// from the working folder and written in the archive path model, where '\'
// separates like '/' (a leading one is the root). An absolute path is a
// Linux path taken as written: the archive reader's own paths, made from the
// working folder's real name, in which a backslash is part of a name.
std::string PosixPath(const char* path) {
  std::string p = path;
  if (p[0] != '/') std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool Matches(const char* pattern, const char* name) {
  // Iterative wildcard match with backtracking to the last '*'.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern && Lower(*pattern) == Lower(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// 100 ns ticks since 1601, the form SysFileTimeToDate takes.
uint64_t ToFileTime(const timespec& t) {
  constexpr int64_t kEpochDiff = 11644473600LL;  // seconds from 1601 to 1970
  return uint64_t(int64_t(t.tv_sec) + kEpochDiff) * 10000000ULL + uint64_t(t.tv_nsec / 100);
}

struct Search {
  std::vector<FileFindInfo> entries;
  size_t next = 0;
};

bool FillInfo(const std::string& dir, const char* name, FileFindInfo* info) {
  struct stat st {};
  std::string full = dir.empty() ? std::string(name)
                     : dir.back() == '/' ? dir + name
                                         : dir + "/" + name;
  if (stat(full.c_str(), &st) != 0) return false;
  *info = FileFindInfo{};
  snprintf(info->name, sizeof info->name, "%s", name);
  info->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
  info->fileSize = info->isDirectory ? 0 : uint64_t(st.st_size);
  // POSIX keeps no creation time; the last status change is the closest.
  SysFileTimeToDate(ToFileTime(st.st_ctim), &info->creationDate);
  SysFileTimeToDate(ToFileTime(st.st_mtim), &info->lastWriteDate);
  return true;
}

}  // namespace

// Only regular files: a FIFO would block the game at its open or first read,
// and a device or folder is no asset. The open does not block, so a FIFO
// without a writer is refused like the rest. A refused file leaves errno
// other than ENOENT, as an unreadable one does.
RawFile FileRawOpen(const char* path, int, int, int) {
  if (!path || !*path) return 0;
  int fd = open(PosixPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  int why = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (why != 0) {
    close(fd);
    errno = why;
    return 0;
  }
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    return 0;
  }
  return reinterpret_cast<RawFile>(f);
}

int FileRawClose(RawFile file) {
  if (file == 0 || file == -1) return -1;
  return fclose(AsFile(file)) == 0 ? 0 : -1;
}

int64_t FileRawTell(RawFile file) {
  if (file == 0 || file == -1) return -1;
  return int64_t(ftello(AsFile(file)));
}

int FileRawSeek(RawFile file, int64_t offset, int origin) {
  if (file == 0 || file == -1) return -1;
  static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return -1;
  return fseeko(AsFile(file), off_t(offset), kWhence[origin]) == 0 ? 0 : -1;
}

size_t FileRawRead(void* buffer, size_t elementSize, size_t count, RawFile file) {
  if (file == 0 || file == -1 || !buffer || elementSize == 0) return 0;
  return fread(buffer, elementSize, count, AsFile(file));
}

// Like the C library: the end is reported once a read has met it.
int FileRawEof(RawFile file) {
  if (file == 0 || file == -1) return -1;
  return feof(AsFile(file)) ? -1 : 0;
}

// Reads are synchronous here.
int FileRawIsIdle(RawFile file) { return 1; }

RawFind FileRawFindFirst(const char* pattern, FileFindInfo* info) {
  if (!pattern || !info) return -1;
  std::string p = PosixPath(pattern);
  size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? "" : p.substr(0, slash == 0 ? 1 : slash);
  std::string namePattern = slash == std::string::npos ? p : p.substr(slash + 1);
  if (namePattern == "*.*") namePattern = "*";  // the Windows idiom for "everything"
  std::string openDir = dir.empty() ? "." : dir;

  DIR* d = opendir(openDir.c_str());
  if (!d) return -1;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    if (Matches(namePattern.c_str(), e->d_name)) names.emplace_back(e->d_name);
  }
  closedir(d);
  // Directory order is arbitrary on POSIX; a sorted listing keeps runs repeatable.
  std::sort(names.begin(), names.end());

  auto* search = new Search;
  for (const std::string& name : names) {
    FileFindInfo entry;
    if (FillInfo(dir, name.c_str(), &entry)) search->entries.push_back(entry);
  }
  if (search->entries.empty()) {
    delete search;
    return -1;
  }
  *info = search->entries[0];
  search->next = 1;
  return reinterpret_cast<RawFind>(search);
}

int FileRawFindNext(RawFind find, FileFindInfo* info) {
  if (find == 0 || find == -1 || !info) return -1;
  auto* search = reinterpret_cast<Search*>(find);
  if (search->next >= search->entries.size()) return -1;
  *info = search->entries[search->next++];
  return 0;
}

int FileRawFindClose(RawFind find) {
  if (find == 0 || find == -1) return -1;
  delete reinterpret_cast<Search*>(find);
  return 0;
}
