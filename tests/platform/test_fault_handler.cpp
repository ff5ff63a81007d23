// The handler set for the display's connection swallows no signal: a
// signal that was sent, a fault that is not the display's, a stack that
// overflowed and a write into another file's closed pipe each reach the
// action found before it (here one of the test's own, which ends the
// process with 40 + the signal's number). A lost connection ends the run in
// the game's own words, whether its watch thread or a fault in a library's
// use of it meets the loss first; a write into it fails and ends nothing.
// Each case runs in a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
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
  for (int signal : {SIGSEGV, SIGBUS, SIGPIPE}) sigaction(signal, &found, nullptr);
  WatchFatalSignals();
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
      {"raise(SIGPIPE)", [] { raise(SIGPIPE); }, SIGPIPE},
      {"a write into a pipe nobody reads",
       [] {
         int ends[2];
         if (pipe(ends) == 0 && close(ends[0]) == 0) (void)!write(ends[1], "x", 1);
       },
       SIGPIPE},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(Meet(c.meet), ::testing::ExitedWithCode(40 + c.signal), "") << c.what;
  }
}

// A connection of the test's own stands for the display's: its other end
// closes, as when the X server ends. The signals are set as the game's start
// sets them.
void LoseTheConnection(bool watchHeld) {
  CatchWriteSignals();
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(1);
  // The watch thread ends the run only once no file is being written:
  // holding that back leaves the fault below to meet the loss first, after
  // a write into the connection that must fail without ending anything.
  if (watchHeld) FileStopWrites();
  WatchConnection(ends[0]);
  close(ends[1]);
  if (watchHeld) {
    if (write(ends[0], "x", 1) != -1 || errno != EPIPE) _exit(1);
    *reinterpret_cast<volatile int*>(gNowhere) = 1;
  }
  for (int i = 0; i < 500; ++i) usleep(10000);
  _exit(0);
}

TEST(FaultHandler, ALostConnectionEndsTheRunInTheGamesOwnWords) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoseTheConnection(false), ::testing::ExitedWithCode(3), "the display was lost: the game ends")
      << "met by the watch thread";
  EXPECT_EXIT(LoseTheConnection(true), ::testing::ExitedWithCode(3), "the display was lost: the game ends")
      << "met by a fault in the use of the connection, after a write into it failed";
}

}  // namespace
