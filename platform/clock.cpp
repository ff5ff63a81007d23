// The millisecond clock, plain sleeps and the random numbers.
#include <time.h>

#include <cstdint>
#include <random>
#include <thread>

#include "platform/internal.h"
#include "platform/sys.h"

namespace {

// Like the time since the machine started: the frame-rate read-out's first
// window depends on the clock not starting near 0.
constexpr uint32_t kVirtualStartMs = 7200000;
uint32_t gVirtualMs = kVirtualStartMs;

std::mt19937 gRandom(5489u);

}  // namespace

uint32_t SysGetTickMs() {
  if (PlatformIsHeadless()) return gVirtualMs;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return uint32_t(uint64_t(t.tv_sec) * 1000u + uint64_t(t.tv_nsec) / 1000000u);
}

void ClockAdvanceVirtual(uint32_t ms) { gVirtualMs += ms; }

void SysSleep(int ms) {
  if (PlatformIsHeadless()) {
    if (ms > 0) ClockAdvanceVirtual(uint32_t(ms));
    return;
  }
  if (ms <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// floor(r x (max + 1) / 2^32) in 64-bit arithmetic; the arithmetic shift
// floors negative products too, so the formula holds for every max.
int SysRandom(int max) {
  int64_t r = int64_t(gRandom());
  return int(int64_t(r * (int64_t(max) + 1)) >> 32);
}

void SysSeedRandom(uint32_t seed) { gRandom.seed(seed); }
