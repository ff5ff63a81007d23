// Temporary content and data folders for the core tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace core_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder (or another), removed
// at the end.
class TempDir {
 public:
  explicit TempDir(const fs::path& base = fs::temp_directory_path()) {
    std::string pattern = (base / "lanterns-core-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data());
  }
  ~TempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

  void Write(const std::string& relative, const std::string& bytes) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

// Runs the test inside a folder (the content folder) and returns afterwards.
class ScopedChdir {
 public:
  explicit ScopedChdir(const fs::path& to) : from_(fs::current_path()) { fs::current_path(to); }
  ~ScopedChdir() { fs::current_path(from_); }

 private:
  fs::path from_;
};

// base followed by folders of at most 201 bytes, length bytes in all (the
// folders are not made).
inline fs::path PathOfLength(const fs::path& base, size_t length) {
  std::string path = base.string();
  while (length - path.size() > 202) path += "/" + std::string(200, 'd');
  if (length - path.size() >= 2) path += "/" + std::string(length - path.size() - 1, 'd');
  return path;
}

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG of one colour (8-bit RGBA, uncompressed deflate blocks), for
// fixture content folders.
inline std::string MakePng(int width, int height, uint32_t rgba = 0xFF0000FFu) {
  auto crc32 = [](const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      crc ^= b;
      for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
  };
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    return be32(uint32_t(data.size())) + body + be32(crc32(body));
  };
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) raw += be32(rgba);
  }
  std::string zlib = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n >= raw.size();
    zlib += char(last ? 1 : 0);
    zlib += char(n & 0xFF);
    zlib += char(n >> 8);
    zlib += char(~n & 0xFF);
    zlib += char((~n >> 8) & 0xFF);
    zlib += raw.substr(at, n);
    if (last) break;
  }
  zlib += be32((b << 16) | a);
  std::string header = be32(uint32_t(width)) + be32(uint32_t(height)) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
         chunk("IEND", "");
}

}  // namespace core_test
