// The players' frame clock counts only the processor time of the thread
// that plays: waiting for the processor (here, asleep) or another thread's
// work (the decoding and audio threads) does not make a frame slow, the
// thread's own work does. Exits with 1 and a line for each case that fails.
#include <time.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "fuzz/play_harness.h"

namespace {

constexpr double kWait = 0.3;     // seconds of waiting in each case
constexpr double kNoise = 0.05;   // the most a waiting thread may be charged
constexpr double kGiveUp = 30.0;  // seconds of the monotonic clock

void Sleep(double seconds) {
  timespec wait{0, static_cast<long>(seconds * 1e9)};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

// Works until `clock` has advanced by `seconds` or kGiveUp passes.
void Spin(double (*clock)(), double seconds) {
  const double start = clock();
  const double giveUp = Seconds() + kGiveUp;
  volatile unsigned sink = 0;
  while (clock() - start < seconds && Seconds() < giveUp) sink = sink + 1;
}

double ProcessSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Case {
  const char* name;
  void (*run)();
  bool (*passed)(double advanced);
};

const Case kCases[] = {
    {"a sleep is not counted", [] { Sleep(kWait); }, [](double advanced) { return advanced < kNoise; }},
    {"another thread's work is not counted",
     [] { std::thread([] { Spin(ProcessSeconds, kWait); }).join(); },
     [](double advanced) { return advanced < kNoise; }},
    {"the thread's own work is counted", [] { Spin(FrameSeconds, kWait); },
     [](double advanced) { return advanced >= kWait; }},
};

}  // namespace

int main() {
  int failed = 0;
  for (const Case& c : kCases) {
    const double start = FrameSeconds();
    c.run();
    const double advanced = FrameSeconds() - start;
    if (!c.passed(advanced)) {
      std::fprintf(stderr, "frame clock: %s failed (advanced %.3f s)\n", c.name, advanced);
      failed = 1;
    }
  }
  return failed;
}
