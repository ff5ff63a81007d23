// contentcheck DIR: checks the content tree DIR/img the way the game reads
// it; prints every broken rule and exits 1 when there is one.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tools/contentgen/checks.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: contentcheck DIR\nChecks the content tree DIR/img.\n");
    return argc == 2 ? 0 : 2;
  }
  // The game's readers open asset paths relative to the content folder.
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "contentcheck: cannot enter %s\n", argv[1]);
    return 2;
  }
  content::CheckReport report;
  content::CheckContent(".", &report);
  for (const std::string& failure : report.failures) std::printf("content check: %s\n", failure.c_str());
  if (!report.failures.empty()) {
    std::printf("content check: %zu problem(s) in %s\n", report.failures.size(), argv[1]);
    return 1;
  }
  return 0;
}
