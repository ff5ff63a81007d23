// A greedy LZ77 encoder over hash chains, writing the token format that the
// block decoder reads: literals, a doubled escape byte for a literal escape
// byte, and back-references of 4..8195 bytes at distances up to 2^24.
#include "tools/mgdpack/lz_encode.h"

#include <algorithm>

#include "archive/archive_format.h"

namespace {

constexpr size_t kMinMatch = 4;
constexpr size_t kMaxMatch = 4 + 8191;     // 13 length bits
constexpr size_t kMaxDistance = 1u << 24;  // 24 distance bits
constexpr int kMaxChain = 48;              // candidates tried per position
constexpr int kMaxHashBits = 16;

// A hash table about twice the input's size, so small files stay cheap.
int HashBits(size_t size) {
  int bits = 8;
  while (bits < kMaxHashBits && (size_t(1) << bits) < size * 2) bits++;
  return bits;
}

// Bytes a back-reference takes in the token stream.
size_t ReferenceCost(size_t length, size_t distance) {
  size_t stored = distance - 1;
  return 2 + (length - kMinMatch > 31 ? 1 : 0) + (stored < 0x100 ? 1 : stored < 0x10000 ? 2 : 3);
}

class Encoder {
 public:
  Encoder(const uint8_t* data, size_t size)
      : data_(data), size_(size), hashBits_(HashBits(size)), head_(size_t(1) << hashBits_, -1), prev_(size, -1) {}

  std::vector<uint8_t> Run() {
    uint32_t counts[256] = {};
    for (size_t i = 0; i < size_; i++) counts[data_[i]]++;
    escape_ = uint8_t(std::min_element(counts, counts + 256) - counts);

    out_.assign(COMPRESSED_BLOCK_HEADER_SIZE, 0);
    out_.reserve(size_ / 2 + 64);
    size_t i = 0;
    while (i < size_) {
      size_t distance = 0;
      size_t length = LongestMatch(i, &distance);
      if (length >= kMinMatch && ReferenceCost(length, distance) < LiteralCost(i, length)) {
        PutReference(length, distance);
        for (size_t k = 0; k < length; k++) Insert(i + k);
        i += length;
      } else {
        PutLiteral(data_[i]);
        Insert(i);
        i++;
      }
    }
    ArchivePut32(out_.data(), uint32_t(size_));
    ArchivePut32(out_.data() + 4, uint32_t(out_.size()));
    out_[8] = escape_;
    return std::move(out_);
  }

 private:
  uint32_t Hash4(const uint8_t* p) const {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return (v * 2654435761u) >> (32 - hashBits_);
  }

  void Insert(size_t i) {
    if (i + kMinMatch > size_) return;
    uint32_t h = Hash4(data_ + i);
    prev_[i] = head_[h];
    head_[h] = int64_t(i);
  }

  size_t LongestMatch(size_t i, size_t* distance) {
    if (i + kMinMatch > size_) return 0;
    size_t limit = std::min(kMaxMatch, size_ - i);
    size_t best = 0;
    int64_t candidate = head_[Hash4(data_ + i)];
    for (int chain = 0; candidate >= 0 && chain < kMaxChain; chain++, candidate = prev_[size_t(candidate)]) {
      size_t c = size_t(candidate);
      if (i - c > kMaxDistance) break;
      if (best && data_[c + best] != data_[i + best]) continue;
      size_t n = 0;
      while (n < limit && data_[c + n] == data_[i + n]) n++;
      if (n > best) {
        best = n;
        *distance = i - c;
        if (n == limit) break;
      }
    }
    return best;
  }

  size_t LiteralCost(size_t i, size_t length) const {
    size_t cost = length;
    for (size_t k = 0; k < length; k++) cost += data_[i + k] == escape_;
    return cost;
  }

  void PutLiteral(uint8_t b) {
    out_.push_back(b);
    if (b == escape_) out_.push_back(b);
  }

  void PutReference(size_t length, size_t distance) {
    size_t lengthCode = length - kMinMatch;
    size_t stored = distance - 1;
    uint32_t mode = stored < 0x100 ? 0 : stored < 0x10000 ? 1 : 2;
    uint32_t code = uint32_t((lengthCode & 31) << 3) | (lengthCode > 31 ? 4u : 0u) | mode;
    // The decoder reads a code at or above the escape byte as one less.
    out_.push_back(escape_);
    out_.push_back(uint8_t(code >= escape_ ? code + 1 : code));
    if (lengthCode > 31) out_.push_back(uint8_t(lengthCode >> 5));
    for (uint32_t k = 0; k <= mode; k++) out_.push_back(uint8_t(stored >> (8 * k)));
  }

  const uint8_t* data_;
  size_t size_;
  int hashBits_;
  std::vector<int64_t> head_;
  std::vector<int64_t> prev_;
  std::vector<uint8_t> out_;
  uint8_t escape_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeArchiveBlock(const uint8_t* data, size_t size) { return Encoder(data, size).Run(); }
