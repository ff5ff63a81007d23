// Building an archive: a tree of folders and files, read from disk or made
// in memory, written out in any format version 0..5.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackNode {
  std::string name;  // bytes as stored (the code page's encoding)
  bool isDirectory = false;
  std::vector<uint8_t> data;
  uint64_t creationTime = 0;  // Windows FILETIME
  uint64_t lastAccessTime = 0;
  uint64_t lastWriteTime = 0;
  std::vector<PackNode> children;
};

struct PackOptions {
  int version = 5;
  bool compress = true;      // versions 2..5: compress a file when that makes it smaller
  bool fallbackKey = false;  // scramble with the fallback key instead of `key`
  std::string key;           // 1..12 characters (a longer key is cut to 12)
  uint32_t codePage = 932;   // stored from version 4; decides the double-byte rule of the names
};

// The archive's bytes, or an empty vector with *error set.
std::vector<uint8_t> BuildArchive(const PackNode& root, const PackOptions& options, std::string* error);

// Reads a folder into a tree (entries sorted by name); false with *error set.
bool LoadPackTree(const std::string& folder, PackNode* root, std::string* error);
