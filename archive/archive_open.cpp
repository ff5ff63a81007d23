// Opening an archive for on-demand reading, the name key, and bounded access
// to the table block. Every header field is checked against the file before
// it is used and the directory tree walked, so a damaged or crafted archive
// is refused at open.
#include <cstring>

#include "archive/archive_reader.h"

namespace {

const ArchiveRawLayer kPlatformRawLayer = {
    FileRawOpen, FileRawClose, FileRawTell, FileRawSeek, FileRawRead,
    FileRawEof, FileRawIsIdle, FileRawFindFirst, FileRawFindNext, FileRawFindClose,
};

// Reads the 8 bytes that show the magic; 0 when they do.
int ReadMagic(RawFile file, uint8_t* bytes, const uint8_t* workKey) {
  // The header is scrambled from key position 0, so the magic can be read with either candidate
  // key.
  if (gArchiveRaw->seek(file, 0, 0) != 0) return -1;
  if (ReadArchiveBytes(0, file, bytes, 8, workKey) != 8) return -1;
  return ArchiveGet16(bytes) == ARCHIVE_MAGIC ? 0 : -1;
}

// Walks the directory tree from the root: every directory record, entry and
// name must lie inside the table block, and the walk may not meet more
// entries than the table holds, which a loop would. Null when the tables are
// sound, else what is wrong with them.
const char* CheckArchiveTables(const ArchiveState* state) {
  const ArchiveHeader& h = state->archiveHeader;
  // The most entries the file table could hold: tableSize 1000, fileTableOffset 120 and 44-byte
  // entries give 880 / 44 = 20.
  uint64_t budget = (h.tableSize - h.fileTableOffset) / ArchiveEntrySize(h.formatVersion);
  // Every folder waiting to be listed took one entry of the budget.
  uint32_t* pending = static_cast<uint32_t*>(SysAlloc(size_t(budget + 1) * sizeof(uint32_t)));
  if (!pending) return "no memory to check the tables";
  const char* damage = nullptr;
  uint64_t count = 0;
  // The root record sits at offset 0 of the directory table.
  pending[count++] = 0;
  // A depth-first walk with an explicit stack. Each pushed folder has used one unit of budget, so
  // count never goes past budget + 1.
  while (count > 0 && !damage) {
    ArchiveDirRecord dir;
    if (GetArchiveDirRecord(state, pending[--count], &dir) != 0) {
      damage = "directory record outside the table";
      break;
    }
    for (uint32_t i = 0; i < dir.entryCount; i++) {
      ArchiveFileEntry entry;
      // Only the bounds check on the name matters here; the copy is cut to this small buffer.
      char name[8];
      if (GetArchiveDirEntry(state, dir, i, &entry) != 0) {
        damage = "file entry outside the table";
      } else if (budget == 0) {
        damage = "directory tree loops";
      } else if (GetArchiveEntryName(state, entry.nameOffset, 0, name, sizeof name) != 0) {
        damage = "file name outside the table";
      }
      if (damage) break;
      budget--;
      // A directory entry's dataAddress is the offset of its own directory record.
      if (entry.entryAttributes & ARCHIVE_ATTR_DIRECTORY) pending[count++] = entry.dataAddress;
    }
  }
  SysFree(pending);
  return damage;
}

}  // namespace

// Every raw file call in the reader goes through this pointer.
const ArchiveRawLayer* gArchiveRaw = &kPlatformRawLayer;

void SetArchiveRawLayer(const ArchiveRawLayer* layer) { gArchiveRaw = layer ? layer : &kPlatformRawLayer; }

size_t ReadArchiveBytes(int64_t keyPosition, RawFile file, void* buffer, size_t n, const uint8_t* workKey) {
  // A negative keyPosition means the file's current position, which keeps the key index equal to
  // the file offset.
  if (keyPosition < 0) keyPosition = gArchiveRaw->tell(file);
  if (keyPosition < 0) return 0;
  size_t got = gArchiveRaw->read(buffer, 1, n, file);
  while (!gArchiveRaw->isIdle(file)) SysSleep(1);
  if (got > n) got = n;
  XorArchiveBytes(got, buffer, uint64_t(keyPosition), workKey);
  return got;
}

int CharSetOfCodePage(uint32_t codePage) {
  switch (codePage) {
    // Known code pages map to their double-byte char sets. Anything else, 0 included, is
    // CHARSET_OTHER, which ArchiveIsLeadByte handles by the Shift-JIS rule.
    case 932: return CHARSET_SHIFTJIS;
    case 949: return CHARSET_KOREAN;
    case 950: return CHARSET_BIG5;
    case 936: return CHARSET_GBK;
    default: return CHARSET_OTHER;
  }
}

int OpenArchiveFile(ArchiveState* state, const char* path, const char* keyString, const char** why) {
  if (why) *why = nullptr;
  // A state that already holds a file or table block is refused; CloseArchive clears it for reuse.
  if (state->archiveFile || state->tableBlock) return -1;
  memset(&state->archiveHeader, 0, sizeof state->archiveHeader);
  size_t pathLength = strlen(path);
  if (pathLength >= sizeof state->archiveFilePath) return -1;

  // A file that cannot be opened returns -1 with why still null, which CheckContentArchive tells
  // apart from a damaged archive.
  RawFile file = gArchiveRaw->open(path, 0, 1, 0);
  if (!file) return -1;
  uint8_t* table = nullptr;
  // Every later failure goes through fail, which closes the file and frees the table, if there is
  // one, before reporting why.
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    gArchiveRaw->close(file);
    SysFree(table);
    return -1;
  };

  // Origin 2 is the end of the file, and its position gives the size that bounds the header
  // fields.
  if (gArchiveRaw->seek(file, 0, 2) != 0) return fail("cannot be read");
  int64_t fileSize = gArchiveRaw->tell(file);
  if (fileSize < 0) return fail("cannot be read");

  uint8_t workKey[ARCHIVE_KEY_LENGTH];
  DeriveArchiveKey(keyString, workKey);
  uint8_t bytes[ARCHIVE_HEADER_SIZE_V4];
  // The derived key is tried first, then the fallback key; whichever shows the magic stays in
  // workKey for the rest of the file.
  if (ReadMagic(file, bytes, workKey) != 0) {
    MakeFallbackArchiveKey(workKey);
    if (ReadMagic(file, bytes, workKey) != 0) return fail("not an archive, or keyed with another key");
  }
  int version = ArchiveGet16(bytes + 2);
  // Only an upper bound is checked, because versions 0..5 differ only in header and entry size.
  if (version > ARCHIVE_VERSION_MAX) return fail("format version not supported");
  // The remaining 16 or 20 header bytes follow the magic and version, at key position 8.
  size_t rest = ArchiveHeaderSize(version) - 8;
  if (ReadArchiveBytes(8, file, bytes + 8, rest, workKey) != rest) return fail("header cut short");

  ArchiveHeader header;
  ReadArchiveHeader(bytes, &header);
  uint64_t size = uint64_t(fileSize);
  // Sums are taken in 64 bits so a tableStart near 4 GiB cannot wrap. The directory table must
  // hold at least the root record at its offset 0.
  if (uint64_t(header.tableStart) + header.tableSize > size || header.dataStart > size ||
      header.fileTableOffset > header.tableSize || header.dirTableOffset > header.tableSize ||
      header.tableSize - header.dirTableOffset < ARCHIVE_DIR_RECORD_SIZE)
    return fail("header points outside the file");

  table = static_cast<uint8_t*>(SysAlloc(header.tableSize));
  if (!table) return fail("no memory for the table block");
  // Version 5 scrambles the table from key position 0, earlier versions from its offset in the
  // file.
  int64_t tableKeyPosition = version >= 5 ? 0 : int64_t(header.tableStart);
  if (gArchiveRaw->seek(file, header.tableStart, 0) != 0 ||
      ReadArchiveBytes(tableKeyPosition, file, table, header.tableSize, workKey) != header.tableSize)
    return fail("table block cut short");

  state->archiveHeader = header;
  state->charSetCode = CharSetOfCodePage(header.codePage);
  state->archiveFile = file;
  state->archiveFileSize = size;
  state->tableBlock = table;
  state->nameTable = table;
  state->fileTable = table + header.fileTableOffset;
  state->dirTable = table + header.dirTableOffset;
  state->currentDir = 0;
  memcpy(state->archiveFilePath, path, pathLength + 1);
  memcpy(state->workKey, workKey, sizeof workKey);
  if (const char* damage = CheckArchiveTables(state)) {
    // The state is cleared before fail frees the table, so no pointer into it is left behind.
    memset(state, 0, sizeof *state);
    return fail(damage);
  }
  return 0;
}

void CloseArchive(ArchiveState* state) {
  if (state->archiveFile) gArchiveRaw->close(state->archiveFile);
  SysFree(state->tableBlock);
  // Zeroing the state lets OpenArchiveFile accept it again.
  memset(state, 0, sizeof *state);
}

int MakeArchiveNameKey(const char* component, const ArchiveState* state, ArchiveNameKey* key) {
  const uint8_t* in = reinterpret_cast<const uint8_t*>(component);
  uint8_t* out = reinterpret_cast<uint8_t*>(key->keyName);
  int length = 0;
  unsigned sum = 0;
  while (in[length] && in[length] != '\\' && in[length] != '/') {
    uint8_t c = in[length];
    // A trail byte is copied as it is, even a letter or a backslash; a lead
    // byte at the very end stands alone.
    if (ArchiveIsLeadByte(c, state->charSetCode) && in[length + 1] && in[length + 1] != '/') {
      // The 1020-byte limit keeps room for padding: 1020 bytes give length4 256, which fills the
      // 1024-byte keyName.
      if (length + 2 > ARCHIVE_NAME_MAX) return -1;
      out[length] = c;
      out[length + 1] = in[length + 1];
      sum += c + in[length + 1];
      length += 2;
      continue;
    }
    if (length + 1 > ARCHIVE_NAME_MAX) return -1;
    // Single bytes are upper-cased so lookups ignore ASCII case, while double-byte pairs are kept
    // as they are.
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    out[length++] = c;
    sum += c;
  }
  // length4 counts 4-byte words with room for at least one zero: length 5 gives 2 words with 3
  // padding zeros, and length 8 gives 3.
  key->length4 = uint16_t((length + 4) / 4);
  memset(out + length, 0, size_t(key->length4) * 4 - size_t(length));
  // The key's checksum is the byte sum of the upper-cased name, kept to its low 16 bits.
  key->nameChecksum = uint16_t(sum);
  return length;
}

int GetArchiveDirRecord(const ArchiveState* state, uint32_t offset, ArchiveDirRecord* record) {
  // Offsets are relative to the directory table, which runs to the end of the table block.
  uint64_t limit = state->archiveHeader.tableSize - state->archiveHeader.dirTableOffset;
  if (uint64_t(offset) + ARCHIVE_DIR_RECORD_SIZE > limit) return -1;
  ReadArchiveDirRecord(state->dirTable + offset, record);
  return 0;
}

int GetArchiveDirEntry(const ArchiveState* state, const ArchiveDirRecord& dir, uint32_t index, ArchiveFileEntry* entry) {
  if (index >= dir.entryCount) return -1;
  int version = state->archiveHeader.formatVersion;
  // Entry offsets are relative to the file table, and 64-bit math keeps a large index from
  // wrapping.
  uint64_t offset = uint64_t(dir.firstEntryOffset) + uint64_t(index) * ArchiveEntrySize(version);
  uint64_t limit = state->archiveHeader.tableSize - state->archiveHeader.fileTableOffset;
  if (offset + ArchiveEntrySize(version) > limit) return -1;
  ReadArchiveFileEntry(state->fileTable + offset, version, entry);
  return 0;
}

// The name record at nameOffset, or null when it does not fit the table.
static const uint8_t* GetNameRecord(const ArchiveState* state, uint32_t nameOffset) {
  uint64_t limit = state->archiveHeader.tableSize;
  if (uint64_t(nameOffset) + ARCHIVE_NAME_HEADER_SIZE > limit) return nullptr;
  const uint8_t* record = state->nameTable + nameOffset;
  // A record is its 4-byte header (length4, then checksum) followed by two names of 4 × length4
  // bytes each, the upper-case copy and then the stored case, hence 8 × length4.
  uint64_t length4 = ArchiveGet16(record);
  if (uint64_t(nameOffset) + ARCHIVE_NAME_HEADER_SIZE + 8 * length4 > limit) return nullptr;
  return record;
}

int GetArchiveEntryName(const ArchiveState* state, uint32_t nameOffset, int storedCase, char* out, size_t size) {
  const uint8_t* record = GetNameRecord(state, nameOffset);
  if (!record || size == 0) return -1;
  size_t length4 = ArchiveGet16(record);
  const uint8_t* name = record + ARCHIVE_NAME_HEADER_SIZE + (storedCase ? 4 * length4 : 0);
  size_t n = 0;
  // Stops at the name's zero, at the end of its 4 × length4 bytes, or when out is full.
  while (n < 4 * length4 && n + 1 < size && name[n]) {
    out[n] = char(name[n]);
    n++;
  }
  out[n] = 0;
  return 0;
}

// 1 when the entry's name record matches the key.
int ArchiveNameMatches(const ArchiveState* state, uint32_t nameOffset, const ArchiveNameKey* key) {
  const uint8_t* record = GetNameRecord(state, nameOffset);
  if (!record) return 0;
  // The name compared is the upper-case copy, padding included, which matches because
  // MakeArchiveNameKey zeroes the key's padding.
  return ArchiveGet16(record) == key->length4 && ArchiveGet16(record + 2) == key->nameChecksum &&
         memcmp(record + ARCHIVE_NAME_HEADER_SIZE, key->keyName, size_t(key->length4) * 4) == 0;
}
