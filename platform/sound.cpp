// Sound: not yet built; every load fails and every call is a no-op.
#include "platform/sound.h"

int SndLoad(const char*, int, int) { return -1; }
int SndPlay(int, int, int) { return 0; }
int SndStop(int) { return 0; }
int SndDelete(int, int) { return 0; }
int SndIsPlaying(int) { return 0; }
int SndSetLoopPoint(int, int) { return 0; }
int SndSetVolume(int, int) { return 0; }
