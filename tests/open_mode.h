// For the tests' stand-ins of the system's open calls: the mode argument,
// which follows the flags only where the call may make a file.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstdarg>

inline mode_t OpenModeArgument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}
