// The content folder's own archive, opened once before the game starts: when
// it is damaged every asset under its folder would fail in turn and the game
// run on with nothing, so the start is refused instead.
#include <cstring>

#include "archive/archive_reader.h"

// Whether the folder lists a file or folder of exactly this name (one the
// raw layer refused to open is still there).
static int IsListed(const char* path) {
  const char* name = strrchr(path, '/');
  name = name ? name + 1 : path;
  FileFindInfo info;
  RawFind find = gArchiveRaw->findFirst(path, &info);
  if (find == -1) return 0;
  int listed = 0;
  do {
    listed = strcmp(info.name, name) == 0;
  } while (!listed && gArchiveRaw->findNext(find, &info) == 0);
  gArchiveRaw->findClose(find);
  return listed;
}

int CheckContentArchive(const char* path, const char* keyString) {
  char full[ARCHIVE_PATH_MAX];
  if (!path || BuildFullPath(full, path) != 0) return -1;
  ArchiveState state;
  memset(&state, 0, sizeof state);
  const char* why;
  if (OpenArchiveFile(&state, full, keyString, &why) == 0) {
    CloseArchive(&state);
    return -1;
  }
  if (!why) {
    if (!IsListed(full)) return -1;
    why = "cannot be read";
  }
  SysLogError("lanterns: the content archive %s cannot be used: %s\n", full, why);
  return 2;
}
