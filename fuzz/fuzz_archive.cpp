// Opens the input as the archive img.mgd and reads every entry it lists,
// through the stream functions the game uses.
#include <cstring>
#include <string>

#include "archive/archive_reader.h"
#include "fuzz/fake_platform.h"

namespace {

int gBudget;  // entries visited per input: a crafted tree may be huge or loop

void ReadEntry(const std::string& path) {
  StreamHandle h = ArchiveStreamOpen(path.c_str(), 0, 0, 0);
  if (!h) return;
  uint8_t buffer[4096];
  while (ArchiveStreamRead(buffer, 1, sizeof buffer, h) > 0) {
  }
  ArchiveStreamEof(h);
  ArchiveStreamSeek(h, -7, 2);
  ArchiveStreamRead(buffer, 3, 5, h);
  ArchiveStreamTell(h);
  ArchiveStreamClose(h);
}

void Walk(const std::string& folder, int depth) {
  FileFindInfo info;
  StreamFind find = ArchiveStreamFindFirst((folder + "/*").c_str(), &info);
  if (find == -1) return;
  do {
    if (--gBudget < 0) break;
    if (!strcmp(info.name, ".") || !strcmp(info.name, "..")) continue;
    std::string path = folder + "/" + info.name;
    if (info.isDirectory) {
      if (depth < 4) Walk(path, depth + 1);
    } else {
      ReadEntry(path);
    }
  } while (ArchiveStreamFindNext(find, &info) == 0);
  ArchiveStreamFindClose(find);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!gArchiveModuleReady) {
    InitArchiveModule();
    SetArchiveExtension("mgd");
    SetArchiveKey("SUIEI");
  }
  FakeSetArchiveImage(data, size);
  gBudget = 256;
  Walk("img", 0);
  ReadEntry("img/BGM/01.MP3");
  ReadEntry("img/ring.csv");
  // Every stream is closed; drop the archive so the next input is read anew.
  FreeUnusedArchives();
  gCachedPrefixLength = 0;
  return 0;
}
