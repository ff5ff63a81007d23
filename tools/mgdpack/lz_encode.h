// The packer's compressor: one file's bytes as a compressed block that the
// archive reader's block decoder restores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The whole block: its 9-byte header, then the tokens. The escape byte is
// the byte value least used by the data, so few literals need doubling.
std::vector<uint8_t> EncodeArchiveBlock(const uint8_t* data, size_t size);
