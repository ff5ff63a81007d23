// The lanterns binary as a headless runner: a scripted run ends with code 0
// and leaves its screenshot and dump; bad command lines end with code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lanterns_bin_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the binary with its output kept in dir_/out.txt; the exit code.
  int Run(const std::string& args) {
    std::string cmd = "cd '" + dir_ + "' && XDG_DATA_HOME='" + dir_ + "' SDL_VIDEODRIVER=dummy '" +
                      LANTERNS_BINARY + "' " + args + " > out.txt 2>&1";
    int status = system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir_ + "/out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(Binary, ScriptedHeadlessRunWritesItsOutputs) {
  std::ofstream(dir_ + "/input.txt") << "1-20 key Z\n5 pad 1 0x10\n";
  EXPECT_EQ(Run("--headless --frames 20 --seed 3 --input input.txt "
                "--screenshot 10:shot.png --dump-state 20:state.json"),
            0)
      << Output();
  EXPECT_GT(fs::file_size(dir_ + "/shot.png"), 100u);
  std::ifstream dump(dir_ + "/state.json");
  std::stringstream s;
  s << dump.rdbuf();
  EXPECT_NE(s.str().find("\"frame\": 20"), std::string::npos) << s.str();
}

TEST_F(Binary, HeadlessRunsAreRepeatable) {
  ASSERT_EQ(Run("--headless --frames 30 --seed 9 --screenshot 30:a.png"), 0) << Output();
  ASSERT_EQ(Run("--headless --frames 30 --seed 9 --screenshot 30:b.png"), 0) << Output();
  std::ifstream a(dir_ + "/a.png", std::ios::binary), b(dir_ + "/b.png", std::ios::binary);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  EXPECT_EQ(sa.str(), sb.str());
}

TEST_F(Binary, BadOptionsExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--no-such-option", "unknown option --no-such-option"},
      {"--headless --input missing.txt", "missing.txt"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --data /no/such/folder", "/no/such/folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(Output().find(c.message), std::string::npos) << Output();
  }
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Output().find("--screenshot FRAME:FILE.png"), std::string::npos);
}

}  // namespace
