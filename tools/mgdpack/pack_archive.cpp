// Archive layout: the header, the data area right after it, then the table
// block (name table, file table, directory table). Directories are laid out
// breadth first so that the entries of each directory are consecutive.
#include "tools/mgdpack/pack_archive.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

#include "archive/archive_format.h"
#include "tools/mgdpack/lz_encode.h"

namespace {

// The lead-byte rule of the reader for a code page: from 0x80 for the
// Korean and Chinese pages, the Shift-JIS ranges for 932 and every other.
bool IsLeadByte(uint8_t b, uint32_t codePage) {
  // For the Korean and Chinese pages any byte from 0x80 starts a pair. For every other page,
  // including 0 before version 4, the Shift-JIS ranges apply.
  if (codePage == 949 || codePage == 950 || codePage == 936) return b >= 0x80;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A backslash that is not a trail byte would split the name when looked up.
bool HasSeparator(const std::string& name, uint32_t codePage) {
  // A lead byte skips its trail byte, so a trail byte equal to '\\' is not taken as a separator. A
  // lead byte at the very end is checked as a single byte.
  for (size_t i = 0; i < name.size(); i++) {
    uint8_t c = uint8_t(name[i]);
    if (IsLeadByte(c, codePage) && i + 1 < name.size())
      i++;
    else if (c == '\\' || c == '/' || c == 0)
      return true;
  }
  return false;
}

struct Tables {
  std::vector<uint8_t> names, files, dirs, data;
};

// Appends a record and returns its offset in the name table. The record holds a 16-bit count of
// 4-byte units, a 16-bit byte sum of the upper-cased name, the upper-cased name and then the
// original name, each padded to that count. The count (size + 4) / 4 always leaves at least one
// zero byte, so a 7-byte name takes 2 units and a 12-byte record. Double-byte pairs are summed as
// they are and never upper-cased.
uint32_t AddName(Tables* t, const std::string& name, uint32_t codePage) {
  std::string upper = name;
  unsigned sum = 0;
  for (size_t i = 0; i < upper.size(); i++) {
    uint8_t c = uint8_t(upper[i]);
    if (IsLeadByte(c, codePage) && i + 1 < upper.size()) {
      sum += c + uint8_t(upper[i + 1]);
      i++;
      continue;
    }
    if (c >= 'a' && c <= 'z') upper[i] = char(c - 'a' + 'A');
    sum += uint8_t(upper[i]);
  }
  size_t length4 = (name.size() + 4) / 4;
  uint32_t offset = uint32_t(t->names.size());
  t->names.resize(offset + 4 + 8 * length4, 0);
  uint8_t* record = t->names.data() + offset;
  ArchivePut16(record, uint32_t(length4));
  ArchivePut16(record + 2, sum);
  memcpy(record + 4, upper.data(), upper.size());
  memcpy(record + 4 + 4 * length4, name.data(), name.size());
  return offset;
}

// Counts 100 ns ticks since 1601, so tv_sec 0 gives 116444736000000000.
uint64_t ToFileTime(const timespec& t) {
  constexpr int64_t kEpochDifference = 11644473600LL;  // seconds from 1601 to 1970
  return uint64_t(int64_t(t.tv_sec) + kEpochDifference) * 10000000ULL + uint64_t(t.tv_nsec / 100);
}

}  // namespace

// Returns an empty vector and sets *error on failure. Otherwise it returns the header, the data
// area and the table block, each scrambled with the work key.
std::vector<uint8_t> BuildArchive(const PackNode& root, const PackOptions& options, std::string* error) {
  const int version = options.version;
  if (version < 0 || version > ARCHIVE_VERSION_MAX) {
    *error = "format version must be 0..5";
    return {};
  }
  if (!options.fallbackKey && options.key.empty()) {
    *error = "an empty key cannot scramble an archive";
    return {};
  }
  // The code page is stored only from version 4 on. Before that it is 0, which also selects the
  // Shift-JIS lead-byte rule.
  const uint32_t codePage = version >= 4 ? options.codePage : 0;
  const uint32_t headerSize = ArchiveHeaderSize(version);
  const uint32_t entrySize = ArchiveEntrySize(version);
  uint8_t workKey[ARCHIVE_KEY_LENGTH];
  if (options.fallbackKey)
    MakeFallbackArchiveKey(workKey);
  else
    DeriveArchiveKey(options.key.substr(0, ARCHIVE_KEY_LENGTH).c_str(), workKey);

  Tables t;
  struct Pending {
    const PackNode* node;
    uint32_t dirOffset;
  };
  std::deque<Pending> queue;
  // The root's directory record sits at offset 0 with no parent. Its entry count and first entry
  // are filled in when it leaves the queue.
  t.dirs.resize(ARCHIVE_DIR_RECORD_SIZE);
  WriteArchiveDirRecord({ARCHIVE_NO_PARENT, ARCHIVE_NO_PARENT, 0, 0}, t.dirs.data());
  queue.push_back({&root, 0});
  const uint64_t kLimit = 0xFFFFFFFFull;

  // The traversal is breadth first. Each directory's children are sorted by raw name bytes and
  // written as consecutive entries, and a subdirectory gets its record now but its entries only
  // when it is popped later.
  while (!queue.empty()) {
    Pending dir = queue.front();
    queue.pop_front();
    std::vector<const PackNode*> children;
    for (const PackNode& child : dir.node->children) children.push_back(&child);
    std::sort(children.begin(), children.end(), [](const PackNode* a, const PackNode* b) { return a->name < b->name; });

    ArchiveDirRecord record;
    ReadArchiveDirRecord(t.dirs.data() + dir.dirOffset, &record);
    record.entryCount = uint32_t(children.size());
    record.firstEntryOffset = uint32_t(t.files.size());
    WriteArchiveDirRecord(record, t.dirs.data() + dir.dirOffset);

    for (const PackNode* child : children) {
      if (child->name.empty() || child->name.size() > size_t(ARCHIVE_NAME_MAX) ||
          HasSeparator(child->name, codePage)) {
        *error = "unusable name: " + child->name;
        return {};
      }
      ArchiveFileEntry entry{};
      uint32_t entryOffset = uint32_t(t.files.size());
      entry.nameOffset = AddName(&t, child->name, codePage);
      entry.creationTime = child->creationTime;
      entry.lastAccessTime = child->lastAccessTime;
      entry.lastWriteTime = child->lastWriteTime;
      entry.compressedSize = ARCHIVE_NOT_COMPRESSED;
      if (child->isDirectory) {
        entry.entryAttributes = ARCHIVE_ATTR_DIRECTORY;
        entry.dataAddress = uint32_t(t.dirs.size());
        t.dirs.resize(t.dirs.size() + ARCHIVE_DIR_RECORD_SIZE);
        WriteArchiveDirRecord({entryOffset, dir.dirOffset, 0, 0}, t.dirs.data() + entry.dataAddress);
        queue.push_back({child, entry.dataAddress});
      } else {
        if (child->data.size() > kLimit) {
          *error = "file too large: " + child->name;
          return {};
        }
        entry.entryAttributes = 0x20;  // archive bit, as for a plain file
        entry.dataSize = uint32_t(child->data.size());
        std::vector<uint8_t> stored;
        // Compression is tried only for version 2 and up. The result is kept only when it is
        // strictly smaller than the file; otherwise the raw bytes are stored.
        if (version >= 2 && options.compress) {
          stored = EncodeArchiveBlock(child->data.data(), child->data.size());
          if (stored.size() < child->data.size())
            entry.compressedSize = uint32_t(stored.size());
          else
            stored.clear();
        }
        if (entry.compressedSize == ARCHIVE_NOT_COMPRESSED) stored = child->data;
        entry.dataAddress = uint32_t(t.data.size());
        // Version 5 keys each file's scrambling on its own size. Earlier versions key it on the
        // file's absolute position in the archive, so the data must land exactly at headerSize
        // plus its offset.
        uint64_t keyPosition = version >= 5 ? uint64_t(entry.dataSize) : uint64_t(headerSize) + t.data.size();
        XorArchiveBytes(stored.size(), stored.data(), keyPosition, workKey);
        t.data.insert(t.data.end(), stored.begin(), stored.end());
        if (headerSize + t.data.size() > kLimit) {
          *error = "archive larger than 4 GB";
          return {};
        }
      }
      t.files.resize(t.files.size() + entrySize);
      WriteArchiveFileEntry(entry, version, t.files.data() + entryOffset);
    }
  }

  ArchiveHeader header{};
  header.magic = ARCHIVE_MAGIC;
  header.formatVersion = uint16_t(version);
  header.dataStart = headerSize;
  header.tableStart = uint32_t(headerSize + t.data.size());
  header.fileTableOffset = uint32_t(t.names.size());
  header.dirTableOffset = uint32_t(t.names.size() + t.files.size());
  header.tableSize = uint32_t(t.names.size() + t.files.size() + t.dirs.size());
  header.codePage = codePage;
  // Every offset in the header is 32 bits, so the end of the table block must stay within 4 GB.
  if (uint64_t(header.tableStart) + header.tableSize > kLimit) {
    *error = "archive larger than 4 GB";
    return {};
  }

  std::vector<uint8_t> out(headerSize);
  WriteArchiveHeader(header, out.data());
  // The header is scrambled from key position 0. The table block starts at tableStart in older
  // versions and at 0 in version 5.
  XorArchiveBytes(headerSize, out.data(), 0, workKey);
  out.insert(out.end(), t.data.begin(), t.data.end());
  std::vector<uint8_t> table;
  table.reserve(header.tableSize);
  table.insert(table.end(), t.names.begin(), t.names.end());
  table.insert(table.end(), t.files.begin(), t.files.end());
  table.insert(table.end(), t.dirs.begin(), t.dirs.end());
  XorArchiveBytes(table.size(), table.data(), version >= 5 ? 0 : header.tableStart, workKey);
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

// Reads the folder recursively, with names sorted and times taken from stat. It stops at the first
// unreadable entry. Entries that are neither directories nor regular files are skipped.
bool LoadPackTree(const std::string& folder, PackNode* root, std::string* error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    *error = "cannot read folder " + folder;
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
      *error = "cannot read " + path;
      return false;
    }
    PackNode node;
    node.name = name;
    node.creationTime = ToFileTime(st.st_ctim);
    node.lastAccessTime = ToFileTime(st.st_atim);
    node.lastWriteTime = ToFileTime(st.st_mtim);
    if (S_ISDIR(st.st_mode)) {
      node.isDirectory = true;
      if (!LoadPackTree(path, &node, error)) return false;
    } else if (S_ISREG(st.st_mode)) {
      std::ifstream in(path, std::ios::binary);
      node.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad()) {
        *error = "cannot read " + path;
        return false;
      }
    } else {
      continue;  // devices, sockets and the like hold no asset
    }
    root->children.push_back(std::move(node));
  }
  return true;
}
