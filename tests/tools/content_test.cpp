// The demo content: the generator's output is stable, the checker passes it
// and catches each kind of fault it exists for, and the game boots on it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/game.h"
#include "platform/gfx.h"

namespace fs = std::filesystem;

namespace {

// Every test reads the generated tree under kContent and runs the tools from kBuild, so both
// depend on LANTERNS_BUILD_DIR being set when this file is compiled.
const std::string kBuild = LANTERNS_BUILD_DIR;
const std::string kContent = kBuild + "/content";

struct CommandResult {
  int status;
  std::string output;
};

// Adds 2>&1 so the checker's messages on stderr reach output too. The status stays -1 when popen
// fails, and also when the shell did not exit normally (for example, it was killed by a signal),
// so a test expecting 0 or 1 fails instead of passing on a stray value.
CommandResult RunCommand(const std::string& command) {
  CommandResult run{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Binary mode keeps the bytes exact for the byte-for-byte comparison. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces a file of a hard-linked copy without touching the original.
void WriteText(const fs::path& path, const std::string& text) {
  // Opening a hard link for writing would truncate the inode it shares with the build's content,
  // so the name is unlinked first and a new file is made.
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << text;
}

class TempDir {
 public:
  // mkdtemp fills in the six X's in place to make a unique folder. The destructor removes the
  // whole tree, so each test and each fault case starts from a fresh folder.
  TempDir() {
    char pattern[] = "/tmp/lanterns_content_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The loop only walks the new tree, so it cannot see files the build has that the generator no
// longer writes. The count comparison at the end catches those.
TEST(ContentGenerator, WritesTheSameBytesAsTheBuild) {
  ASSERT_TRUE(fs::exists(kContent + "/img/Ring/ring.csv")) << "the build makes the content";
  TempDir dir;
  CommandResult run = RunCommand(kBuild + "/contentgen " + dir.path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "img")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // The same relative path names the file's twin under the build's content folder.
    fs::path relative = fs::relative(entry.path(), dir.path());
    ASSERT_EQ(ReadText(entry.path()), ReadText(kContent / relative)) << relative;
  }
  size_t built = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent + "/img"))
    if (entry.is_regular_file()) ++built;
  EXPECT_EQ(files, built);
}

TEST(ContentChecker, PassesTheGeneratedContent) {
  CommandResult run = RunCommand(kBuild + "/contentcheck " + kContent);
  EXPECT_EQ(run.status, 0) << run.output;
}

// One fault per case, made in a hard-linked copy of the generated tree.
struct Fault {
  // make receives the copy's img folder and damages it. expected is a piece of text that must
  // appear somewhere in the checker's output.
  const char* name;
  std::function<void(const fs::path& img)> make;
  const char* expected;
};

// Only the first match is replaced, and text without a match comes back unchanged. In that case no
// fault is made and the case fails on the exit status.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Drops collider lines whose left edge lies in [from, to).
void DropColliders(const fs::path& path, int from, int to) {
  std::istringstream in(ReadText(path));
  std::string line, out;
  // The first three lines are kept as a header. After that, atoi reads the leading number of each
  // line as its left edge. With from 4000 and to 5200, a line "4000,..." is dropped and a line
  // "5200,..." is kept.
  for (int n = 0; std::getline(in, line); ++n) {
    int left = n >= 3 ? std::atoi(line.c_str()) : 0;
    if (n < 3 || left < from || left >= to) out += line + "\n";
  }
  WriteText(path, out);
}

// Puts another picture in a file's place (a new file: the copy is hard-linked).
void CopyOver(const fs::path& from, const fs::path& to) {
  // copy_file with default options fails when the target exists, and removing it first also leaves
  // the linked original alone.
  fs::remove(to);
  fs::copy_file(from, to);
}

TEST(ContentChecker, FindsEachFault) {
  const Fault faults[] = {
      {"gap in a series", [](const fs::path& img) { fs::remove(img / "ui/10.png"); }, "img/ui/10.png: missing, so the loader stops"},
      {"missing movie", [](const fs::path& img) { fs::remove(img / "movie/00.wmv"); }, "img/movie/00.wmv: missing"},
      {"slash inside an animation row",
       [](const fs::path& img) {
         fs::path p = img / "enemy/Enemy06Anime.csv";
         // Putting a slash into the middle of a field of the row starting "0,8,0" is what the
         // checker must flag.
         WriteText(p, Replace(ReadText(p), "\n0,8,0,-16,", "\n0,8,0/1,-16,"));
       },
       "would be read as a comment"},
      {"comment line in a block file",
       [](const fs::path& img) {
         fs::path p = img / "script_block/Block02Col.csv";
         WriteText(p, ReadText(p) + "/ note\n");
       },
       "Block02Col.csv: '/' on line"},
      {"last line without newline",
       [](const fs::path& img) {
         fs::path p = img / "Ring/ring.csv";
         std::string t = ReadText(p);
         // Dropping the final byte removes the trailing newline.
         WriteText(p, t.substr(0, t.size() - 1));
       },
       "the last line has no newline"},
      {"too many colliders",
       [](const fs::path& img) {
         fs::path p = img / "script_block/Block04Col.csv";
         std::string t = ReadText(p);
         // 2100 extra records pushes the file's count past the 2048 limit named in the expected
         // message.
         for (int i = 0; i < 2100; ++i) t += "20000,0,0\n";
         WriteText(p, t);
       },
       "records, at most 2048 fit"},
      {"spawn over no floor", [](const fs::path& img) { DropColliders(img / "script_block/Block01Col.csv", -1000, 800); },
       "block 1: the heroine at (356, 829) stands over no floor"},
      {"weak boss",
       [](const fs::path& img) {
         fs::path p = img / "boss/boss03Anime.csv";
         WriteText(p, Replace(ReadText(p), ",3000,", ",99,"));
       },
       "boss03Anime.csv: baseHp below 100"},
      {"boss animation without terrain",
       [](const fs::path& img) {
         fs::path p = img / "boss/boss05Anime.csv";
         std::string t = ReadText(p);
         // Looks for the first "0.0,1," after the first slash and turns its 1 into a 0. Only those
         // six characters are rewritten.
         size_t at = t.find("/");
         at = t.find("0.0,1,", at);
         t.replace(at, 6, "0.0,0,");
         WriteText(p, t);
       },
       "boss05Anime.csv: animation 1 has terrain 0"},
      {"placed enemy without hit points",
       [](const fs::path& img) {
         fs::path p = img / "enemy/Enemy07Anime.csv";
         WriteText(p, Replace(ReadText(p), ",130,0,0,0.0,", ",0,0,0,0.0,"));
       },
       "(type 7): baseHp 0"},
      {"save point outside the restart table",
       [](const fs::path& img) {
         fs::path p = img / "script_block/Block01Ene.csv";
         WriteText(p, ReadText(p) + "800,700,34,0,0,0,0,0,0\n");
       },
       "a save point where no restart is known"},
      {"wall across the route",
       [](const fs::path& img) {
         fs::path p = img / "script_block/Block18Col.csv";
         std::string t = ReadText(p);
         // Inserts the record "4000,1400,1" just before the first line that begins with 4000.
         t = Replace(t, "\n4000,", "\n4000,1400,1\n4000,");
         WriteText(p, t);
       },
       "block 18 side 0 at 8 px a frame: walking stops"},
      {"arena backdrop that hides the fight",
       [](const fs::path& img) { CopyOver(img / "event/00.png", img / "bgboss/00_00.png"); },
       "img/bgboss/00_00.png: covers 100 % of the fight band"},
      {"final arena scene without its floor",
       [](const fs::path& img) { CopyOver(img / "bgboss/01_01.png", img / "bgboss/05_01.png"); },
       "img/bgboss/05_01.png: the final arena's scene leaves 165120 pixels of the floor unpainted"},
      {"gap in an arena's backdrop set", [](const fs::path& img) { fs::remove(img / "bgboss/01_02.png"); },
       "img/bgboss/01_02.png: missing, so the loader stops before img/bgboss/01_03.png"},
      {"hole the heroine falls through", [](const fs::path& img) { DropColliders(img / "script_block/Block28Col.csv", 4000, 5200); },
       "block 28 side 0 at 8 px a frame: the heroine"},
  };
  for (const Fault& fault : faults) {
    // Labels any failure below with the case's name, since all cases share one test.
    SCOPED_TRACE(fault.name);
    TempDir dir;
    fs::path img = dir.path() / "img";
    // Linked where the temporary folder shares the build's file system,
    // copied where it does not (a /tmp of its own, such as a tmpfs).
    std::error_code linked;
    // The error_code overload reports a failed link without throwing. A failed copy may have left
    // part of the tree behind, so that part is removed before the full copy.
    fs::copy(kContent + "/img", img, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (linked) {
      fs::remove_all(img);
      fs::copy(kContent + "/img", img, fs::copy_options::recursive);
    }
    fault.make(img);
    CommandResult run = RunCommand(kBuild + "/contentcheck " + dir.path().string());
    // Requires exit status 1 exactly, so a crash or a usage error does not count as finding the
    // fault.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(fault.expected), std::string::npos) << run.output;
  }
}

// The game on the generated folder reaches the title after loading.
TEST(ContentInGame, BootsToTheTitle) {
  TempDir dir;
  fs::path dump = dir.path() / "state.json";
  // A working folder of links to the content, so that the game's SaveData.lnk
  // lands there and not in the build's content folder.
  fs::path work = dir.path() / "work";
  fs::create_directories(work);
  for (const char* entry : {"img", "img.mgd"}) fs::create_symlink(fs::path(kContent) / entry, work / entry);
  // Pointing XDG_DATA_HOME at the temporary folder keeps anything the game stores there out of the
  // user's own data folder.
  std::string command = "XDG_DATA_HOME=" + dir.path().string() + " " + LANTERNS_BINARY + " --headless --data " +
                        work.string() + " --frames 200 --dump-state 199:" + dump.string();
  CommandResult run = RunCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;
  std::string state = ReadText(dump);
  // The trailing comma requires the value to end right after 0.
  EXPECT_NE(state.find("\"scene\":0,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"resourcesLoaded\":1"), std::string::npos) << state;
}

// The start-up readers that report on the overlay find their files.
TEST(ContentInGame, ReadersLeaveTheOverlayEmpty) {
  // The working directory is restored before the expectations, so later tests run from where they
  // started. GfxDebugClear empties the overlay first, so only these readers' messages are
  // compared.
  fs::path previous = fs::current_path();
  fs::current_path(kContent);
  GfxDebugClear();
  ReadRingCsv();
  ReadBlockAnimeCsv();
  ReadEndingTextCsv();
  std::string overlay = GfxDebugText();
  fs::current_path(previous);
  EXPECT_EQ(overlay, "");
  // A positive entry shows that the ring table was actually filled, not merely read without
  // complaint.
  EXPECT_GT(gRingTable[1][78], 0);
}

}  // namespace
