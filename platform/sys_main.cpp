// Platform start and stop, the message pump and waits.
#include <ctime>

#include "platform/internal.h"
#include "platform/sys.h"

namespace {
bool gStarted = false;
}

int SysInit() {
  if (gStarted) return 0;
  if (FileStartStreamModule() != 0) return -1;
  SysSeedRandom(PlatformIsHeadless() ? 0u : uint32_t(time(nullptr)));
  gStarted = true;
  return 0;
}

int SysShutdown() {
  if (!gStarted) return 0;
  FileCloseAll();
  FileEndStreamModule();
  gStarted = false;
  return 0;
}

int SysPumpMessages() { return 0; }

int SysWaitMs(int ms) {
  SysSleep(ms);
  return 0;
}
