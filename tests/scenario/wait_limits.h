// Limits on what the scenario tests wait for: a game's end, its window, an X
// server's start. A limit is there to catch a hang, never a slow start: each
// wait returns as soon as what it waits for holds, and its own limit is many
// times what a machine under a load of 99 on 8 cores has needed. The waits
// of one test also share a whole, which ends them before the test runner's
// limit for that test would end it without a word.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace wait_limits {

using namespace std::chrono_literals;

// How long the running test has run so far; 0 outside a test.
inline std::chrono::milliseconds TestTime() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return 0ms;
  const std::chrono::system_clock::time_point begun{std::chrono::milliseconds(test->result()->start_timestamp())};
  return std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - begun));
}

// A wait's limit: its `own`, or what the running test has left of `whole`
// where that is less. At least a second, so that a wait still looks once
// (and `timeout` is given no 0, which would mean no limit at all).
inline std::chrono::milliseconds Limit(std::chrono::milliseconds own, std::chrono::milliseconds whole) {
  return std::max<std::chrono::milliseconds>(1s, std::min(own, whole - TestTime()));
}

// `waited` in whole seconds for a failure message ("300 s"), saying so
// where the test's `whole` for waiting was spent by then and had cut the
// wait short.
inline std::string Told(std::chrono::milliseconds waited, std::chrono::milliseconds whole) {
  std::string text = std::to_string((waited.count() + 500) / 1000) + " s";
  if (TestTime() >= whole) {
    text += " (the test's " + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(whole).count()) +
            " s for all its waits were spent)";
  }
  return text;
}

// One wait's clock: its limit is its `own`, cut to what the running test
// has left of `whole`.
class Deadline {
 public:
  Deadline(std::chrono::milliseconds own, std::chrono::milliseconds whole) : limit_(Limit(own, whole)), whole_(whole) {}
  bool Passed() const { return Waited() >= limit_; }
  std::chrono::milliseconds Left() const { return std::max(0ms, limit_ - Waited()); }
  std::chrono::milliseconds Waited() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  }
  // How long it waited, for a failure message.
  std::string Told() const { return wait_limits::Told(Waited(), whole_); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds limit_;
  std::chrono::milliseconds whole_;
};

}  // namespace wait_limits
