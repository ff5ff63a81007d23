// The block decoder on arbitrary blocks, and the packer's encoder on
// arbitrary data: whatever it writes must decode to the same bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/archive_format.h"
#include "tools/mgdpack/lz_encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t decodedSize = DecodeArchiveBlock(data, size, nullptr, 0);
  if (decodedSize >= 0 && decodedSize <= (1 << 24)) {
    std::vector<uint8_t> out(static_cast<size_t>(decodedSize));
    DecodeArchiveBlock(data, size, out.data(), out.size());
  }

  std::vector<uint8_t> block = EncodeArchiveBlock(data, size);
  std::vector<uint8_t> back(size);
  if (DecodeArchiveBlock(block.data(), block.size(), back.data(), back.size()) != int64_t(size) ||
      (size && memcmp(back.data(), data, size) != 0))
    abort();
  return 0;
}
