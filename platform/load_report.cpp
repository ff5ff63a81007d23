// The once-per-file report of assets that failed to load.
#include "platform/load_report.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/file.h"

namespace {

std::set<std::string>& Reported() {
  static std::set<std::string> paths;
  return paths;
}

// Whether the stream functions list a file or folder of exactly this name:
// an archive entry where an archive serves the folder, else the plain file.
// An open that failed on a listed name met a file it could not read.
bool IsListed(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  const StreamFunctions& s = FileStreams();
  FileFindInfo info;
  StreamFind find = s.streamFindFirst(path, &info);
  if (find == -1) return false;
  bool listed = false;
  do {
    listed = strcmp(info.name, name) == 0;
  } while (!listed && s.streamFindNext(find, &info) == 0);
  s.streamFindClose(find);
  return listed;
}

const char* Reason(LoadFailure why) {
  switch (why) {
    case LoadFailure::kNotPng: return "not a PNG";
    case LoadFailure::kBadData: return "bad data";
    default: return "unreadable";
  }
}

}  // namespace

void ReportLoadFailure(const char* path, LoadFailure why) {
  if (!path || why == LoadFailure::kNone) return;
  if (Reported().count(path)) return;
  if (why == LoadFailure::kNotOpened && !IsListed(path)) return;
  Reported().insert(path);
  std::fprintf(stderr, "lanterns: %s not loaded: %s\n", path, Reason(why));
}
