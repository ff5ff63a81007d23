// Shared set-up of the archive tests: a scratch working folder, archives
// built in memory with the packer's code and written into it, and a reader
// brought back to its start state after every test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "tools/mgdpack/pack_archive.h"

// Builds a file entry from a text's bytes. Both timestamps get one fixed value, so every File
// entry carries the same times whatever the test.
inline PackNode File(const std::string& name, const std::string& bytes) {
  PackNode node;
  node.name = name;
  node.data.assign(bytes.begin(), bytes.end());
  node.creationTime = 133000000000000000ull;  // 2022-06
  node.lastWriteTime = 133000000000000000ull;
  return node;
}

// Builds a directory entry that takes ownership of its children by move. Unlike File, it sets no
// times.
inline PackNode Folder(const std::string& name, std::vector<PackNode> children) {
  PackNode node;
  node.name = name;
  node.isDirectory = true;
  node.children = std::move(children);
  return node;
}

// Wraps the entries in a nameless root folder and packs it. An empty result means failure: it is
// reported with the packer's error text, but the empty vector is still returned, so the test
// carries on without archive bytes.
inline std::vector<uint8_t> Pack(const std::vector<PackNode>& entries, PackOptions options) {
  PackNode root = Folder("", entries);
  std::string error;
  std::vector<uint8_t> bytes = BuildArchive(root, options, &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

// A null key sets fallbackKey and stores an empty key string. Any other key is stored as given.
inline PackOptions Options(int version, bool compress, const char* key = "SUIEI", uint32_t codePage = 932) {
  PackOptions options;
  options.version = version;
  options.compress = compress;
  options.fallbackKey = key == nullptr;
  options.key = key ? key : "";
  options.codePage = codePage;
  return options;
}

// A bare file name has an empty parent path, so create_directories is given "." instead. The
// stream is a temporary: it is closed at the end of the statement, so the file is complete on
// return, and a failed write goes unreported.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                          ? std::filesystem::path(".")
                                          : std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Reads a whole stream through the stream functions; -1 entries mean failure.
inline std::string ReadAll(StreamHandle handle) {
  std::string out;
  char buffer[333];  // odd size: reads cross the buffer edges
  for (;;) {
    // Items are single bytes, so n counts bytes. Both 0 (end) and -1 (failure) stop the loop, so a
    // failed read returns whatever was read before it.
    int64_t n = ArchiveStreamRead(buffer, 1, sizeof buffer, handle);
    if (n <= 0) break;
    out.append(buffer, size_t(n));
  }
  return out;
}

// Opens, reads and closes one path; "<none>" when the open fails.
inline std::string ReadPath(const std::string& path) {
  StreamHandle h = ArchiveStreamOpen(path.c_str(), 0, 0, 0);
  if (!h) return "<none>";
  std::string out = ReadAll(h);
  // A failed close is recorded, but the text read is still returned.
  EXPECT_EQ(ArchiveStreamClose(h), 0);
  return out;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Saves the working folder and moves into a fresh one made by mkdtemp, which fills in the XXXXXX
  // of pattern in place. Relative paths in each test therefore land in its own scratch folder.
  void SetUp() override {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    previousDir_ = previous;
    char pattern[] = "/tmp/lanterns_archive_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    // The module is set up only once across all tests; later tests see gArchiveModuleReady already
    // set.
    if (!gArchiveModuleReady) {
      ASSERT_EQ(InitArchiveModule(), 0);
    }
    // The extension and key are reset before every test, so a test that changes them cannot affect
    // the next.
    SetArchiveExtension("mgd");
    SetArchiveKey("SUIEI");
  }

  void TearDown() override {
    // Checked before anything is freed, so a leaked stream is reported for the test that leaked
    // it.
    EXPECT_EQ(gOpenFileCount, 0) << "a test left streams open";
    SetArchiveRawLayer(nullptr);
    // Reference counts are forced to zero so FreeUnusedArchives releases every archive record,
    // even those a test left referenced.
    for (ArchiveRecord* record : gArchives)
      if (record) record->refCount = 0;
    FreeUnusedArchives();
    gCachedPrefixLength = 0;
    // Returns to the saved folder before removing the scratch one, so the removed folder is not
    // the working directory.
    EXPECT_EQ(chdir(previousDir_.c_str()), 0);
    std::filesystem::remove_all(dir_);
  }

  std::string dir_;
  std::string previousDir_;
};
