// Files that fail to load, on a copy of the demo content: a file the game
// cannot go on without ends the run with 1 and names it; a file that is
// there but cannot be read or decoded is named once and the run goes on; a
// damaged content archive ends the start with 2 before anything else.
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

// A work folder of links to the demo content's img/ entries; a folder that
// a test changes becomes a real folder of links to its files.
class ContentCopy {
 public:
  ContentCopy() {
    fs::create_directories(Img());
    for (const auto& entry : fs::directory_iterator(kContent + "/img")) {
      fs::create_symlink(entry.path(), Img() / entry.path().filename());
    }
  }
  fs::path Work() const { return dir_.path() / "work"; }
  fs::path Img() const { return Work() / "img"; }
  fs::path Out(const std::string& name) const { return dir_.path() / name; }

  // Returns where the file was, for a test to put something else there.
  fs::path Remove(const std::string& file) {
    Unlink(file);
    fs::remove(Img() / file);
    return Img() / file;
  }
  void Replace(const std::string& file, const std::string& bytes) {
    Unlink(file);
    fs::remove(Img() / file);
    dir_.Write("work/img/" + file, bytes);
  }

  struct Result {
    int code;
    std::string errors;
    double seconds;
  };
  Result Run(const std::string& args, const std::string& input = "") {
    dir_.Write("input.txt", input);
    std::string command = "XDG_DATA_HOME='" + dir_.path().string() + "' '" LANTERNS_BINARY
                          "' --headless --window-scale 1 --data '" + Work().string() + "' --input '" +
                          Out("input.txt").string() + "' " + args + " > /dev/null 2> '" + Out("err.txt").string() + "'";
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, core_test::ReadBytes(Out("err.txt")), took.count()};
  }
  bool SavesMade() const { return fs::exists(dir_.path() / "MOSSGATE_LABS") || fs::is_symlink(Work() / "SaveData.lnk"); }

 private:
  // Turns the linked folder holding file into a real one of links.
  void Unlink(const std::string& file) {
    fs::path folder = Img() / fs::path(file).begin()->string();
    if (!fs::is_symlink(folder)) return;
    fs::path target = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(target)) {
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
  }
  core_test::TempDir dir_;
};

// A new game walked through the street's right exit: on the world map by
// frame 1000 (as in the walk scenario).
std::string WalkToTheMapInput() {
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  return input + std::to_string(home + 80) + "-1100 key RIGHT\n";
}

TEST(FailedFiles, AFileTheGameCannotGoOnWithoutEndsItWithOne) {
  ASSERT_TRUE(fs::exists(kContent + "/img/movie/00.wmv")) << "the build makes the demo content";
  struct Case {
    const char* missing;
    int frames;
    std::string input;
  } cases[] = {
      {"movie/00.wmv", 200, ""},
      {"map/00.png", 1100, WalkToTheMapInput()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    ContentCopy content;
    content.Remove(c.missing);
    ContentCopy::Result run = content.Run("--frames " + std::to_string(c.frames), c.input);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors, std::string("lanterns: the game ends: img/") + c.missing + " could not be opened\n");
  }
  // A requested output the early end left unwritten: the runner's 2 wins.
  ContentCopy content;
  content.Remove("movie/00.wmv");
  ContentCopy::Result run = content.Run("--frames 200 --dump-state 150:'" + content.Out("late.json").string() + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.errors.find("img/movie/00.wmv could not be opened"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("late.json not written"), std::string::npos) << run.errors;
}

TEST(FailedFiles, ImagesThatDoNotDecodeAreNamedOnceAndTheRunGoesOn) {
  ContentCopy content;
  std::string png = core_test::ReadBytes(kContent + "/img/trophy/03.png");
  content.Replace("trophy/03.png", png.substr(0, png.size() / 2));
  content.Replace("enemyface/05.png", "not a picture\n");
  ContentCopy::Result run = content.Run("--frames 100 --dump-state 100:'" + content.Out("d.json").string() + "'");
  EXPECT_EQ(run.code, 0);
  // In load order: the enemy faces come before the trophies.
  EXPECT_EQ(run.errors,
            "lanterns: img/enemyface/05.png not loaded: not a PNG\n"
            "lanterns: img/trophy/03.png not loaded: bad data\n");
  std::string json = core_test::ReadBytes(content.Out("d.json"));
  EXPECT_EQ(Field(json, "resourcesLoaded"), 1) << json;
  EXPECT_EQ(Field(json, "scene"), 0) << json;
}

// Block 0's colliders there but unreadable: named once, and the street is
// played as with no collider table at all, the heroine falling through it.
TEST(FailedFiles, ATableThatCannotBeReadIsNamedOnceAndUsedAsAMissingOne) {
  const std::string table = "script_block/Block00Col.csv";
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  const int last = home + 130;
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);  // null: the table is missing
  } cases[] = {
      {"missing", nullptr},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a read that fails", [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); }},
  };
  std::string missing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    fs::path at = content.Remove(table);
    if (c.make) c.make(at);
    ContentCopy::Result run =
        content.Run("--frames " + std::to_string(last) + " --dump-state " + std::to_string(last) + ":'" +
                        content.Out("d.json").string() + "'",
                    input);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.errors, c.make ? "lanterns: img/" + table + " not loaded: unreadable\n" : "");
    // Seconds on a loaded machine: only a run held by the table (waiting for
    // a FIFO's writer, say) reaches it.
    EXPECT_LT(run.seconds, 300.0) << "the run took " << run.seconds << " s";
    std::string json = core_test::ReadBytes(content.Out("d.json"));
    EXPECT_EQ(Field(json, "stage.block"), 0) << json;
    if (!c.make) {
      missing = json;
      EXPECT_EQ(Field(json, "player.airborne"), 1) << json;
    } else {
      EXPECT_EQ(json, missing);
    }
  }
}

TEST(FailedFiles, ADamagedContentArchiveEndsTheStartWithTwo) {
  std::string archive = core_test::ReadBytes(kContent + "/img.mgd");
  ASSERT_GT(archive.size(), 20000u);
  for (bool withImg : {false, true}) {
    SCOPED_TRACE(withImg ? "img/ beside it" : "the archive alone");
    ContentCopy content;
    if (!withImg) fs::remove_all(content.Img());
    // Cut short: the table at its end now lies outside the file.
    std::ofstream(content.Work() / "img.mgd", std::ios::binary) << archive.substr(0, 20000);
    ContentCopy::Result run = content.Run("--frames 100000");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors, "lanterns: the content archive " + (content.Work() / "img.mgd").string() +
                              " cannot be used: header points outside the file\n");
    EXPECT_FALSE(content.SavesMade()) << "ended before the save folder, like a folder without content";
    // Half a second on an idle machine; the 100000 frames of a start that
    // went on take a minute there, which the limit stays below.
    EXPECT_LT(run.seconds, 30.0) << "the start took " << run.seconds << " s";
  }
}

}  // namespace
