// The asset archive format, shared by the reader and the packer: layout
// constants, the key and its transform, byte scrambling, the little-endian
// records and the compressed-block decoder. Nothing here touches the
// platform, so the packer and the fuzz targets build it on their own.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t ARCHIVE_MAGIC = 0x5844;
constexpr int ARCHIVE_VERSION_MAX = 5;
constexpr int ARCHIVE_KEY_LENGTH = 12;

constexpr uint32_t ARCHIVE_HEADER_SIZE_V0 = 24;  // versions 0..3
constexpr uint32_t ARCHIVE_HEADER_SIZE_V4 = 28;  // versions 4 and 5 add the code page
constexpr uint32_t ARCHIVE_ENTRY_SIZE_V0 = 40;   // versions 0 and 1
constexpr uint32_t ARCHIVE_ENTRY_SIZE_V2 = 44;   // versions 2..5 add the compressed size
constexpr uint32_t ARCHIVE_DIR_RECORD_SIZE = 16;
constexpr uint32_t ARCHIVE_NAME_HEADER_SIZE = 4;
constexpr uint32_t COMPRESSED_BLOCK_HEADER_SIZE = 9;

constexpr uint32_t ARCHIVE_ATTR_DIRECTORY = 0x10;
constexpr uint32_t ARCHIVE_NOT_COMPRESSED = 0xFFFFFFFFu;
constexpr uint32_t ARCHIVE_NO_PARENT = 0xFFFFFFFFu;

// Longest name component: the name key's buffer less its padding.
constexpr int ARCHIVE_NAME_MAX = 1020;

// Key bytes: the fill of a missing key, the fallback key and the fixed XOR
// bytes of the transform at positions 2, 5, 9, 10 and 11.
constexpr uint8_t ARCHIVE_KEY_FILL_BYTE = 0x3D;
constexpr uint8_t ARCHIVE_FALLBACK_KEY_BYTE = 0xB6;
constexpr uint8_t ARCHIVE_KEY_XOR_2 = 0x5A;
constexpr uint8_t ARCHIVE_KEY_XOR_5 = 0xC3;
constexpr uint8_t ARCHIVE_KEY_XOR_9 = 0x96;
constexpr uint8_t ARCHIVE_KEY_XOR_10 = 0x69;
constexpr uint8_t ARCHIVE_KEY_XOR_11 = 0x1E;

// The largest output one token byte can stand for: a back-reference of at
// most 8195 bytes takes at least two token bytes. A block claiming more is
// damaged, which bounds what a crafted header can make the reader allocate.
constexpr uint64_t ARCHIVE_MAX_EXPANSION = 4098;

struct ArchiveHeader {
  uint16_t magic;
  uint16_t formatVersion;
  uint32_t tableSize;
  uint32_t dataStart;
  uint32_t tableStart;
  uint32_t fileTableOffset;
  uint32_t dirTableOffset;
  uint32_t codePage;  // 0 before version 4
};

struct ArchiveFileEntry {
  uint32_t nameOffset;
  uint32_t entryAttributes;
  uint64_t creationTime;
  uint64_t lastAccessTime;
  uint64_t lastWriteTime;
  uint32_t dataAddress;
  uint32_t dataSize;
  uint32_t compressedSize;  // ARCHIVE_NOT_COMPRESSED before version 2
};

struct ArchiveDirRecord {
  uint32_t dirReserved;
  uint32_t parentOffset;
  uint32_t entryCount;
  uint32_t firstEntryOffset;
};

struct CompressedBlockHeader {
  uint32_t decodedSize;
  uint32_t blockSize;
  uint8_t escapeByte;
};

inline uint16_t ArchiveGet16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t ArchiveGet32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t ArchiveGet64(const uint8_t* p) { return ArchiveGet32(p) | uint64_t(ArchiveGet32(p + 4)) << 32; }
inline void ArchivePut16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void ArchivePut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
inline void ArchivePut64(uint8_t* p, uint64_t v) {
  ArchivePut32(p, uint32_t(v));
  ArchivePut32(p + 4, uint32_t(v >> 32));
}

inline uint32_t ArchiveHeaderSize(int version) { return version >= 4 ? ARCHIVE_HEADER_SIZE_V4 : ARCHIVE_HEADER_SIZE_V0; }
inline uint32_t ArchiveEntrySize(int version) { return version >= 2 ? ARCHIVE_ENTRY_SIZE_V2 : ARCHIVE_ENTRY_SIZE_V0; }

// The 12-byte working key of a key string (none or empty: the fill byte).
void DeriveArchiveKey(const char* keyString, uint8_t* workKey);
// The fallback key: twelve copies of its byte, untransformed.
void MakeFallbackArchiveKey(uint8_t* workKey);
// XORs byte i with workKey[(keyPosition + i) mod 12]; scrambles and unscrambles.
void XorArchiveBytes(size_t n, void* buffer, uint64_t keyPosition, const uint8_t* workKey);

// Records from (unscrambled) bytes; the caller has checked the lengths.
void ReadArchiveHeader(const uint8_t* bytes, ArchiveHeader* header);  // 28 bytes, or 24 before version 4
void WriteArchiveHeader(const ArchiveHeader& header, uint8_t* bytes);
void ReadArchiveFileEntry(const uint8_t* bytes, int version, ArchiveFileEntry* entry);
void WriteArchiveFileEntry(const ArchiveFileEntry& entry, int version, uint8_t* bytes);
void ReadArchiveDirRecord(const uint8_t* bytes, ArchiveDirRecord* record);
void WriteArchiveDirRecord(const ArchiveDirRecord& record, uint8_t* bytes);

// The block's header; -1 when the block is shorter than its header, its
// blockSize lies outside 9..blockLength, or decodedSize is more than its
// tokens can make.
int ReadCompressedBlockHeader(const uint8_t* block, size_t blockLength, CompressedBlockHeader* header);

// Decodes a compressed block of blockLength bytes into output (outputSize
// bytes). Returns decodedSize, or -1 when the block is damaged: a token cut
// short, a distance before the start of the output, a reuse of the previous
// distance before any, an output that overruns decodedSize or outputSize, or
// a result that falls short of decodedSize. With no output only the size is
// read from the header.
int64_t DecodeArchiveBlock(const uint8_t* block, size_t blockLength, uint8_t* output, size_t outputSize);
