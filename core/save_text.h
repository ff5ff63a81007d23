// The save code's overlay lines, apart from the readers so that those build
// in any character set.
#pragma once

// Slot, button configuration, volume, trophies.
extern const char* const gSaveWriteFailedLines[4];
// %s: the file name.
extern const char gSaveReadFailedLine[];
// %s: the file name, %s: the name it was kept under.
extern const char gSaveKeptLine[];
// %s: the save folder's path.
extern const char gSaveFolderFailedLine[];
