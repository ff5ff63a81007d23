// A full disk without root or a mount: while a FileSizeLimit lives, this
// process and the programs it starts cannot make a regular file larger than
// the limit. A write past it fails with EFBIG, as one on a full disk fails
// with ENOSPC; SIGXFSZ, which would end the writer, is ignored meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &kept_), 0);
    rlimit limit{bytes, kept_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit kept_{};
  void (*signal_)(int) = SIG_DFL;
};
