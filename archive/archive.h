// The asset archive layer as the game's entry sees it: the extension and key
// of the archives, set before SysInit, and the stream module that the
// platform starts at SysInit to read every asset through the archives.
#pragma once

#include "platform/file.h"

// A text of 1..63 characters becomes the archive extension; anything else
// (none, empty, longer) brings back the default "ARC". Returns 0.
int SetArchiveExtension(const char* text);
// The archive key (its first 12 characters); none or an empty text clears it.
// Returns 0.
int SetArchiveKey(const char* text);

// The content folder's archive (path relative to the working folder), keyed
// with keyString, checked before the game starts: -1 when it is absent or
// sound, else 2 after a message naming it and what is wrong.
int CheckContentArchive(const char* path, const char* keyString);

// For SysUseStreamModule: starts and ends the archive module and supplies
// its stream functions.
extern const StreamModule gArchiveStreamModule;
