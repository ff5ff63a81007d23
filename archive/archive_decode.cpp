// The compressed-block decoder. Every token is checked against the token
// bytes and the output, so a damaged block is refused, never followed.
#include <cstring>

#include "archive/archive_format.h"

// Reads the 9-byte block header and checks it against the bytes actually given; DecodeArchiveBlock
// relies on these checks before it touches any token.
int ReadCompressedBlockHeader(const uint8_t* block, size_t blockLength, CompressedBlockHeader* header) {
  if (!block || blockLength < COMPRESSED_BLOCK_HEADER_SIZE) return -1;
  header->decodedSize = ArchiveGet32(block);
  header->blockSize = ArchiveGet32(block + 4);
  header->escapeByte = block[8];
  if (header->blockSize < COMPRESSED_BLOCK_HEADER_SIZE || header->blockSize > blockLength) return -1;
  uint64_t tokenBytes = header->blockSize - COMPRESSED_BLOCK_HEADER_SIZE;
  // The check runs before any allocation. For example, a 20-byte block has 11 token bytes, so it
  // may claim at most 11 × 4098 = 45078 decoded bytes.
  if (header->decodedSize > tokenBytes * ARCHIVE_MAX_EXPANSION) return -1;
  return 0;
}

int64_t DecodeArchiveBlock(const uint8_t* block, size_t blockLength, uint8_t* output, size_t outputSize) {
  CompressedBlockHeader header;
  if (ReadCompressedBlockHeader(block, blockLength, &header) != 0) return -1;
  // A null output asks only for the size, so a caller can allocate decodedSize bytes and call
  // again.
  if (!output) return header.decodedSize;
  if (header.decodedSize > outputSize) return -1;

  const uint8_t* in = block + COMPRESSED_BLOCK_HEADER_SIZE;
  const uint8_t* inEnd = block + header.blockSize;
  uint8_t* out = output;
  uint8_t* const outEnd = output + header.decodedSize;
  const uint8_t escape = header.escapeByte;
  size_t distance = 0;  // 0 until a back-reference has given one

  while (in < inEnd) {
    // A run of literals up to the next escape byte.
    const uint8_t* next = static_cast<const uint8_t*>(memchr(in, escape, size_t(inEnd - in)));
    size_t run = size_t((next ? next : inEnd) - in);
    if (run) {
      if (run > size_t(outEnd - out)) return -1;
      memcpy(out, in, run);
      out += run;
      in += run;
      continue;
    }

    // Here in points at an escape byte, which needs a second byte after it; an escape followed by
    // itself stands for one literal escape byte.
    if (inEnd - in < 2) return -1;
    uint8_t c = in[1];
    in += 2;
    if (c == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }

    // The escape value itself is skipped, so codes run 0..254. With escape 0xE0 and c 0x10: code
    // 16, length 16 >> 3 = 2, code & 4 is 0, and the low bits 0 take one distance byte, so a byte
    // of 5 gives distance 6 and a length of 6 after the +4.
    uint32_t code = c > escape ? c - 1u : c;
    size_t length = code >> 3;
    if (code & 4) {
      if (in == inEnd) return -1;
      length |= size_t(*in++) << 5;
    }
    // The low two bits choose a distance of one, two or three bytes, each plus one, or 3 to reuse
    // the last distance.
    switch (code & 3) {
      case 0:
        if (inEnd - in < 1) return -1;
        distance = size_t(in[0]) + 1;
        in += 1;
        break;
      case 1:
        if (inEnd - in < 2) return -1;
        distance = size_t(ArchiveGet16(in)) + 1;
        in += 2;
        break;
      case 2:
        if (inEnd - in < 3) return -1;
        distance = (size_t(ArchiveGet16(in)) | size_t(in[2]) << 16) + 1;
        in += 3;
        break;
      default:
        if (distance == 0) return -1;
        break;
    }
    length += 4;

    if (distance > size_t(out - output) || length > size_t(outEnd - out)) return -1;
    const uint8_t* from = out - distance;
    // With distance 1 and length 4 the byte loop writes the last byte four times, which memcpy
    // does not allow on overlap.
    if (distance >= length) {
      memcpy(out, from, length);
      out += length;
    } else {
      // Overlapping: the copy repeats the last `distance` bytes.
      for (size_t i = 0; i < length; i++) out[i] = from[i];
      out += length;
    }
  }
  // A block whose tokens end before decodedSize bytes are written is refused too.
  if (out != outEnd) return -1;
  return header.decodedSize;
}
