// The crafted-input players' shared start, end, clock and globals copy.
#include "fuzz/play_harness.h"

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game.h"
#include "core/save_io.h"

namespace fs = std::filesystem;

fs::path StartPlay(const char* program, const char* kind, fs::path (*makeWork)(const fs::path& root)) {
  std::string pattern = (fs::temp_directory_path() / ("lanterns-" + std::string(kind) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::exit(2);
  const fs::path root = pattern;
  fs::current_path(makeWork(root));  // the game reads its files relative to it
  std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", (root / "data").c_str());
  InitSavePaths();
  if (MakeSaveFolders() != 0) std::exit(2);
  // Images are decoded on this thread alone: no worker threads to outlive
  // the run or to keep state that the loop puts back.
  const char* options[] = {program, "--headless", "--decode-workers", "1"};
  if (SysParseCommandLine(4, const_cast<char**>(options)) != -1) std::exit(2);
  GfxSetScreenMode(1280, 720, 32, 60);
  if (SysInit() != 0 || GfxSetRenderTarget(SCREEN_BACK) != 0) std::exit(2);
  return root;
}

void FinishPlay(const fs::path& root) {
  fs::current_path(root.parent_path());
  fs::remove_all(root);
}

double Seconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The bounds of the writable data, as the linker marks them.
extern "C" char __data_start[];
extern "C" char _end[];

namespace {

// Word by word and unchecked: the copy runs over the sanitizer's red zones
// between globals, which hold nothing.
__attribute__((no_sanitize_address)) void CopyData(void* to, const void* from, size_t size) {
  auto* out = static_cast<volatile uint64_t*>(to);
  auto* in = static_cast<const volatile uint64_t*>(from);
  for (size_t i = 0; i < size / 8; ++i) out[i] = in[i];
}

}  // namespace

GlobalsCopy::GlobalsCopy() : bytes_(static_cast<size_t>(_end - __data_start)) {
  CopyData(bytes_.data(), __data_start, bytes_.size());
}

void GlobalsCopy::Restore() const { CopyData(__data_start, bytes_.data(), bytes_.size()); }

void EndLoop(const fs::path& root, const fs::path& pending) {
  fs::remove(pending);
  FinishPlay(root);
  std::fflush(nullptr);
  _exit(0);
}
