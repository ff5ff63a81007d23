// The platform services that the fuzzed readers touch besides their files:
// the overlay and the error log swallow their lines, no device has input,
// the working folder is a fixed name; and the save code's overlay lines in
// plain text.
#include <cstdio>

#include "core/game.h"
#include "core/save_text.h"

int GfxDebugPrintf(const char*, ...) { return 0; }
void SysLogError(const char*, ...) {}
int InpReadKeyboard(unsigned char*) { return -1; }
int InpReadPad(int) { return 0; }
int SysGetCurrentDir(char* buffer, size_t size) {
  std::snprintf(buffer, size, "/fuzz");
  return 0;
}

const char* const gSaveWriteFailedLines[4] = {"slot write failed\n", "button write failed\n",
                                              "volume write failed\n", "trophy write failed\n"};
const char gSaveReadFailedLine[] = "%s unreadable\n";
const char gSaveKeptLine[] = "%s kept as %s\n";
const char gSaveFolderFailedLine[] = "save folder %s cannot be made\n";
