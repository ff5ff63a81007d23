// Movies: not yet built; every movie fails to load.
#include "platform/video_internal.h"

int MovieLoadImage(const char*) { return -1; }
