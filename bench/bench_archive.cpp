// Archive reader speed: the block decoder against zlib's inflate on the same
// content, sequential FileReadByte from a stored entry, and opening 2,000
// entries of one folder (the mapping cache and the entry lookup).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_format.h"
#include "platform/platform.h"
#include "tools/mgdpack/lz_encode.h"
#include "tools/mgdpack/pack_archive.h"

namespace {

// Asset-like content that compresses: animation tables as text, and an
// uncompressed sprite sheet of flat-coloured shapes with noise at the edges.
std::vector<uint8_t> Content() {
  // About 1 MiB of text lines followed by 1 MiB of pixels (512 × 512 × 4 bytes). The fixed seed
  // gives the same content on every run.
  std::vector<uint8_t> out;
  std::mt19937 random(1);
  // Stops at the first line that carries the size to 1 MiB or past it.
  for (int row = 0; out.size() < (1u << 20); row++) {
    std::string line = std::to_string(row % 44) + "," + std::to_string(random() % 32) + "," +
                       std::to_string(random() % 16) + ",Enemy" + std::to_string(row % 44) + "_" +
                       std::to_string(row % 7) + ".png,12,-34,128,128,/walk\r\n";
    out.insert(out.end(), line.begin(), line.end());
  }
  for (int y = 0; y < 512; y++)
    for (int x = 0; x < 512; x++) {
      // Each 64-pixel tile gets one colour with alpha 0xFF. Pixels on tile edges get random low
      // bits, and each pixel is written low byte first.
      uint32_t colour = ((x / 64) * 0x1F3A5Bu + (y / 64) * 0x2B7C11u) | 0xFF000000u;
      if (x % 64 == 0 || y % 64 == 0) colour ^= random() & 0x0F0F0Fu;
      for (int k = 0; k < 4; k++) out.push_back(uint8_t(colour >> (8 * k)));
    }
  return out;
}

const std::vector<uint8_t>& SharedContent() {
  // Built on the first call and shared by every benchmark.
  static const std::vector<uint8_t> content = Content();
  return content;
}

void BM_DecodeArchiveBlock(benchmark::State& state) {
  const std::vector<uint8_t>& content = SharedContent();
  // Encoded once outside the loop, so only decoding is timed.
  std::vector<uint8_t> block = EncodeArchiveBlock(content.data(), content.size());
  std::vector<uint8_t> out(content.size());
  for (auto _ : state) {
    int64_t n = DecodeArchiveBlock(block.data(), block.size(), out.data(), out.size());
    if (n != int64_t(content.size())) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
  // For example, a 512 KiB block for 2 MiB of content reports 25.
  state.counters["compressed_percent"] = 100.0 * double(block.size()) / double(content.size());
}
BENCHMARK(BM_DecodeArchiveBlock)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const std::vector<uint8_t>& content = SharedContent();
  uLongf packedSize = compressBound(uLong(content.size()));
  std::vector<uint8_t> packed(packedSize);
  // compress2 rewrites packedSize to the size it actually produced, which then serves both as
  // uncompress's input length and as the basis of the percentage.
  compress2(packed.data(), &packedSize, content.data(), uLong(content.size()), Z_DEFAULT_COMPRESSION);
  std::vector<uint8_t> out(content.size());
  for (auto _ : state) {
    // Reset on each iteration, because uncompress overwrites it.
    uLongf outSize = uLongf(out.size());
    if (uncompress(out.data(), &outSize, packed.data(), packedSize) != Z_OK) state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
  state.counters["compressed_percent"] = 100.0 * double(packedSize) / double(content.size());
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

// A working folder holding img.mgd (version 5, the game's key) and no img/.
class ArchiveFolder {
 public:
  // Builds the archive in a temporary folder and makes that folder the working folder, since
  // archives are mapped only below it. "img/..." then maps to img.mgd under the "mgd" extension.
  // No img folder exists, so only the archive can serve these paths.
  ArchiveFolder() {
    char pattern[] = "/tmp/lanterns_bench_XXXXXX";
    folder_ = mkdtemp(pattern);
    PackNode root, many;
    root.isDirectory = many.isDirectory = true;
    many.name = "many";
    for (int i = 0; i < 2000; i++) {
      PackNode file;
      char name[32];
      // For example, i = 1234 gives Enemy12_03_04.png, and its 64 bytes are all 1234 mod 256.
      snprintf(name, sizeof name, "Enemy%02d_%02d_%02d.png", i / 100, (i / 10) % 10, i % 10);
      file.name = name;
      file.data.assign(64, uint8_t(i));
      many.children.push_back(file);
    }
    PackNode big;
    big.name = "big.bin";
    big.data = SharedContent();
    root.children = {many, big};
    PackOptions options;
    options.version = 5;
    options.compress = false;  // a stored entry is read from the file on demand
    options.key = LANTERNS_ARCHIVE_KEY;
    std::string error;
    std::vector<uint8_t> bytes = BuildArchive(root, options, &error);
    std::ofstream(folder_ + "/img.mgd", std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), long(bytes.size()));
    if (chdir(folder_.c_str()) != 0) abort();
    setenv("LANTERNS_HEADLESS_TEST", "1", 1);
    SetArchiveExtension("mgd");
    // The key must be set before the first archive is opened, because AcquireArchive passes it
    // when it opens one.
    SetArchiveKey(LANTERNS_ARCHIVE_KEY);
    SysUseStreamModule(&gArchiveStreamModule);
    if (SysInit() != 0) abort();
  }
  ~ArchiveFolder() {
    SysShutdown();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_;
};

ArchiveFolder& Folder() {
  // Built once; the destructor shuts the platform down and removes the folder at exit.
  static ArchiveFolder folder;
  return folder;
}

void BM_FileReadByteStoredEntry(benchmark::State& state) {
  Folder();
  int64_t bytes = 0;
  for (auto _ : state) {
    // Each iteration opens the entry afresh and reads it one FileReadByte call at a time.
    int file = FileOpen("img/big.bin");
    if (!file) state.SkipWithError("open failed");
    for (size_t i = 0; i < SharedContent().size(); i++) benchmark::DoNotOptimize(FileReadByte(file));
    FileClose(file);
    bytes += int64_t(SharedContent().size());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_FileReadByteStoredEntry)->Unit(benchmark::kMillisecond);

// After the first open, paths under "img/" match the cached prefix, and the archive is acquired
// through its index hint. Each close frees the slot that the next open takes again.
void BM_Open2000EntriesOfOneFolder(benchmark::State& state) {
  Folder();
  char path[64];
  for (auto _ : state) {
    for (int i = 0; i < 2000; i++) {
      snprintf(path, sizeof path, "img/many/Enemy%02d_%02d_%02d.png", i / 100, (i / 10) % 10, i % 10);
      int file = FileOpen(path);
      if (!file) state.SkipWithError("open failed");
      FileClose(file);
    }
  }
  // Counts one item per open.
  state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(BM_Open2000EntriesOfOneFolder)->Unit(benchmark::kMillisecond);

}  // namespace
