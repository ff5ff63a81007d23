// Whether this run is headless: decided once, before SysInit.
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/video_internal.h"

namespace {

bool FromEnvironment() {
  const char* v = getenv("LANTERNS_HEADLESS_TEST");
  return v && strcmp(v, "1") == 0;
}

bool gHeadless = FromEnvironment();

}  // namespace

bool PlatformIsHeadless() { return gHeadless; }
void PlatformSetHeadless(bool headless) { gHeadless = headless; }
