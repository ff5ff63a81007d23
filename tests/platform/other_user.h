// Work done in a child process, as a program started from a shell would be:
// SIGXFSZ at its default (a FileSizeLimit ignores it in this process, and an
// ignored signal is inherited), and, where asked, as a user other than
// root, whom permissions bind: the user nobody when the tests run as root
// (as they do in CI), else the user they run as.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace other_user {

constexpr uid_t kNobody = 65534;

// Gives path (not followed) to the other user when this process is root,
// so that the other user may change it as its owner.
inline void Give(const std::string& path) {
  if (geteuid() == 0) lchown(path.c_str(), kNobody, kNobody);
}

// Runs body in a child process, as the other user when otherUser is set;
// what the child writes to its standard output is kept in *out when out is
// given. The child's exit code (body's result), 128 + the signal's number
// when a signal ended it, 125 when the child could not become the other
// user, or -1 when no child could be made.
inline int RunInChild(bool otherUser, const std::function<int()>& body, std::string* out = nullptr) {
  int pipe[2] = {-1, -1};
  if (out && ::pipe2(pipe, O_CLOEXEC) != 0) return -1;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    if (out) dup2(pipe[1], 1);
    if (otherUser && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
         setresuid(kNobody, kNobody, kNobody) != 0)) {
      _exit(125);
    }
    int code = body();
    std::fflush(stdout);
    _exit(code);
  }
  if (out) ::close(pipe[1]);
  if (child < 0) {
    if (out) ::close(pipe[0]);
    return -1;
  }
  if (out) {
    out->clear();
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
      if (n > 0) out->append(buffer, size_t(n));
      else if (errno != EINTR) break;
    }
    ::close(pipe[0]);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// A shell command run that way: its exit code as above.
inline int Shell(const std::string& command, bool otherUser = false) {
  return RunInChild(otherUser, [&] {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
}

}  // namespace other_user
