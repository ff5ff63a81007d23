// The once-per-file report of assets that failed to load.
#include "platform/load_report.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/file.h"
#include "platform/sys.h"

namespace {

std::set<std::string>& Reported() {
  static std::set<std::string> paths;
  return paths;
}

// Why an open failed, as the stream functions list the name: null when
// nothing of exactly this name is listed (a missing file, said nothing of),
// "unreadable" when it is listed (an archive entry where an archive serves
// the folder, else the plain file or folder), "path too long" when it is
// there but its whole path is longer than the system takes. A '\' is a
// separator only in a game asset name, which is relative.
const char* WhyNotOpened(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '/' || (*p == '\\' && path[0] != '/')) name = p + 1;
  }
  const StreamFunctions& s = FileStreams();
  FileFindInfo info;
  errno = 0;
  StreamFind find = s.streamFindFirst(path, &info);
  if (find == -1) return errno == ENAMETOOLONG ? "path too long" : nullptr;
  bool listed = false;
  do {
    listed = strcmp(info.name, name) == 0;
  } while (!listed && s.streamFindNext(find, &info) == 0);
  s.streamFindClose(find);
  return listed ? "unreadable" : nullptr;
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
  const char* reason = why == LoadFailure::kNotOpened ? WhyNotOpened(path) : Reason(why);
  if (!reason) return;
  Reported().insert(path);
  SysLogError("lanterns: %s not loaded: %s\n", path, reason);
}
