// The archive format on its own: the key, the name key, the block decoder
// and the packer's encoder.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "tools/mgdpack/lz_encode.h"

namespace {

// Returns the derived key as a vector, so tests compare whole keys with one EXPECT_EQ.
std::vector<uint8_t> Key(const char* text) {
  std::vector<uint8_t> key(ARCHIVE_KEY_LENGTH);
  DeriveArchiveKey(text, key.data());
  return key;
}

TEST(ArchiveKey, DerivesTheFixedTransformOfTheRepeatedKey) {
  // These bytes are part of the format: archives already built depend on them.
  EXPECT_EQ(Key("SUIEI"), (std::vector<uint8_t>{0xAC, 0x55, 0x13, 0xAB, 0xB6, 0x90, 0xAA, 0xD6, 0x2A, 0xDF, 0x5C, 0x4B}));
  EXPECT_EQ(Key(nullptr), (std::vector<uint8_t>{0xC2, 0xD3, 0x67, 0x2C, 0xC2, 0xFE, 0xC2, 0x58, 0xE9, 0xAB, 0xBA, 0x23}));
  // Only the first twelve characters count: a longer text gives the same key as its first twelve.
  EXPECT_EQ(Key("ABCDEFGHIJKLMNOP"), Key("ABCDEFGHIJKL"));
  std::vector<uint8_t> fallback(ARCHIVE_KEY_LENGTH);
  MakeFallbackArchiveKey(fallback.data());
  // The fallback key is twelve equal bytes.
  EXPECT_EQ(fallback, std::vector<uint8_t>(12, 0xB6));
}

TEST(ArchiveKey, XorUsesThePositionModuloTwelveAndUndoesItself) {
  std::vector<uint8_t> key = Key("SUIEI");
  std::vector<uint8_t> bytes(30, 0);
  // XOR onto zeros leaves the key bytes themselves, starting at key index 5 because 12005 mod 12 =
  // 5.
  XorArchiveBytes(bytes.size(), bytes.data(), 12 * 1000 + 5, key.data());
  for (size_t i = 0; i < bytes.size(); i++) EXPECT_EQ(bytes[i], key[(5 + i) % 12]);
  // Position 5 has the same phase as 12005, so a second XOR restores the zeros. Only the position
  // modulo 12 matters.
  XorArchiveBytes(bytes.size(), bytes.data(), 5, key.data());
  EXPECT_EQ(bytes, std::vector<uint8_t>(30, 0));
}

TEST(ArchiveNameKey, UpperCasesLettersPadsAndSums) {
  ArchiveState state{};
  state.charSetCode = CHARSET_SHIFTJIS;
  ArchiveNameKey a, b, c;
  // Only the first path component counts. "Bgm/01.mp3" returns 3, the length of "Bgm", and the
  // same upper-cased key as "BGM".
  EXPECT_EQ(MakeArchiveNameKey("Bgm/01.mp3", &state, &a), 3);
  EXPECT_EQ(MakeArchiveNameKey("BGM", &state, &b), 3);
  EXPECT_EQ(a.length4, 1);
  EXPECT_EQ(memcmp(a.keyName, "BGM\0", 4), 0);
  // The checksum is the sum of the upper-cased bytes: 66 + 71 + 77 = 214.
  EXPECT_EQ(a.nameChecksum, 'B' + 'G' + 'M');
  EXPECT_EQ(a.length4, b.length4);
  EXPECT_EQ(a.nameChecksum, b.nameChecksum);
  EXPECT_EQ(memcmp(a.keyName, b.keyName, 4), 0);
  EXPECT_EQ(MakeArchiveNameKey("ABCD", &state, &c), 4);
  EXPECT_EQ(c.length4, 2);
  EXPECT_EQ(memcmp(c.keyName, "ABCD\0\0\0\0", 8), 0);
}

TEST(ArchiveNameKey, KeepsTrailBytesByTheCharSet) {
  struct Case {
    int charSet;
    const char* name;
    const char* key;
    int length;
  } cases[] = {
      {CHARSET_SHIFTJIS, "\x83\x61x", "\x83\x61X", 3},       // trail 'a' kept, next letter upper-cased
      {CHARSET_SHIFTJIS, "\x95\\x\\y", "\x95\\X", 3},         // trail '\' is no separator
      {CHARSET_OTHER, "\x95\\a", "\x95\\A", 3},               // other code pages: the Shift-JIS rule
      {CHARSET_SHIFTJIS, "\xA1\x61", "\xA1\x41", 2},          // half-width kana: single bytes
      {CHARSET_KOREAN, "\xA1\x61", "\xA1\x61", 2},            // every byte from 0x80 leads
      {CHARSET_SHIFTJIS, "ab\x83", "AB\x83", 3},              // a lead byte at the end stands alone
  };
  // A fresh zeroed state for each case, so only charSetCode differs between cases.
  for (const Case& c : cases) {
    ArchiveState state{};
    state.charSetCode = c.charSet;
    ArchiveNameKey key;
    EXPECT_EQ(MakeArchiveNameKey(c.name, &state, &key), c.length) << c.name;
    EXPECT_EQ(std::string(key.keyName), c.key) << c.name;
  }
}

TEST(ArchiveNameKey, RefusesAComponentLongerThanTheKey) {
  ArchiveState state{};
  ArchiveNameKey key;
  // 1020 is the longest accepted component; one byte more makes the call return -1.
  EXPECT_EQ(MakeArchiveNameKey(std::string(1020, 'a').c_str(), &state, &key), 1020);
  EXPECT_EQ(MakeArchiveNameKey(std::string(1021, 'a').c_str(), &state, &key), -1);
}

// Lays out a block as a 4-byte decoded size, a 4-byte block size counting the 9-byte header and
// the tokens, one escape byte, then the tokens. For example, Block(3, K, {'a','b','c'}) stores 3
// and 12. sizeAdjust skews the stored block size to build damaged headers.
std::vector<uint8_t> Block(uint32_t decodedSize, uint8_t escape, std::vector<uint8_t> tokens, int sizeAdjust = 0) {
  std::vector<uint8_t> block(9);
  ArchivePut32(block.data(), decodedSize);
  ArchivePut32(block.data() + 4, uint32_t(int(9 + tokens.size()) + sizeAdjust));
  block[8] = escape;
  block.insert(block.end(), tokens.begin(), tokens.end());
  return block;
}

TEST(ArchiveDecode, DecodesTokens) {
  const uint8_t K = 0x80;
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    std::string expected;
  } cases[] = {
      {"literals", Block(3, K, {'a', 'b', 'c'}), "abc"},
      {"escape twice is the escape byte", Block(2, K, {K, K, 'x'}), "\x80x"},
      {"length 10 at distance 1 repeats", Block(11, K, {'z', K, uint8_t(6 << 3), 0}), std::string(11, 'z')},
      // c = 0x81 is read as 0x80: length 16, mode 0.
      {"codes above the escape are one less", Block(24, K, {'a', 'b', 'c', 'd', K, 0x81, 3}),
       "abcdabcdabcdabcdabcdabcd"},
      {"extra length byte before a 16-bit distance",
       Block(4 + 40, K, {'w', 'x', 'y', 'z', K, uint8_t((36 & 31) << 3 | 4 | 1), uint8_t(36 >> 5), 3, 0}),
       std::string("wxyz") + std::string("wxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyz")},
      {"mode 3 reuses the previous distance",
       Block(10, K, {'p', 'q', K, uint8_t(0 << 3), 1, K, uint8_t(0 << 3 | 3)}), "pqpqpqpqpq"},
      {"empty block", Block(0, K, {}), ""},
  };
  for (const Case& c : cases) {
    // The buffer is 8 bytes larger than needed, so the check that the return value equals the
    // expected length shows the decoder stops at decodedSize, not at the buffer's end.
    std::vector<uint8_t> out(c.expected.size() + 8);
    EXPECT_EQ(DecodeArchiveBlock(c.block.data(), c.block.size(), out.data(), out.size()),
              int64_t(c.expected.size())) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.begin() + long(c.expected.size())), c.expected) << c.what;
    // With a null output of size 0, the decoder still returns the decoded length, so a block's
    // size can be asked without a buffer.
    EXPECT_EQ(DecodeArchiveBlock(c.block.data(), c.block.size(), nullptr, 0), int64_t(c.expected.size())) << c.what;
  }
}

TEST(ArchiveDecode, RefusesDamagedBlocks) {
  const uint8_t K = 0x80;
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  } cases[] = {
      {"previous distance before any", Block(8, K, {'a', 'b', 'c', 'd', K, 3})},
      {"distance before the start", Block(8, K, {'a', K, 0, 1})},
      {"copy past decodedSize", Block(6, K, {'a', K, uint8_t(2 << 3), 0})},
      {"literal past decodedSize", Block(1, K, {'a', 'b'})},
      {"escape past decodedSize", Block(0, K, {K, K})},
      {"output short of decodedSize", Block(5, K, {'a', 'b'})},
      {"escape at the end", Block(1, K, {'a', K})},
      {"distance bytes cut", Block(9, K, {'a', K, 1, 0})},
      {"extra length byte cut", Block(9, K, {'a', K, 4})},
      {"blockSize beyond the data", Block(1, K, {'a'}, 1)},
      {"blockSize below its header", Block(0, K, {}, -1)},
      {"decodedSize beyond what tokens can make", Block(4098 * 2 + 1, K, {K, 7})},
  };
  for (const Case& c : cases) {
    // 64 KiB of output, so each failure comes from the block and not from the buffer.
    std::vector<uint8_t> out(64 * 1024);
    EXPECT_EQ(DecodeArchiveBlock(c.block.data(), c.block.size(), out.data(), out.size()), -1) << c.what;
  }
  std::vector<uint8_t> fits = Block(3, K, {'a', 'b', 'c'});
  uint8_t small[2];
  // Valid tokens still fail when decodedSize 3 exceeds the 2-byte buffer.
  EXPECT_EQ(DecodeArchiveBlock(fits.data(), fits.size(), small, sizeof small), -1) << "output buffer too small";
  // Only 5 bytes are given, fewer than the 9-byte header.
  EXPECT_EQ(DecodeArchiveBlock(fits.data(), 5, nullptr, 0), -1) << "header cut";
}

TEST(ArchiveEncode, RoundTripsThroughTheDecoder) {
  // A fixed seed, so the noise is the same on every run.
  std::mt19937 random(7);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> inputs;
  inputs.push_back({"empty", {}});
  inputs.push_back({"one byte", {0x42}});
  inputs.push_back({"zeros past the longest match", std::vector<uint8_t>(100000, 0)});
  std::vector<uint8_t> noise(70000);
  for (auto& b : noise) b = uint8_t(random());
  inputs.push_back({"noise", noise});
  std::vector<uint8_t> allBytes;
  // Covers every byte value, the escape byte included, which the encoder must write as a doubled
  // escape.
  for (int r = 0; r < 40; r++)
    for (int b = 0; b < 256; b++) allBytes.push_back(uint8_t(b));
  inputs.push_back({"every byte value, repeated", allBytes});
  // A block of noise repeated 70,000 bytes later needs 24-bit distances.
  std::vector<uint8_t> far(noise.begin(), noise.begin() + 5000);
  far.insert(far.end(), noise.begin() + 5000, noise.end());
  // far is the noise followed by its first 5000 bytes again, 70,000 bytes after they first appear.
  far.insert(far.end(), noise.begin(), noise.begin() + 5000);
  inputs.push_back({"far repeat", far});
  std::string text;
  for (int i = 0; i < 3000; i++) text += "Enemy" + std::to_string(i % 37) + ",12,34,/anim\r\n";
  inputs.push_back({"table text", std::vector<uint8_t>(text.begin(), text.end())});

  for (auto& [what, data] : inputs) {
    std::vector<uint8_t> block = EncodeArchiveBlock(data.data(), data.size());
    // One byte of room beyond the data, so the decoder must stop at decodedSize rather than fill
    // the buffer.
    std::vector<uint8_t> out(data.size() + 1);
    // ASSERT stops this input before the comparison if decoding fails.
    ASSERT_EQ(DecodeArchiveBlock(block.data(), block.size(), out.data(), out.size()), int64_t(data.size())) << what;
    out.resize(data.size());
    EXPECT_EQ(out, data) << what;
  }
  std::vector<uint8_t> block = EncodeArchiveBlock(far.data(), far.size());
  // Noise hardly compresses, so staying under the noise size plus 1000 requires the 5000-byte tail
  // to be a back-reference and not literals.
  EXPECT_LT(block.size(), noise.size() + 1000) << "the far repeat is a back-reference";
  block = EncodeArchiveBlock(inputs[2].second.data(), inputs[2].second.size());
  // The 100,000 zeros must shrink below 100 bytes, which means chained long matches.
  EXPECT_LT(block.size(), 100u);
}

}  // namespace
