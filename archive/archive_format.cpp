// Key derivation, scrambling and the little-endian records of the archive
// format.
#include "archive/archive_format.h"

#include <cstring>

namespace {

// Swaps the high and low four bits: 0x12 becomes 0x21.
uint8_t SwapNibbles(uint8_t b) { return uint8_t(b << 4 | b >> 4); }
// Rotates left by n bits, with n only 3 or 5 here: RotateLeft(0x81, 3) is 0x0C.
uint8_t RotateLeft(uint8_t b, int n) { return uint8_t(b << n | b >> (8 - n)); }

}  // namespace

// The key string is repeated to 12 bytes, so "abc" gives a b c a b c a b c a b c; a longer string
// gives only its first 12 characters. Each byte then goes through its own fixed step below.
void DeriveArchiveKey(const char* keyString, uint8_t* workKey) {
  size_t length = keyString ? strlen(keyString) : 0;
  for (int i = 0; i < ARCHIVE_KEY_LENGTH; i++)
    workKey[i] = length ? uint8_t(keyString[i % length]) : ARCHIVE_KEY_FILL_BYTE;

  workKey[0] = uint8_t(~workKey[0]);
  workKey[1] = SwapNibbles(workKey[1]);
  workKey[2] ^= ARCHIVE_KEY_XOR_2;
  workKey[3] = uint8_t(~SwapNibbles(workKey[3]));
  workKey[4] = uint8_t(~workKey[4]);
  workKey[5] ^= ARCHIVE_KEY_XOR_5;
  workKey[6] = uint8_t(~workKey[6]);
  workKey[7] = uint8_t(~RotateLeft(workKey[7], 5));
  workKey[8] = RotateLeft(workKey[8], 3);
  workKey[9] ^= ARCHIVE_KEY_XOR_9;
  workKey[10] = uint8_t(SwapNibbles(workKey[10]) ^ ARCHIVE_KEY_XOR_10);
  workKey[11] ^= ARCHIVE_KEY_XOR_11;
}

// The reader tries this key when the derived key does not show the magic; unlike DeriveArchiveKey
// it skips the transform.
void MakeFallbackArchiveKey(uint8_t* workKey) { memset(workKey, ARCHIVE_FALLBACK_KEY_BYTE, ARCHIVE_KEY_LENGTH); }

void XorArchiveBytes(size_t n, void* buffer, uint64_t keyPosition, const uint8_t* workKey) {
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  // The key index follows the byte's position in the file, so any slice can be unscrambled on its
  // own: keyPosition 14 starts at workKey[2]. Applying the XOR twice gives back the bytes.
  size_t k = size_t(keyPosition % ARCHIVE_KEY_LENGTH);
  for (size_t i = 0; i < n; i++) {
    bytes[i] ^= workKey[k];
    if (++k == ARCHIVE_KEY_LENGTH) k = 0;
  }
}

void ReadArchiveHeader(const uint8_t* bytes, ArchiveHeader* header) {
  header->magic = ArchiveGet16(bytes);
  header->formatVersion = ArchiveGet16(bytes + 2);
  header->tableSize = ArchiveGet32(bytes + 4);
  header->dataStart = ArchiveGet32(bytes + 8);
  header->tableStart = ArchiveGet32(bytes + 12);
  header->fileTableOffset = ArchiveGet32(bytes + 16);
  header->dirTableOffset = ArchiveGet32(bytes + 20);
  // Headers before version 4 are 24 bytes with no code page, so codePage is set to 0 rather than
  // read past the header.
  header->codePage = header->formatVersion >= 4 ? ArchiveGet32(bytes + 24) : 0;
}

void WriteArchiveHeader(const ArchiveHeader& header, uint8_t* bytes) {
  ArchivePut16(bytes, header.magic);
  ArchivePut16(bytes + 2, header.formatVersion);
  ArchivePut32(bytes + 4, header.tableSize);
  ArchivePut32(bytes + 8, header.dataStart);
  ArchivePut32(bytes + 12, header.tableStart);
  ArchivePut32(bytes + 16, header.fileTableOffset);
  ArchivePut32(bytes + 20, header.dirTableOffset);
  // Writes 24 or 28 bytes by version, so the buffer must hold ArchiveHeaderSize(version).
  if (header.formatVersion >= 4) ArchivePut32(bytes + 24, header.codePage);
}

void ReadArchiveFileEntry(const uint8_t* bytes, int version, ArchiveFileEntry* entry) {
  entry->nameOffset = ArchiveGet32(bytes);
  entry->entryAttributes = ArchiveGet32(bytes + 4);
  entry->creationTime = ArchiveGet64(bytes + 8);
  entry->lastAccessTime = ArchiveGet64(bytes + 16);
  entry->lastWriteTime = ArchiveGet64(bytes + 24);
  entry->dataAddress = ArchiveGet32(bytes + 32);
  entry->dataSize = ArchiveGet32(bytes + 36);
  // Entries before version 2 are 40 bytes with no compressed size, so they read as
  // ARCHIVE_NOT_COMPRESSED.
  entry->compressedSize = version >= 2 ? ArchiveGet32(bytes + 40) : ARCHIVE_NOT_COMPRESSED;
}

void WriteArchiveFileEntry(const ArchiveFileEntry& entry, int version, uint8_t* bytes) {
  ArchivePut32(bytes, entry.nameOffset);
  ArchivePut32(bytes + 4, entry.entryAttributes);
  ArchivePut64(bytes + 8, entry.creationTime);
  ArchivePut64(bytes + 16, entry.lastAccessTime);
  ArchivePut64(bytes + 24, entry.lastWriteTime);
  ArchivePut32(bytes + 32, entry.dataAddress);
  ArchivePut32(bytes + 36, entry.dataSize);
  // Mirrors the read: 40 or 44 bytes by version.
  if (version >= 2) ArchivePut32(bytes + 40, entry.compressedSize);
}

// Directory records are a fixed 16 bytes in every version.
void ReadArchiveDirRecord(const uint8_t* bytes, ArchiveDirRecord* record) {
  record->dirReserved = ArchiveGet32(bytes);
  record->parentOffset = ArchiveGet32(bytes + 4);
  record->entryCount = ArchiveGet32(bytes + 8);
  record->firstEntryOffset = ArchiveGet32(bytes + 12);
}

void WriteArchiveDirRecord(const ArchiveDirRecord& record, uint8_t* bytes) {
  ArchivePut32(bytes, record.dirReserved);
  ArchivePut32(bytes + 4, record.parentOffset);
  ArchivePut32(bytes + 8, record.entryCount);
  ArchivePut32(bytes + 12, record.firstEntryOffset);
}
