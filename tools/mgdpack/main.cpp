// mgdpack: packs a folder into an asset archive.
//
//   mgdpack [--version N] [--store|--compress] [--key KEY|--fallback-key]
//           [--codepage N] SRC_DIR OUT.mgd
//
// Defaults: version 5, compressed, the game's archive key, code page 932.
// The archive is written beside OUT and renamed into place, so a failed run
// never leaves a half-written archive.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/mgdpack/pack_archive.h"

namespace {

// Returns 2, which keeps bad arguments apart from the exit code 1 used for failures.
int Usage() {
  fprintf(stderr,
          "usage: mgdpack [--version N] [--store|--compress] [--key KEY|--fallback-key] [--codepage N] SRC_DIR OUT\n");
  return 2;
}

// The whole text must be a decimal number within low..high. Empty text, trailing characters as in
// "5x", and out-of-range values are all rejected.
bool ParseNumber(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  long v = strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) return false;
  *value = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PackOptions options;
  options.key = LANTERNS_ARCHIVE_KEY;
  const char* source = nullptr;
  const char* output = nullptr;
  // The first two arguments that do not start with '-' become the source and the output. An
  // unknown option, an option without a valid value, or a third plain argument ends in Usage.
  // --key clears --fallback-key, but --fallback-key given later wins over --key.
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    long value;
    if (arg == "--version" && i + 1 < argc && ParseNumber(argv[i + 1], 0, 5, &value)) {
      options.version = int(value);
      i++;
    } else if (arg == "--codepage" && i + 1 < argc && ParseNumber(argv[i + 1], 0, 65535, &value)) {
      options.codePage = uint32_t(value);
      i++;
    } else if (arg == "--key" && i + 1 < argc && argv[i + 1][0]) {
      options.key = argv[++i];
      options.fallbackKey = false;
    } else if (arg == "--fallback-key") {
      options.fallbackKey = true;
    } else if (arg == "--store") {
      options.compress = false;
    } else if (arg == "--compress") {
      options.compress = true;
    } else if (!arg.empty() && arg[0] != '-' && !source) {
      source = argv[i];
    } else if (!arg.empty() && arg[0] != '-' && !output) {
      output = argv[i];
    } else {
      return Usage();
    }
  }
  if (!source || !output) return Usage();

  std::string error;
  PackNode root;
  root.isDirectory = true;
  if (!LoadPackTree(source, &root, &error)) {
    fprintf(stderr, "mgdpack: %s\n", error.c_str());
    return 1;
  }
  std::vector<uint8_t> archive = BuildArchive(root, options, &error);
  if (archive.empty()) {
    fprintf(stderr, "mgdpack: %s\n", error.c_str());
    return 1;
  }

  // The archive goes to OUT.tmp and is renamed over OUT only after a complete write. On any
  // failure the temporary file is removed.
  std::string temporary = std::string(output) + ".tmp";
  FILE* f = fopen(temporary.c_str(), "wb");
  bool written = f && fwrite(archive.data(), 1, archive.size(), f) == archive.size();
  // A failed fclose counts as a failed write, since buffered bytes are flushed there.
  if (f && fclose(f) != 0) written = false;
  if (!written || rename(temporary.c_str(), output) != 0) {
    fprintf(stderr, "mgdpack: cannot write %s\n", output);
    remove(temporary.c_str());
    return 1;
  }
  return 0;
}
