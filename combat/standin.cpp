// Temporary bodies of the names in standin.h, each removed when its own
// system lands.
#include "combat/standin.h"

int32_t gPauseTab;
int32_t gPauseCursor;
int32_t gPauseSubCursor;

