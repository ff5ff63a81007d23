/*
 * Thin wrappers over stdio and std::filesystem: MakeDirs and the writers end the process with
 * status 1 on failure, RemoveTree ignores errors, and ReadFileBytes and FileExists report through
 * their return value.
 */
#include "tools/contentgen/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace content {

void MakeDirs(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), error.message().c_str());
    std::exit(1);
  }
}

void RemoveTree(const std::string& path) {
  std::error_code error;
  // The error is discarded, so a tree that cannot be removed is left as it is and the run goes on.
  std::filesystem::remove_all(path, error);
}

void WriteFileBytes(const std::string& path, const void* data, size_t size) {
  MakeDirs(std::filesystem::path(path).parent_path().string());
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok && size > 0) ok = std::fwrite(data, 1, size, file) == size;
  // fclose is checked as well, because buffered bytes can fail to reach the file only when it is
  // closed.
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, text.data(), text.size());
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Cleared only once the open succeeds, so on failure the caller's bytes are left untouched.
  bytes->clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
  std::fclose(file);
  return true;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace content
