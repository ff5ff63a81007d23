// The handler that the first window sets for SIGSEGV and SIGBUS swallows
// none: a signal that was sent, a fault that is not the display's and a
// stack that overflowed each reach the action found before it (here one of
// the test's own, which ends the process with 40 + the signal's number).
// Each case runs in a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>

#include "platform/internal.h"

namespace {

void FoundAction(int signal, siginfo_t*, void*) { _exit(40 + signal); }

volatile bool gNeverTrue = false;
volatile uintptr_t gNowhere = 16;  // an address no process maps

[[gnu::noinline]] int Overflow(int depth) {
  volatile char frame[4096];
  frame[0] = char(depth);
  if (gNeverTrue) return frame[0];
  return Overflow(depth + 1) + frame[0];
}

// Installs the found action, then the handler over it, then meets the case;
// the process ends with 0 if the handler swallowed it.
void Meet(void (*what)()) {
  struct sigaction found {};
  found.sa_sigaction = FoundAction;
  found.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&found.sa_mask);
  sigaction(SIGSEGV, &found, nullptr);
  sigaction(SIGBUS, &found, nullptr);
  WatchFaults();
  what();
  _exit(0);
}

TEST(FaultHandler, EverySignalTheDisplayDidNotCauseReachesTheActionFoundBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    void (*meet)();
    int signal;
  };
  const Case cases[] = {
      {"raise(SIGSEGV)", [] { raise(SIGSEGV); }, SIGSEGV},
      {"kill(SIGBUS)", [] { kill(getpid(), SIGBUS); }, SIGBUS},
      {"a write to an unmapped address", [] { *reinterpret_cast<volatile int*>(gNowhere) = 1; }, SIGSEGV},
      {"a stack that overflowed", [] { Overflow(0); }, SIGSEGV},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(Meet(c.meet), ::testing::ExitedWithCode(40 + c.signal), "") << c.what;
  }
}

}  // namespace
