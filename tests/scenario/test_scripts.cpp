// The README's scripts, run for real with stand-ins for what would take
// minutes or change the machine (cmake, dpkg-query, apt-get, sudo, id) first
// in PATH: scripts/play installs and builds only what the game needs and
// starts it in the caller's folder; scripts/setup installs the game's
// packages alone or with the tests' ones, and tells a user without root or
// sudo what to do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core_fixture.h"

namespace fs = std::filesystem;

namespace {

// Packages only the tests, the benchmarks and the window tests need.
const char* const kTestPackages[] = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "xvfb", "xauth", "xdotool"};

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A clone of the scripts whose build folder holds the built game and
    // links to the built content, so the game's SaveData.lnk stays out of
    // the build's content folder.
    fs::create_directories(dir_ + "/clone/scripts");
    for (const char* script : {"play", "setup"}) {
      fs::copy_file(fs::path(LANTERNS_SOURCE_DIR) / "scripts" / script, dir_ + "/clone/scripts/" + script);
    }
    const std::string release = dir_ + "/clone/build/release";
    fs::create_directories(release + "/content");
    fs::create_symlink(LANTERNS_BINARY, release + "/lanterns");
    for (const char* entry : {"img", "img.mgd"}) {
      fs::create_symlink(fs::path(LANTERNS_BUILD_DIR) / "content" / entry, release + "/content/" + entry);
    }
    fs::create_directories(dir_ + "/bin");
    fs::create_directories(dir_ + "/work");
  }

  // A command of that name in dir_/bin: a shell script body.
  void Stub(const std::string& name, const std::string& body) {
    std::string path = dir_ + "/bin/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  // Links to real commands, for a PATH of dir_/bin alone.
  void Real(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::string found = Capture(std::string("command -v ") + name);
      ASSERT_FALSE(found.empty()) << name;
      fs::create_symlink(found, dir_ + "/bin/" + name);
    }
  }
  std::string Capture(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Runs cmd in dir_/work with output in dir_/out.txt; the exit code.
  int Run(const std::string& cmd) {
    int status = system(("cd '" + dir_ + "/work' && " + cmd + " > '" + dir_ + "/out.txt' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& path) { return core_test::ReadBytes(path); }
  core_test::TempDir temp_;
  const std::string dir_ = temp_.path().string();
};

TEST_F(Scripts, PlayBuildsOnlyTheGameAndStartsItInTheCallersFolder) {
  Stub("cmake", "echo \"$PWD: $*\" >> '" + dir_ + "/cmake.log'");
  // Every package asked about is installed.
  Stub("dpkg-query", "echo \"$3\" >> '" + dir_ + "/asked.log'; echo 'install ok installed'");
  std::ofstream(dir_ + "/work/keys.txt") << "1-5 key Z\n";
  EXPECT_EQ(Run("XDG_DATA_HOME='" + dir_ + "' PATH='" + dir_ + "/bin':\"$PATH\" ../clone/scripts/play --headless "
                "--frames 10 --input keys.txt --screenshot 10:shot.png"),
            0)
      << Read(dir_ + "/out.txt");
  EXPECT_TRUE(fs::exists(dir_ + "/work/shot.png") && fs::file_size(dir_ + "/work/shot.png") > 100) << "no picture";
  EXPECT_FALSE(fs::exists(dir_ + "/clone/shot.png"));
  const std::string clone = fs::canonical(dir_ + "/clone").string();
  // Configured without the tests and benchmarks, whose packages are not asked for.
  EXPECT_EQ(Read(dir_ + "/cmake.log"), clone + ": --preset release -DLANTERNS_TESTS=OFF -DLANTERNS_BENCH=OFF\n" +
                                           clone +
                                           ": --build --preset release --target lanterns content content_archive\n");
  const std::string asked = "\n" + Read(dir_ + "/asked.log") + "\n";
  EXPECT_NE(asked.find("\nlibsdl2-dev\n"), std::string::npos) << asked;
  for (const char* testOnly : kTestPackages) {
    EXPECT_EQ(asked.find(std::string("\n") + testOnly + "\n"), std::string::npos) << testOnly;
  }
}

TEST_F(Scripts, SetupInstallsAsRootOrThroughSudoAndElseSaysWhatToDo) {
  Real({"bash", "grep"});
  Stub("dpkg-query", "exit 1");  // nothing installed
  Stub("apt-get", "echo \"apt-get $1\" >> '" + dir_ + "/calls.log'");
  struct Case {
    const char* uid;
    bool hasSudo;
    int code;
    const char* calls;
  } cases[] = {
      {"0", false, 0, "apt-get update\napt-get install\n"},
      {"1000", true, 0, "sudo\napt-get update\nsudo\napt-get install\n"},
      {"1000", false, 2, ""},
  };
  for (const Case& c : cases) {
    Stub("id", std::string("echo ") + c.uid);
    fs::remove(dir_ + "/bin/sudo");
    if (c.hasSudo) Stub("sudo", "echo sudo >> '" + dir_ + "/calls.log'; exec \"$@\"");
    fs::remove(dir_ + "/calls.log");
    EXPECT_EQ(Run("PATH='" + dir_ + "/bin' bash ../clone/scripts/setup"), c.code) << c.uid << " " << c.hasSudo;
    EXPECT_EQ(Read(dir_ + "/calls.log"), c.calls) << c.uid << " " << c.hasSudo;
    if (c.code == 2) {
      EXPECT_NE(Read(dir_ + "/out.txt").find("run it as root, or install sudo"), std::string::npos)
          << Read(dir_ + "/out.txt");
    }
  }
}

TEST_F(Scripts, SetupInstallsTheGamesPackagesAloneOrWithTheTestsOnes) {
  Real({"bash", "grep"});
  Stub("dpkg-query", "exit 1");  // nothing installed
  Stub("id", "echo 0");
  Stub("apt-get", "[ \"$1\" = install ] && printf '%s\\n' \"$@\" >> '" + dir_ + "/installed.log'; exit 0");
  struct Case {
    const char* arg;
    int code;
    bool game;
    bool tests;
  } cases[] = {
      {"game", 0, true, false},
      {"", 0, true, true},
      {"tests", 2, false, false},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ + "/installed.log");
    EXPECT_EQ(Run("PATH='" + dir_ + "/bin' bash ../clone/scripts/setup " + c.arg), c.code) << c.arg;
    const std::string installed = "\n" + Read(dir_ + "/installed.log") + "\n";
    for (const char* game : {"g++", "libsdl2-dev", "libavcodec-dev", "fonts-ipafont-gothic", "libmp3lame-dev"}) {
      EXPECT_EQ(installed.find(std::string("\n") + game + "\n") != std::string::npos, c.game) << c.arg << " " << game;
    }
    for (const char* test : kTestPackages) {
      EXPECT_EQ(installed.find(std::string("\n") + test + "\n") != std::string::npos, c.tests) << c.arg << " " << test;
    }
  }
}

}  // namespace
