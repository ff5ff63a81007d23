// Archives built by the packer and read back through the stream functions,
// with the plain folder absent so that no fall-back can hide a wrong mapping.
#include <cerrno>
#include <cstring>
#include <random>

#include "archive_fixture.h"

namespace {

// Fills n bytes from a Mersenne Twister seeded with seed, so the same seed always rebuilds the
// same bytes and the expected content can be made again at the check. char(random()) keeps the low
// 8 bits of each draw. Bytes like these barely shrink under compression.
std::string Noise(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(n, 0);
  for (char& c : s) c = char(random());
  return s;
}

// Appends short CRLF lines until at least n characters are there, then cuts to exactly n. The
// number is the text's length so far modulo 97, for example "0,1,2,/walk,0\r\n" (15 characters)
// and then "0,1,2,/walk,15\r\n". The lines are nearly alike, so this content compresses well.
std::string Repetitive(size_t n) {
  std::string s;
  while (s.size() < n) s += "0,1,2,/walk," + std::to_string(s.size() % 97) + "\r\n";
  return s.substr(0, n);
}

// Covers nested folders, an empty folder, a zero-length file and an upper-case extension. Packed
// as img.mgd, its entries are requested under img/.
std::vector<PackNode> SampleTree() {
  return {
      Folder("bgm", {File("01.mp3", Noise(5000, 1)), File("Title.MP3", Repetitive(20000))}),
      Folder("enemy", {Folder("boss", {File("Boss00.png", Noise(300, 2))}), Folder("empty", {})}),
      File("ring.csv", Repetitive(777)),
      File("zero.bin", ""),
  };
}

// A path as the stream functions are given it, under the img/ prefix that matches the archive's
// name, with the bytes it must read back.
struct Expected {
  const char* path;
  std::string bytes;
};

// Lists every file of SampleTree with the same generator arguments. The empty folder has no bytes
// to compare, so it is left out.
std::vector<Expected> SampleFiles() {
  return {
      {"img/bgm/01.mp3", Noise(5000, 1)},
      {"img/bgm/Title.MP3", Repetitive(20000)},
      {"img/enemy/boss/Boss00.png", Noise(300, 2)},
      {"img/ring.csv", Repetitive(777)},
      {"img/zero.bin", ""},
  };
}

// Covers every version up to ARCHIVE_VERSION_MAX, stored and compressed, built with the game key
// or with the fallback key (nullptr).
TEST_F(ArchiveTest, RoundTripsEveryVersionStoredAndCompressedWithEitherKey) {
  for (int version = 0; version <= ARCHIVE_VERSION_MAX; version++) {
    for (bool compress : {false, true}) {
      // Compressed packing is only exercised from version 2 on.
      if (compress && version < 2) continue;
      for (const char* key : {"SUIEI", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(testing::Message() << "version " << version << (compress ? " compressed" : " stored")
                                        << (key ? " game key" : " fallback key"));
        WriteBytes("img.mgd", Pack(SampleTree(), Options(version, compress, key)));
        for (const Expected& e : SampleFiles()) EXPECT_EQ(ReadPath(e.path), e.bytes) << e.path;
        // TearDown then SetUp resets the fixture, so the next combination is read from its own
        // freshly written archive and not from an archive the mapping has cached.
        TearDown();
        SetUp();
      }
    }
  }
}

TEST_F(ArchiveTest, CompressedEntriesAreSmallerInTheArchive) {
  std::vector<uint8_t> stored = Pack(SampleTree(), Options(5, false));
  std::vector<uint8_t> compressed = Pack(SampleTree(), Options(5, true));
  // The two Repetitive entries are 20777 bytes and shrink a great deal, while the Noise entries do
  // not. At least 15000 bytes must therefore be saved.
  EXPECT_LT(compressed.size() + 15000, stored.size());
}

TEST_F(ArchiveTest, LooksUpNamesIgnoringLetterCase) {
  WriteBytes("img.mgd", Pack(SampleTree(), Options(4, true)));
  EXPECT_EQ(ReadPath("img/BGM/title.mp3"), Repetitive(20000));
  EXPECT_EQ(ReadPath("img/Enemy/BOSS/boss00.PNG"), Noise(300, 2));
  // Backslashes in the asset name split folders just as slashes do.
  EXPECT_EQ(ReadPath("img\\bgm\\01.mp3"), Noise(5000, 1));
  // "." and ".." parts are resolved before the lookup, so this names img/bgm/01.mp3.
  EXPECT_EQ(ReadPath("img/./bgm/../bgm/01.mp3"), Noise(5000, 1));
  // An absolute path under the fixture's working folder reaches the same archive as the relative
  // one.
  EXPECT_EQ(ReadPath(dir_ + "/img/ring.csv"), Repetitive(777));
}

TEST_F(ArchiveTest, NamesFollowTheCodePageLeadBytes) {
  struct Case {
    // Below version 4 the header keeps no code page (see HeadersOfVersionsThreeAndFour), so the
    // code page passed to Options matters only from version 4.
    int version;
    uint32_t codePage;
    std::string stored, lookup;
    bool found;
  } cases[] = {
      {4, 932, "\x83\x61x.csv", "\x83\x61X.CSV", true},   // trail 'a' is not upper-cased
      {4, 932, "\x83\x61x.csv", "\x83\x41X.CSV", false},  // so it differs from trail 'A'
      {4, 932, "\x95\\.csv", "\x95\\.CSV", true},          // trail '\' is not a separator
      {3, 932, "\x95\\.csv", "\x95\\.csv", true},          // before version 4: the Shift-JIS rule
      {5, 949, "\xA1\x61.csv", "\xA1\x61.csv", true},      // Korean: 0xA1 leads, 'a' is a trail
      {5, 949, "\xA1\x61.csv", "\xA1\x41.csv", false},
      {5, 932, "\xA1\x61.csv", "\xA1\x41.csv", true},      // Shift-JIS: 0xA1 stands alone
      {5, 949, "\x81\\z.csv", "\x81\\Z.csv", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + " as " + c.lookup + " in code page " + std::to_string(c.codePage));
    WriteBytes("img.mgd", Pack({Folder("t", {File(c.stored, "found")})}, Options(c.version, false, "SUIEI", c.codePage)));
    EXPECT_EQ(ReadPath("img/t/" + c.lookup), c.found ? "found" : "<none>");
    // Each case packs its own archive, so the fixture is reset between cases.
    TearDown();
    SetUp();
  }
}

TEST_F(ArchiveTest, AFileAndAFolderOfTheSameNameAreBothFound) {
  WriteBytes("img.mgd", Pack({File("DATA", "the file"), Folder("data", {File("x.csv", "inside")})}, Options(5, true)));
  // A path that ends at the name finds the file, and one that goes on past it finds the folder,
  // each regardless of case.
  EXPECT_EQ(ReadPath("img/data"), "the file");
  EXPECT_EQ(ReadPath("img/DATA/x.csv"), "inside");
}

TEST_F(ArchiveTest, AnArchiveServesItsFolderEvenWhereThePlainFileExists) {
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true)));
  // With img.mgd present, the plain img folder is never consulted. The plain 01.mp3 is ignored,
  // and 02.mp3, which exists only as a plain file, is not found.
  WriteText("img/bgm/01.mp3", "plain");
  WriteText("img/bgm/02.mp3", "plain only");
  WriteText("other/a.csv", "no archive here");
  EXPECT_EQ(ReadPath("img/bgm/01.mp3"), Noise(5000, 1));
  EXPECT_EQ(ReadPath("img/bgm/02.mp3"), "<none>");
  EXPECT_EQ(ReadPath("img/bgm"), "<none>") << "a folder is no entry";
  EXPECT_EQ(ReadPath("img/ring.csv/x"), "<none>") << "a file is no folder";
  // other/ has no archive beside it, so its plain file is read as usual.
  EXPECT_EQ(ReadPath("other/a.csv"), "no archive here");
}

TEST_F(ArchiveTest, TheDefaultExtensionIsArc) {
  WriteBytes("img.ARC", Pack(SampleTree(), Options(5, true)));
  // The fixture's extension does not match .ARC, so the archive is not seen yet.
  EXPECT_EQ(ReadPath("img/ring.csv"), "<none>");
  // nullptr restores the default extension, and this archive is then found despite its upper-case
  // extension.
  SetArchiveExtension(nullptr);
  EXPECT_EQ(ReadPath("img/ring.csv"), Repetitive(777));
  // A 64-character extension is not taken: the stored length ends up 0.
  SetArchiveExtension(std::string(64, 'x').c_str());
  EXPECT_EQ(gArchiveExtensionLength, 0);
}

TEST_F(ArchiveTest, KeysAndVersionsThatDoNotOpen) {
  // Built with the game's key, opened with one whose first letter differs:
  // the magic does not show, the fallback key does not help either.
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true, "TUIEI")));
  // A refused archive is reported on stderr, and the line names the archive file.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadPath("img/ring.csv"), "<none>");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("img.mgd"), std::string::npos);

  // The fallback key opens under any key, and with none.
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true, nullptr)));
  // SetArchiveKey changes the key used for every later open.
  SetArchiveKey("OTHER");
  EXPECT_EQ(ReadPath("img/ring.csv"), Repetitive(777));
  // The reset drops the archive cached under the previous key before the test opens with no key at
  // all.
  TearDown();
  SetUp();
  SetArchiveKey(nullptr);
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true, nullptr)));
  EXPECT_EQ(ReadPath("img/ring.csv"), Repetitive(777));

  // Version 6 is refused.
  std::vector<uint8_t> archive = Pack(SampleTree(), Options(5, true));
  // The derived key has 12 bytes. In a version-5 archive the byte at offset 2, which holds the
  // version, is scrambled with key byte 2. Writing 6 ^ key[2] makes the reader unscramble it to 6.
  std::vector<uint8_t> key(12);
  DeriveArchiveKey("SUIEI", key.data());
  archive[2] = uint8_t(6 ^ key[2]);
  TearDown();
  SetUp();
  WriteBytes("img.mgd", archive);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadPath("img/ring.csv"), "<none>");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("version"), std::string::npos);
}

TEST_F(ArchiveTest, HeadersOfVersionsThreeAndFour) {
  // The state starts zeroed. A state that already holds an archive is refused by a second open, as
  // checked below.
  ArchiveState state{};
  WriteBytes("v3.mgd", Pack(SampleTree(), Options(3, true, "SUIEI", 949)));
  ASSERT_EQ(OpenArchiveFile(&state, "v3.mgd", "SUIEI"), 0);
  // A version-3 header puts the data at 24, and version 4 puts it at 28. Version 3 keeps no code
  // page, so the 949 passed to Options is lost and the character set is CHARSET_OTHER.
  EXPECT_EQ(state.archiveHeader.dataStart, 24u);
  EXPECT_EQ(state.archiveHeader.codePage, 0u);
  EXPECT_EQ(state.charSetCode, CHARSET_OTHER);
  EXPECT_EQ(OpenArchiveFile(&state, "v3.mgd", "SUIEI"), -1) << "a state already open";
  CloseArchive(&state);
  WriteBytes("v4.mgd", Pack(SampleTree(), Options(4, true, "SUIEI", 932)));
  ASSERT_EQ(OpenArchiveFile(&state, "v4.mgd", "SUIEI"), 0);
  EXPECT_EQ(state.archiveHeader.dataStart, 28u);
  // Code page 932 in a version-4 header selects Shift-JIS.
  EXPECT_EQ(state.charSetCode, CHARSET_SHIFTJIS);
  CloseArchive(&state);
  // A file that does not exist fails with -1.
  EXPECT_EQ(OpenArchiveFile(&state, "missing.mgd", "SUIEI"), -1);
}

TEST_F(ArchiveTest, VersionFiveScramblesAFileTheSameAtAnyOffset) {
  // The same file after a 7-byte and after a 100-byte neighbour.
  const std::string payload = Noise(50, 9);
  // Returns b's bytes as stored in the archive. Stored data starts right after the header, with
  // a's before bytes first. With before 7, b occupies headerSize+7 up to headerSize+57.
  auto storedBytes = [&](int version, size_t before) {
    std::vector<uint8_t> archive =
        Pack({File("a", std::string(before, 'x')), File("b", payload)}, Options(version, false));
    uint32_t headerSize = ArchiveHeaderSize(version);
    return std::vector<uint8_t>(archive.begin() + headerSize + long(before),
                                archive.begin() + headerSize + long(before + payload.size()));
  };
  // Version 5 scrambles each file's bytes alike wherever the file lies. Version 4 scrambles by
  // file offset, so its two copies differ.
  EXPECT_EQ(storedBytes(5, 7), storedBytes(5, 100));
  EXPECT_NE(storedBytes(4, 7), storedBytes(4, 100));
}

TEST_F(ArchiveTest, SearchesListAFolderOfTheArchive) {
  WriteBytes("img.mgd", Pack({File("a.png", "1"), File("B.PNG", "22"), File("c.csv", "3"),
                              Folder("sub", {File("d.png", "4444")}), Folder("emptyDir", {})},
                             Options(5, true)));
  // Formats each hit as its name, "/" for a folder, and its size. A find that matches nothing
  // returns -1 and yields an empty list.
  auto list = [](const char* pattern) {
    std::vector<std::string> names;
    FileFindInfo info;
    StreamFind find = ArchiveStreamFindFirst(pattern, &info);
    if (find == -1) return names;
    do names.push_back(info.name + std::string(info.isDirectory ? "/" : "") + std::to_string(info.fileSize));
    while (ArchiveStreamFindNext(find, &info) == 0);
    EXPECT_EQ(ArchiveStreamFindClose(find), 0);
    return names;
  };
  // The patterns match regardless of case. Hits come in byte order, so "B.PNG" sorts before
  // "a.png" and "." before both.
  EXPECT_EQ(list("img/*.png"), (std::vector<std::string>{"B.PNG2", "a.png1"}));
  // The archive's root lists "." but not "..", and folders report size 0.
  EXPECT_EQ(list("img/*"), (std::vector<std::string>{"./0", "B.PNG2", "a.png1", "c.csv1", "emptyDir/0", "sub/0"}));
  // A subfolder lists both "." and "..".
  EXPECT_EQ(list("img/sub/*"), (std::vector<std::string>{"./0", "../0", "d.png4"}));
  EXPECT_EQ(list("img/emptyDir/*"), (std::vector<std::string>{"./0", "../0"}));
  // "?" matches one character, and the pattern's case does not matter.
  EXPECT_EQ(list("img/?.CSV"), (std::vector<std::string>{"c.csv1"}));
  EXPECT_TRUE(list("img/*.wav").empty());
  EXPECT_TRUE(list("img/nowhere/*").empty());
  // Each open search holds a reference to its archive. Closing the search must return it, so every
  // cached record is back at 0.
  for (ArchiveRecord* record : gArchives)
    if (record) {
      EXPECT_EQ(record->refCount, 0) << "every search gives its reference back";
    }
}

TEST_F(ArchiveTest, TheMappingCachesItsArchiveAndKeepsItOpen) {
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true)));
  StreamHandle first = ArchiveStreamOpen("img/bgm/01.mp3", 0, 0, 0);
  ASSERT_NE(first, 0u);
  // gCachedArchiveIndex is the slot of the archive the last mapping used.
  int index = gCachedArchiveIndex;
  ASSERT_NE(gArchives[index], nullptr);
  EXPECT_EQ(gArchives[index]->refCount, 1);
  StreamHandle second = ArchiveStreamOpen("img/enemy/boss/Boss00.png", 0, 0, 0);
  // Each open stream holds one reference, and both entries share one archive record.
  EXPECT_EQ(gArchives[index]->refCount, 2);
  EXPECT_EQ(gArchiveCount, 1);
  ArchiveStreamClose(first);
  ArchiveStreamClose(second);
  // Closing both streams drops the count to 0 but keeps the record cached.
  EXPECT_EQ(gArchives[index]->refCount, 0);
  ArchiveRecord* kept = gArchives[index];
  // A later read maps through the same record instead of opening the file again.
  EXPECT_EQ(ReadPath("img/ring.csv"), Repetitive(777));
  EXPECT_EQ(gArchives[index], kept) << "reused, not reopened";
}

// Archives are looked for only below the working folder: one put beside it
// or above it (in a folder others may write) never serves an asset and is
// never opened, while img.mgd and the archives of deeper folders serve as
// they do anywhere.
TEST_F(ArchiveTest, ArchivesAboveTheWorkingFolderAreNeverOpened) {
  const std::string game = dir_ + "/game", work = game + "/content";
  // Each outside archive holds every asset the tests read.
  auto img = [](const std::string& bytes) {
    return Folder("img", {File("ring.csv", bytes), Folder("bgm", {File("01.mp3", bytes)})});
  };
  // game.mgd lies above the game folder and holds content/img/..., so consulting it from the
  // working folder would serve img/ring.csv.
  WriteBytes(dir_ + "/game.mgd", Pack({Folder("content", {img("game.mgd")}), Folder("other", {File("a.csv", "game.mgd")})},
                                      Options(5, true)));
  // content.mgd lies beside the working folder and would serve img/ on its own.
  WriteBytes(game + "/content.mgd", Pack({img("content.mgd")}, Options(5, true)));
  WriteText(game + "/other/a.csv", "plain outside");
  WriteText(work + "/img/ring.csv", "plain");
  // bgm.mgd lies deeper than the working folder and serves img/bgm/.
  WriteBytes(work + "/img/bgm.mgd", Pack({File("01.mp3", "bgm.mgd")}, Options(5, true)));
  ASSERT_EQ(chdir(work.c_str()), 0);

  // The archive that serves a path, "" for none.
  auto archiveOf = [](const std::string& path) {
    int index;
    char archive[ARCHIVE_PATH_MAX] = "";
    char inner[ARCHIVE_PATH_MAX];
    if (MapPathToArchive(path.c_str(), &index, archive, inner) < 0) return std::string();
    ReleaseArchive(index);
    return std::string(archive);
  };
  struct Case {
    std::string path, bytes, archive;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(ReadPath(c.path), c.bytes);
      EXPECT_EQ(archiveOf(c.path), c.archive);
    }
  };
  // With no img.mgd yet, ring.csv is read as a plain file, bgm/ is served by bgm.mgd, and ../other
  // falls back to the plain file above.
  check({
      {"img/ring.csv", "plain", ""},
      {work + "/img/ring.csv", "plain", ""},
      {"img/bgm/01.mp3", "bgm.mgd", work + "/img/bgm.mgd"},
      {work + "/img/bgm/01.mp3", "bgm.mgd", work + "/img/bgm.mgd"},
      {"../other/a.csv", "plain outside", ""},
      {game + "/other/a.csv", "plain outside", ""},
  });
  // An archive at the working folder itself takes precedence over the deeper bgm.mgd, so
  // img/bgm/01.mp3 now reads "img.mgd".
  WriteBytes(work + "/img.mgd", Pack({File("ring.csv", "img.mgd"), Folder("bgm", {File("01.mp3", "img.mgd")})},
                                     Options(5, true)));
  check({
      {"img/ring.csv", "img.mgd", work + "/img.mgd"},
      {work + "/img/bgm/01.mp3", "img.mgd", work + "/img.mgd"},
      {game + "/other/a.csv", "plain outside", ""},
  });
  // Every archive record ever opened must lie under the working folder.
  for (ArchiveRecord* record : gArchives)
    if (record) {
      EXPECT_EQ(std::string(record->archivePath).rfind(work + "/", 0), 0u) << record->archivePath << " opened";
    }
}

// The bound is the working folder of each call: an archive found from
// a folder above is not reused below it, and with the root as the working
// folder every folder of the path is looked at, as anywhere else.
TEST_F(ArchiveTest, TheWorkingFolderOfEachCallBoundsTheArchives) {
  // game.mgd sits two folders above work and holds content/img/ring.csv. img.mgd sits inside work.
  const std::string work = dir_ + "/game/content";
  WriteBytes(dir_ + "/game.mgd", Pack({Folder("content", {Folder("img", {File("ring.csv", "game.mgd")})})},
                                      Options(5, true)));
  WriteBytes(work + "/img.mgd", Pack({File("ring.csv", "img.mgd")}, Options(5, true)));
  struct Case {
    std::string folder, path, bytes;
  } cases[] = {
      {"/", work + "/img/ring.csv", "game.mgd"},
      {dir_, "game/content/img/ring.csv", "game.mgd"},
      {work, "img/ring.csv", "img.mgd"},
      {work, work + "/img/ring.csv", "img.mgd"},
  };
  // The cases run in order on one fixture. game.mgd, opened and cached by the first two cases,
  // must not serve the later cases from inside work.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.path);
    ASSERT_EQ(chdir(c.folder.c_str()), 0);
    EXPECT_EQ(ReadPath(c.path), c.bytes);
  }
}

// A damaged version-4 archive: version 4 scrambles every byte by its file
// offset, so the whole image can be unscrambled, edited and scrambled again.
class DamagedArchiveTest : public ArchiveTest {
 public:
  // Packs a version-4 archive and unscrambles the whole image from offset 0. It also sets key_, so
  // Plain must run before Write.
  std::vector<uint8_t> Plain() {
    std::vector<uint8_t> archive = Pack(SampleTree(), Options(4, true));
    DeriveArchiveKey("SUIEI", key_);
    XorArchiveBytes(archive.size(), archive.data(), 0, key_);
    return archive;
  }
  void Write(std::vector<uint8_t> plain) {
    // The XOR is its own inverse, so the same call with the same key_ scrambles the edited image
    // again.
    XorArchiveBytes(plain.size(), plain.data(), 0, key_);
    WriteBytes("img.mgd", plain);
  }
  // The file entry of name in the root or in bgm/.
  uint8_t* Entry(std::vector<uint8_t>& plain, const char* name) {
    // Walks the 44-byte file entries between fileTableOffset and dirTableOffset. Each entry starts
    // with its name's offset in the table. The name follows a 16-bit count n at nameOffset + 4 +
    // 4*n, so with n = 2 it starts 12 bytes past the offset. The damage cases use +32 as a
    // folder's directory record and as a file's data offset, +36 as the decoded size, and +40 as
    // the compressed size.
    ArchiveHeader h;
    ReadArchiveHeader(plain.data(), &h);
    uint8_t* table = plain.data() + h.tableStart;
    for (uint32_t off = h.fileTableOffset; off + 44 <= h.dirTableOffset; off += 44) {
      uint32_t nameOffset = ArchiveGet32(table + off);
      if (strcmp(reinterpret_cast<char*>(table + nameOffset + 4 + 4 * ArchiveGet16(table + nameOffset)), name) == 0)
        return table + off;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // The 12 derived key bytes shared by Plain and Write.
  uint8_t key_[12];
};

// Damage to the header or the tables refuses the whole archive: named once
// with what is wrong, however many opens probe it, and passed over.
TEST_F(DamagedArchiveTest, HeaderAndTableDamageIsNamedOnceAndPassedOver) {
  struct Case {
    const char* what;
    const char* reason;
    void (*damage)(DamagedArchiveTest*, std::vector<uint8_t>&);
  } cases[] = {
      {"table beyond the file", "header points outside the file", [](DamagedArchiveTest*, std::vector<uint8_t>& p) { ArchivePut32(&p[4], ArchiveGet32(&p[4]) + 1); }},
      {"table start beyond the file", "header points outside the file", [](DamagedArchiveTest*, std::vector<uint8_t>& p) { ArchivePut32(&p[12], 0xFFFFFFF0u); }},
      {"directory table at the end", "header points outside the file", [](DamagedArchiveTest*, std::vector<uint8_t>& p) { ArchivePut32(&p[20], ArchiveGet32(&p[4]) - 8); }},
      {"file cut short", "header points outside the file", [](DamagedArchiveTest*, std::vector<uint8_t>& p) { p.resize(p.size() - 1); }},
      {"header cut short", "header cut short", [](DamagedArchiveTest*, std::vector<uint8_t>& p) { p.resize(20); }},
      // bgm/ points at the root record: bgm/bgm/bgm/... would never end.
      {"directory loop", "directory tree loops", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "bgm") + 32, 0); }},
      {"directory outside the table", "directory record outside the table", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "enemy") + 32, 0xFFFFFF00u); }},
      {"name outside the table", "file name outside the table", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "ring.csv"), 0xFFFFFF00u); }},
      {"entries beyond the table", "file entry outside the table", [](DamagedArchiveTest*, std::vector<uint8_t>& p) {
         ArchiveHeader h;
         ReadArchiveHeader(p.data(), &h);
         ArchivePut32(p.data() + h.tableStart + h.dirTableOffset + 12, 0xFFFFFF00u);  // the root's first entry
       }},
  };
  // Each case damages a fresh image. The plain ring.csv shows whether the archive was passed over
  // in favour of the plain folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> plain = Plain();
    c.damage(this, plain);
    Write(plain);
    WriteText("img/ring.csv", "plain");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadPath("img/ring.csv"), "plain") << "passed over: the plain file is read";
    // zero.bin exists only in the archive, so it must be missing once the archive is refused.
    EXPECT_EQ(ReadPath("img/zero.bin"), "<none>");
    // Two reads probe the archive, yet exactly one line is written, naming the archive and the
    // reason.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanterns: archive " + dir_ + "/img.mgd passed over: " + c.reason + "\n");
    TearDown();
    SetUp();
  }
}

// Damage inside one entry fails that entry alone and says nothing here: the
// game's load names the file, once, where every open would repeat it.
TEST_F(DamagedArchiveTest, EntryDamageFailsThatEntryQuietly) {
  struct Case {
    const char* what;
    const char* path;
    void (*damage)(DamagedArchiveTest*, std::vector<uint8_t>&);
  } cases[] = {
      {"stored data beyond the file", "img/bgm/01.mp3", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "01.mp3") + 32, 0x7FFFFFFF); }},
      {"compressed block beyond the file", "img/ring.csv", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "ring.csv") + 40, 0x10000000); }},
      {"compressed size below a block header", "img/ring.csv", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "ring.csv") + 40, 8); }},
      {"decoded size differs from the entry", "img/ring.csv", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) { ArchivePut32(t->Entry(p, "ring.csv") + 36, 778); }},
      {"tokens damaged", "img/ring.csv", [](DamagedArchiveTest* t, std::vector<uint8_t>& p) {
         uint8_t* e = t->Entry(p, "ring.csv");
         // 28 is the version-4 data start shown in HeadersOfVersionsThreeAndFour, so block is
         // ring.csv's compressed block. The test treats its byte 8 as the escape byte.
         uint8_t* block = p.data() + 28 + ArchiveGet32(e + 32);
         std::fill(block + 9, block + ArchiveGet32(e + 40), block[8]);  // escape bytes only: references cut short
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> plain = Plain();
    c.damage(this, plain);
    Write(plain);
    testing::internal::CaptureStderr();
    // A second read of the damaged entry must fail the same way and still write nothing.
    EXPECT_EQ(ReadPath(c.path), "<none>");
    EXPECT_EQ(ReadPath(c.path), "<none>");
    EXPECT_EQ(ReadPath("img/enemy/boss/Boss00.png"), Noise(300, 2)) << "the other entries still read";
    // None of the failures above writes to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    TearDown();
    SetUp();
  }
}

// The content folder's own archive, checked before the game starts: absent
// or sound goes on (-1), damaged or unreadable ends with 2 and one line.
TEST_F(DamagedArchiveTest, TheContentArchiveIsCheckedBeforeTheStart) {
  // With no img.mgd at all, the check lets the start go on.
  EXPECT_EQ(CheckContentArchive("img.mgd", "SUIEI"), -1) << "absent";
  Write(Plain());
  EXPECT_EQ(CheckContentArchive("img.mgd", "SUIEI"), -1) << "sound";
  std::vector<uint8_t> plain = Plain();
  // Pointing bgm's directory record at the root makes the tree loop.
  ArchivePut32(Entry(plain, "bgm") + 32, 0);
  Write(plain);
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckContentArchive("img.mgd", "SUIEI"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lanterns: the content archive " + dir_ + "/img.mgd cannot be used: directory tree loops\n");
  std::filesystem::remove("img.mgd");
  // A folder in the archive's place cannot be read as a file.
  std::filesystem::create_directory("img.mgd");
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckContentArchive("img.mgd", "SUIEI"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lanterns: the content archive " + dir_ + "/img.mgd cannot be used: cannot be read\n");
}

TEST_F(ArchiveTest, PathsLongerThanTheBuffersAreNotMapped) {
  WriteBytes("img.mgd", Pack(SampleTree(), Options(5, true)));
  std::string deep = "img/" + std::string(ARCHIVE_PATH_MAX, 'a') + "/x.csv";
  int index;
  char inner[ARCHIVE_PATH_MAX];
  // The archive buffer may be nullptr. The mapping still reports the path as too long.
  ASSERT_EQ(MapPathToArchive(deep.c_str(), &index, nullptr, inner), ARCHIVE_PATH_TOO_LONG);
  EXPECT_STREQ(inner, "") << "an inner path too long for the buffer names no entry";
  // The too-long result still took a reference on the archive, which must be given back.
  ReleaseArchive(index);
  errno = 0;
  EXPECT_EQ(ReadPath(deep), "<none>");
  // The entry is not in the archive, so errno is ENOENT rather than a length error.
  EXPECT_EQ(errno, ENOENT) << "not in the archive: missing";
  std::string longName = "img/" + std::string(1100, 'b');
  // A single 1100-character name is not found either.
  EXPECT_EQ(ReadPath(longName), "<none>");
}

// The working folder is a Linux path: its backslashes are characters of
// its names. Only the game's relative asset name is split at '\'.
TEST_F(ArchiveTest, AWorkingFolderWithABackslashIsNeverReadAsTwoFolders) {
  // Each folder name holds a backslash. x/y and p/q are real nested folders with their own
  // archives, which must never be reached from x\y or p\q.
  const std::string x = dir_ + "/x\\y", p = dir_ + "/p\\q";
  WriteBytes(x + "/img.mgd", Pack({File("ring.csv", "x\\y archive")}, Options(5, true)));
  WriteBytes(dir_ + "/x/y/img.mgd", Pack({File("ring.csv", "x/y archive")}, Options(5, true)));
  WriteText(p + "/img/ring.csv", "p\\q plain");
  WriteBytes(dir_ + "/p/q/img.mgd", Pack({File("ring.csv", "p/q archive")}, Options(5, true)));
  // Returns the size of the first hit, or 0 when the find fails.
  auto list = [](const std::string& pattern) {
    FileFindInfo info;
    StreamFind find = ArchiveStreamFindFirst(pattern.c_str(), &info);
    if (find == -1) return uint64_t(0);
    EXPECT_EQ(ArchiveStreamFindClose(find), 0);
    return info.fileSize;
  };
  struct Case {
    std::string folder, path, bytes;
  } cases[] = {
      {x, "img/ring.csv", "x\\y archive"},
      {x, "img\\ring.csv", "x\\y archive"},
      {dir_, x + "/img/ring.csv", "x\\y archive"},
      {p, "img/ring.csv", "p\\q plain"},
      {dir_, p + "/img/ring.csv", "p\\q plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.path);
    ASSERT_EQ(chdir(c.folder.c_str()), 0);
    EXPECT_EQ(ReadPath(c.path), c.bytes);
    EXPECT_EQ(list(c.path), c.bytes.size());
  }
}

// A whole path (the archive's folder and the entry's path) longer than the
// system takes is not opened, as a plain file of that length would not be:
// an entry that is there fails with ENAMETOOLONG, for the load to name it,
// one that is not is missing, and the plain file is never read in its place.
TEST_F(ArchiveTest, AnEntryWhoseWholePathIsTooLongIsNotOpened) {
  std::string deep = dir_;
  while (deep.size() < 4080 - 201) deep += "/" + std::string(200, 'd');
  deep += "/" + std::string(4080 - deep.size() - 1, 'e');
  ASSERT_EQ(deep.size(), 4080u);
  std::filesystem::create_directories(deep);
  ASSERT_EQ(chdir(deep.c_str()), 0);
  WriteBytes("img.mgd", Pack({File("short.csv", "short"), Folder("folder", {File("long_name.csv", "in the archive")})},
                             Options(5, true)));
  WriteText("img/folder/long_name.csv", "plain");
  // The whole paths are 4080 + 14 = 4094 for short.csv, within the 4095-character limit, and 4080
  // + 25 = 4105 for long_name.csv, beyond it.
  ASSERT_LE(deep.size() + strlen("/img/short.csv"), 4095u);
  ASSERT_GT(deep.size() + strlen("/img/folder/long_name.csv"), 4095u);

  EXPECT_EQ(ReadPath("img/short.csv"), "short");
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"img/folder/long_name.csv", ENAMETOOLONG},
      {"img/FOLDER/LONG_NAME.CSV", ENAMETOOLONG},
      {"img/folder/missing.csv", ENOENT},
      {"img/folder/*.csv", ENAMETOOLONG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    errno = 0;
    EXPECT_EQ(ArchiveStreamOpen(c.path, 0, 0, 0), 0u);
    // A pattern is not a name to open, so errno is checked only for plain paths.
    if (!strchr(c.path, '*')) {
      EXPECT_EQ(errno, c.error);
    }
    FileFindInfo info;
    errno = 0;
    EXPECT_EQ(ArchiveStreamFindFirst(c.path, &info), -1);
    EXPECT_EQ(errno, c.error);
  }
  // A refused open or find must not keep its reference on the archive.
  for (ArchiveRecord* record : gArchives)
    if (record) {
      EXPECT_EQ(record->refCount, 0) << "every refusal gives its reference back";
    }
  // Relative names reach what absolute ones cannot.
  std::filesystem::remove_all("img");
  std::filesystem::remove("img.mgd");
}

}  // namespace
