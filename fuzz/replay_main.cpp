// The main of the fuzz targets as the default build makes them (GCC, no
// libFuzzer): each file named runs through the target once, a folder's files
// in sorted order so that runs repeat. It keeps the targets compiling and
// their seeds passing; fuzz/build.sh makes the fuzzing builds.
//
//   fuzz_csv_anime FILE_OR_FOLDER...
//
// Exits with 1 when a name cannot be read or nothing was run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by the targets that set themselves up before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

// The inputs a name stands for: the file, or every file under the folder.
bool AddInputs(const fs::path& name, std::vector<fs::path>* inputs) {
  std::error_code error;
  if (fs::is_regular_file(name, error)) {
    inputs->push_back(name);
    return true;
  }
  if (!fs::is_directory(name, error)) return false;
  std::vector<fs::path> found;
  for (fs::recursive_directory_iterator it(name, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) found.push_back(it->path());
  }
  if (error) return false;
  std::sort(found.begin(), found.end());
  inputs->insert(inputs->end(), found.begin(), found.end());
  return true;
}

// A buffer of the input's own size (one byte past it is a sanitizer's
// finding), never null, as libFuzzer passes it.
std::unique_ptr<uint8_t[]> ReadInput(const fs::path& path, size_t* size) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff end = in.tellg();
  if (end < 0) return nullptr;
  *size = static_cast<size_t>(end);
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[*size]);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(*size))) return nullptr;
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!AddInputs(argv[i], &inputs)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... (no input found)\n", argv[0]);
    return 1;
  }
  for (const fs::path& path : inputs) {
    size_t size = 0;
    std::unique_ptr<uint8_t[]> bytes = ReadInput(path, &size);
    if (!bytes) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], path.c_str());
      return 1;
    }
    std::fprintf(stderr, "Running: %s\n", path.c_str());
    LLVMFuzzerTestOneInput(bytes.get(), size);
  }
  std::fprintf(stderr, "Executed %zu inputs\n", inputs.size());
  return 0;
}
