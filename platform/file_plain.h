// The plain-file stream set (internal to the platform).
#pragma once

#include "platform/file.h"

extern const StreamFunctions kPlainStreamFunctions;
