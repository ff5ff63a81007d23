// The headless game on the demo content packed into img.mgd, with no img/
// folder beside it, shows and dumps exactly what it does on the plain
// folder; an entry left out of the archive is missing even where the plain
// file exists. Neither says a word on standard error. Needs the demo content
// of the build (the content target).
#include <sys/wait.h>

#include <cstdlib>
#include <future>
#include <fstream>
#include <sstream>

#include "archive_fixture.h"

namespace {

namespace fs = std::filesystem;

const char kDroppedEntry[] = "title/CPLG/CampanyLogo_01.png";  // a logo letter, drawn at boot

std::string ContentFolder() {
  const char* folder = getenv("LANTERNS_CONTENT_DIR");
  return folder ? folder : LANTERNS_BUILD_DIR "/content/img";
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Removes one file from a packed tree; false when it is not there.
bool Drop(PackNode* node, const std::string& path) {
  size_t slash = path.find('/');
  for (size_t i = 0; i < node->children.size(); i++) {
    PackNode& child = node->children[i];
    if (slash == std::string::npos && child.name == path && !child.isDirectory) {
      node->children.erase(node->children.begin() + long(i));
      return true;
    }
    if (slash != std::string::npos && child.name == path.substr(0, slash) && child.isDirectory)
      return Drop(&child, path.substr(slash + 1));
  }
  return false;
}

class GameArchiveTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    if (!fs::is_directory(ContentFolder())) GTEST_SKIP() << "no demo content at " << ContentFolder();
    ASSERT_TRUE(LoadPackTree(ContentFolder(), &tree_, &error_)) << error_;
  }

  void PackInto(const std::string& folder, const PackNode& tree) {
    PackOptions options;  // the build's defaults: version 5, compressed, the game's key
    options.key = "SUIEI";
    std::vector<uint8_t> bytes = BuildArchive(tree, options, &error_);
    ASSERT_FALSE(bytes.empty()) << error_;
    WriteBytes(folder + "/img.mgd", bytes);
  }

  void CopyContent(const std::string& name) {
    fs::create_directories(dir_ + "/" + name + "/img");
    fs::copy(ContentFolder(), dir_ + "/" + name + "/img", fs::copy_options::recursive);
  }

  // Runs the game on a content folder; the pictures and dumps it wrote.
  std::string Run(const std::string& name) {
    std::string out = dir_ + "/out_" + name;
    fs::create_directories(out + "/xdg");
    std::string command = std::string("XDG_DATA_HOME=") + out + "/xdg " LANTERNS_BINARY
                          " --headless --frames 100 --seed 1 --window-scale 1 --update-url '' --data " +
                          dir_ + "/" + name;
    for (int frame : {20, 60, 100}) {
      command += " --screenshot " + std::to_string(frame) + ":" + out + "/" + std::to_string(frame) + ".png";
      command += " --dump-state " + std::to_string(frame) + ":" + out + "/" + std::to_string(frame) + ".json";
    }
    command += " > " + out + "/log.txt 2>&1";
    int status = system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << Slurp(out + "/log.txt");
    // The demo content loads without a word, a dropped entry included: a
    // missing file is not named.
    EXPECT_EQ(Slurp(out + "/log.txt"), "") << name;
    std::string result;
    for (int frame : {20, 60, 100})
      for (const char* kind : {".png", ".json"}) {
        std::string bytes = Slurp(out + "/" + std::to_string(frame) + kind);
        EXPECT_FALSE(bytes.empty()) << name << " frame " << frame << kind;
        result += bytes;
      }
    return result;
  }

  PackNode tree_;
  std::string error_;
};

TEST_F(GameArchiveTest, PlaysTheSameOnTheArchiveAsOnThePlainFolder) {
  CopyContent("plain");
  fs::create_directories(dir_ + "/packed");
  PackInto(dir_ + "/packed", tree_);
  ASSERT_FALSE(fs::exists(dir_ + "/packed/img"));
  // Two runs at a time: each spends seconds loading every asset.
  auto packed = std::async(std::launch::async, [this] { return Run("packed"); });
  std::string plain = Run("plain");
  EXPECT_TRUE(plain == packed.get()) << "screenshots or dumps differ";

  // An entry missing from the archive: missing, though the plain file lies beside it.
  ASSERT_TRUE(Drop(&tree_, kDroppedEntry));
  CopyContent("both");
  PackInto(dir_ + "/both", tree_);
  CopyContent("plainDropped");
  fs::remove(dir_ + "/plainDropped/img/" + kDroppedEntry);
  auto both = std::async(std::launch::async, [this] { return Run("both"); });
  std::string dropped = Run("plainDropped");
  EXPECT_FALSE(dropped == plain) << "the dropped entry must show";
  EXPECT_TRUE(dropped == both.get()) << "the archive's missing entry was read from the plain file";
}

}  // namespace
