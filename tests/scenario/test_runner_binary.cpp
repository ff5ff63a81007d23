// The lanterns binary as a headless runner: a scripted run ends with code 0
// and leaves its screenshot and dump in the start folder; bad command lines,
// a folder without content, a window without a display, outputs never taken
// or not written whole and help that cannot be written end with code 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/json_check.h"
#include "platform/file_size_limit.h"
#include "platform/other_user.h"
#include "scenario/wait_limits.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// A run's limit under `timeout` (a run here takes about a second; only a
// hang reaches it), and all the runs of one test together, which end before
// the test runner's 600 s for the test.
constexpr int kRunSeconds = 300;
constexpr auto kRunsInAll = 540s;

class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lanterns_bin_XXXXXX";
    dir_ = mkdtemp(pattern);
    // A content folder of links to the build's, so that what the game leaves
    // in its working folder (SaveData.lnk) stays out of the build's.
    content_ = dir_ + "/content";
    fs::create_directory(content_);
    for (const char* entry : {"img", "img.mgd"}) {
      fs::create_symlink(fs::path(LANTERNS_BUILD_DIR) / "content" / entry, fs::path(content_) / entry);
    }
  }
  void TearDown() override {
    for (const std::string& folder : folders_) {
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(folder);
    }
    fs::remove_all(dir_);
  }
  // Runs the binary with its output kept in dir_/out.txt, as a program
  // started from a shell (as the other user, when asked); the exit code, 124
  // when it was still running after `seconds`.
  int Run(const std::string& args, const std::string& videoDriver = "dummy", int seconds = kRunSeconds,
          bool otherUser = false) {
    return Shell(Command(args, videoDriver, seconds) + " > out.txt 2>&1", otherUser);
  }
  // A shell command started in dir_; as the other user, all that is in dir_
  // is that user's first, what root's runs made there included.
  int Shell(const std::string& command, bool otherUser = false) {
    fs::remove(dir_ + "/out.txt");
    if (otherUser) GiveAllToOtherUser();
    return TellTimeout(other_user::Shell("cd '" + dir_ + "' && " + command, otherUser));
  }
  // A run's exit code, where 124 (timeout's) fails the test as the hang it
  // is, with how long the run was given.
  int TellTimeout(int code) {
    if (code == 124) ADD_FAILURE() << "124: the game was still running after " << limit_ << " s, when timeout ended it";
    return code;
  }
  void GiveAllToOtherUser() {
    other_user::Give(dir_);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_)) other_user::Give(entry.path());
  }
  // Lets the other user run the binary on the content in dir_: where the
  // build's folders are closed to it (a clone in a private home), the binary
  // and the archive are copied where it can read them. Whether it can.
  bool LetTheOtherUserRun() {
    GiveAllToOtherUser();
    auto reaches = [&] {
      return other_user::RunInChild(true, [&] {
               return access(binary_.c_str(), X_OK) == 0 && access((content_ + "/img.mgd").c_str(), R_OK) == 0 ? 0 : 1;
             }) == 0;
    };
    if (reaches()) return true;
    std::string program = Folder("program");
    std::error_code failed;
    fs::copy_file(LANTERNS_BINARY, program + "/lanterns", failed);
    fs::permissions(program + "/lanterns", fs::perms(0755), failed);
    binary_ = program + "/lanterns";
    for (const char* entry : {"img", "img.mgd"}) fs::remove(fs::path(content_) / entry, failed);
    fs::copy_file(fs::path(LANTERNS_BUILD_DIR) / "content" / "img.mgd", content_ + "/img.mgd", failed);
    fs::permissions(content_ + "/img.mgd", fs::perms(0644), failed);
    return reaches();
  }
  // A folder of root's (or of the user's) beside dir_, open to all for
  // reading, removed at the end.
  std::string Folder(const std::string& what) {
    std::string pattern = "/tmp/lanterns_" + what + "_XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    folders_.push_back(pattern);
    fs::permissions(pattern, fs::perms(0755));
    return pattern;
  }
  // Runs the binary with its standard error kept in dir_/out.txt and its
  // standard output sent where `redirect` (a shell redirection) says, or,
  // when that is empty, into a pipe read here into *piped.
  int RunWithStandardOutput(const std::string& args, const std::string& redirect, std::string* piped) {
    FILE* pipe = popen((Command(args, "dummy", kRunSeconds) + " 2> out.txt " + redirect).c_str(), "r");
    if (!pipe) return -1;
    piped->clear();
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) piped->append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? TellTimeout(WEXITSTATUS(status)) : -1;
  }
  std::string Command(const std::string& args, const std::string& videoDriver, int seconds) {
    return "cd '" + dir_ + "' && " + Program(args, videoDriver, seconds);
  }
  // The run alone, started wherever the shell stands, for up to `seconds`
  // (less where the test has less left of kRunsInAll).
  std::string Program(const std::string& args, const std::string& videoDriver = "dummy", int seconds = kRunSeconds) {
    limit_ = std::chrono::duration_cast<std::chrono::seconds>(
                 wait_limits::Limit(std::chrono::seconds(seconds), kRunsInAll))
                 .count();
    return "XDG_DATA_HOME='" + dir_ + "' SDL_VIDEODRIVER=" + videoDriver + " timeout " + std::to_string(limit_) +
           (environment_.empty() ? "" : " env " + environment_) + " '" + binary_ + "' " + args;
  }
  std::string Output() {
    std::ifstream in(dir_ + "/out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
  std::string content_;
  std::string binary_ = LANTERNS_BINARY;
  std::string environment_;  // the game's alone, as `env` takes it
  std::vector<std::string> folders_;  // made by Folder
  long long limit_ = 0;               // the last run's, in seconds
};

TEST_F(Binary, ScriptedHeadlessRunWritesItsOutputsIntoTheStartFolder) {
  std::ofstream(dir_ + "/input.txt") << "1-20 key Z\n5 pad 1 0x10\n";
  EXPECT_EQ(Run("--headless --frames 20 --seed 3 --input input.txt --data '" + content_ +
                "' --screenshot 10:shot.png --dump-state 20:state.json"),
            0)
      << Output();
  EXPECT_GT(fs::file_size(dir_ + "/shot.png"), 100u);
  std::ifstream dump(dir_ + "/state.json");
  std::stringstream s;
  s << dump.rdbuf();
  EXPECT_NE(s.str().find("\"frame\": 20"), std::string::npos) << s.str();
  EXPECT_EQ(json_check::Check(s.str()), "") << s.str();
  EXPECT_FALSE(fs::exists(content_ + "/shot.png") || fs::exists(content_ + "/state.json"));
}

TEST_F(Binary, OutputsOfFramesTheRunNeverReachedEndItWithTwo) {
  EXPECT_EQ(Run("--headless --frames 5 --data '" + content_ +
                "' --dump-state 5:taken.json --dump-state 9:late.json --screenshot 6:late.png"),
            2);
  std::string out = Output();
  EXPECT_NE(out.find("frame 9: state dump " + dir_ + "/late.json not written"), std::string::npos) << out;
  EXPECT_NE(out.find("frame 6: screenshot " + dir_ + "/late.png not written"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(dir_ + "/taken.json"));
}

// A screenshot or dump that cannot be written whole (here past a file size
// limit, as on a full disk) ends the run with 2 and leaves nothing a script
// could take for it, not even a temporary file.
TEST_F(Binary, OutputsThatDoNotFitLeaveNoFile) {
  int code;
  {
    FileSizeLimit full(1024);  // room for the game's own small files
    code = Run("--headless --frames 40 --data '" + content_ + "' --screenshot 40:shot.png --dump-state 40:d.json");
  }
  EXPECT_EQ(code, 2);
  std::string out = Output();
  EXPECT_NE(out.find("lanterns: cannot write the screenshot " + dir_ + "/shot.png: File too large\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("lanterns: cannot write the state dump " + dir_ + "/d.json: File too large\n"), std::string::npos)
      << out;
  EXPECT_FALSE(fs::exists(dir_ + "/shot.png"));
  EXPECT_FALSE(fs::exists(dir_ + "/d.json"));
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

// An output goes where a plain write would put it, whole: a FIFO is written
// into as it stands; a link leads to its target, a dangling one to the file
// it names, the link kept; a long name and a file's permission bits are
// kept; a file in a folder the user may not write is written into in place,
// as a plain write writes it. What cannot be written is refused at the
// start, before the run, with the system's reason: a file the user may not
// write, a folder at the name or a name ending in '/', a name too long. A
// device that fails the write ends the run with its reason.
TEST_F(Binary, OutputsGoWhereAPlainWriteWouldPutThem) {
  ASSERT_EQ(mkfifo((dir_ + "/pipe.json").c_str(), 0600), 0);
  // Both ends held here: the game's open does not wait, and the dump stays
  // in the pipe for the read below.
  int pipe = open((dir_ + "/pipe.json").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(pipe, 0);
  const std::string longName = std::string(240, 'n') + ".json";  // 245 bytes
  const std::string tooLong = std::string(251, 'n') + ".json";   // 256 bytes
  for (const char* name : {"target.json", "mode.json", "ro.json"}) std::ofstream(dir_ + "/" + name) << "old";
  fs::create_symlink("target.json", dir_ + "/link.json");
  fs::create_symlink("made.json", dir_ + "/dangling.json");
  fs::create_directory(dir_ + "/folder.json");
  int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s/socket.json", dir_.c_str());
  ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  chmod((dir_ + "/mode.json").c_str(), 0600);
  chmod((dir_ + "/ro.json").c_str(), 0444);
  const bool otherUserRuns = LetTheOtherUserRun();
  // Root's (or closed to its owner): a folder the other user may not write,
  // holding a file it may.
  const std::string locked = Folder("locked");
  std::ofstream(locked + "/target.json") << "old";
  chmod((locked + "/target.json").c_str(), 0666);
  chmod(locked.c_str(), 0555);
  fs::create_symlink(locked + "/target.json", dir_ + "/into.json");
  struct Case {
    std::string name;
    bool otherUser;
    int code;
    std::string says;   // in the run's output
    std::string holds;  // the file holding the dump afterwards, "" none
  } cases[] = {
      {"pipe.json", false, 0, "", "pipe.json"},
      {"link.json", false, 0, "", dir_ + "/target.json"},
      {"dangling.json", false, 0, "", dir_ + "/made.json"},
      {longName, false, 0, "", dir_ + "/" + longName},
      {"mode.json", false, 0, "", dir_ + "/mode.json"},
      {"into.json", true, 0, "", locked + "/target.json"},
      {"ro.json", true, 2, "cannot write " + dir_ + "/ro.json: Permission denied\n", ""},
      {"folder.json", false, 2, "cannot write " + dir_ + "/folder.json: Is a directory\n", ""},
      {"new/", false, 2, "cannot write " + dir_ + "/new/: Is a directory\n", ""},
      {tooLong, false, 2, "cannot write " + dir_ + "/" + tooLong + ": File name too long\n", ""},
      {"socket.json", false, 2, "cannot write " + dir_ + "/socket.json: No such device or address\n", ""},
      {"/dev/full", false, 2, "cannot write the state dump /dev/full: No space left on device\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUser && !otherUserRuns) continue;
    // A refusal at the start comes before the run, however long.
    const std::string frames = c.code == 2 && c.name != "/dev/full" ? "1000000" : "5";
    EXPECT_EQ(Run("--headless --frames " + frames + " --data '" + content_ + "' --dump-state 5:" + c.name, "dummy",
                  kRunSeconds, c.otherUser),
              c.code);
    std::string out = Output();
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    if (c.holds.empty()) continue;
    std::string dump;
    if (c.holds == "pipe.json") {
      char buffer[4096];
      for (ssize_t n; (n = read(pipe, buffer, sizeof buffer)) > 0;) dump.append(buffer, size_t(n));
    } else {
      std::ifstream in(c.holds, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      dump = bytes.str();
    }
    EXPECT_NE(dump.find("\"frame\": 5"), std::string::npos) << dump;
    EXPECT_EQ(json_check::Check(dump), "") << dump;
  }
  close(pipe);
  close(socket);
  EXPECT_TRUE(fs::is_fifo(dir_ + "/pipe.json"));
  EXPECT_TRUE(fs::is_directory(dir_ + "/folder.json"));
  for (const char* link : {"link.json", "dangling.json", "into.json"}) EXPECT_TRUE(fs::is_symlink(dir_ + "/" + link));
  EXPECT_EQ(fs::status(dir_ + "/mode.json").permissions(), fs::perms(0600));
  if (otherUserRuns) {
    EXPECT_EQ(Read("ro.json"), "old");
    EXPECT_EQ(fs::status(locked + "/target.json").permissions(), fs::perms(0666));
  }
  for (const std::string& folder : {dir_, locked}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
  }
  if (!otherUserRuns) GTEST_SKIP() << "the user nobody cannot run the binary: its cases were not run";
}

// Relative names are taken from the folder the game starts in, as the
// kernel takes them, however that folder stands: deleted since (where no
// new name can be made), deeper than a path may be written, or inside a
// folder the user may not search. With every name absolute, nothing about
// the start folder stops the game.
TEST_F(Binary, NamesAreTakenFromTheStartFolderHoweverItStands) {
  const std::string out = " > '" + dir_ + "/out.txt' 2>&1";
  const std::string data = "--headless --frames 5 --data '" + content_ + "'";
  EXPECT_EQ(Shell("mkdir gone && cd gone && rmdir ../gone && " + Program(data + " --dump-state 5:" + dir_ +
                                                                          "/absolute.json") + out),
            0)
      << Output();
  EXPECT_NE(Read("absolute.json").find("\"frame\": 5"), std::string::npos) << Output();
  EXPECT_EQ(Shell("mkdir gone && cd gone && rmdir ../gone && " +
                  Program("--headless --frames 1000000 --data '" + content_ + "' --dump-state 5:relative.json") + out),
            2);
  EXPECT_NE(Output().find("cannot write relative.json: No such file or directory\n"), std::string::npos) << Output();

  // A run started in the folder held open as `start` (as the other user,
  // when asked): its exit code.
  auto runFrom = [&](int start, bool otherUser, const std::string& args) {
    const std::string run = Program(data + args) + out;
    return TellTimeout(other_user::RunInChild(otherUser, [&] {
      if (fchdir(start) != 0) return 126;
      execl("/bin/sh", "sh", "-c", run.c_str(), static_cast<char*>(nullptr));
      return 127;
    }));
  };

  // 22 folders of 200 bytes: more than a path may hold.
  int deep = open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const std::string part(200, 'd');
  for (int i = 0; i < 22 && deep >= 0; ++i) {
    mkdirat(deep, part.c_str(), 0755);
    int next = openat(deep, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(deep);
    deep = next;
  }
  ASSERT_GE(deep, 0);
  EXPECT_EQ(runFrom(deep, false, " --dump-state 5:" + dir_ + "/absolute.json"), 0) << Output();
  EXPECT_EQ(runFrom(deep, false, " --dump-state 5:relative.json"), 0) << Output();
  struct stat info {};
  EXPECT_EQ(fstatat(deep, "relative.json", &info, 0), 0);
  EXPECT_GT(info.st_size, 100);
  close(deep);
  EXPECT_EQ(std::system(("rm -rf '" + dir_ + "/" + part + "'").c_str()), 0);

  // Another user started in a folder open to all, inside one of root's that
  // it may not search.
  if (!LetTheOtherUserRun()) GTEST_SKIP() << "the user nobody cannot run the binary: its case was not run";
  const std::string closed = Folder("closed"), open = closed + "/open";
  fs::create_directory(open);
  chmod(open.c_str(), 0777);
  chmod(closed.c_str(), 0700);
  int start = ::open(open.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(start, 0);
  EXPECT_EQ(runFrom(start, true, " --dump-state 5:relative.json"), 0) << Output();
  close(start);
  ASSERT_EQ(stat((open + "/relative.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, other_user::kNobody);
  EXPECT_GT(info.st_size, 100);
}

// Where the start folder cannot be held (no descriptor left at the start),
// a relative name is refused at the start with the reason: the game moves
// to its content folder, and a relative name must never land there. A run
// whose names are all absolute still plays.
TEST_F(Binary, ARelativeNameIsRefusedWhereTheStartFolderCannotBeHeld) {
  // The archive itself, which a relative img.mgd written in the content
  // folder would replace.
  const std::string archive = content_ + "/img.mgd", built = std::string(LANTERNS_BUILD_DIR) + "/content/img.mgd";
  fs::remove(archive);
  fs::copy_file(built, archive);
  // The sanitizers' runtime, where built in, need not come first.
  environment_ = "LD_PRELOAD='" LANTERNS_FAIL_START_FOLDER "' ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                 "verify_asan_link_order=0";
  const std::string data = "--headless --frames 5 --data '" + content_ + "' ";
  for (const std::string option : {"--screenshot", "--dump-state"}) {
    for (const std::string name : {"relative.out", "img.mgd"}) {
      SCOPED_TRACE(option + " " + name);
      EXPECT_EQ(Run(data + option + " 3:" + name), 2) << Output();
      EXPECT_EQ(Output(), "lanterns: " + option + " '3:" + name + "': cannot write " + dir_ + "/" + name +
                              ": the folder the program started in could not be opened: Too many open files\n"
                              "(see lanterns --help)\n");
      EXPECT_FALSE(fs::exists(dir_ + "/" + name));
    }
  }
  std::ifstream original(built, std::ios::binary);
  std::stringstream bytes;
  bytes << original.rdbuf();
  EXPECT_TRUE(Read("content/img.mgd") == bytes.str()) << "the content's archive was changed";
  EXPECT_EQ(Run(data + "--dump-state 5:" + dir_ + "/absolute.json --screenshot 5:" + dir_ + "/absolute.png"), 0)
      << Output();
  EXPECT_NE(Read("absolute.json").find("\"frame\": 5"), std::string::npos);
  EXPECT_EQ(Read("absolute.png").substr(1, 3), "PNG");
}

// /dev/stdout, /dev/fd/N, /proc/self/fd/N and every other spelling the
// system resolves to them are the descriptors the game holds: a dump goes in
// at their offset, between what the shell writes before and after the run,
// whatever is behind them (a file, one opened to append, a pipe) and for any
// user. One not open for writing, or closed at the start, is refused at the
// start, however spelled.
TEST_F(Binary, DumpsIntoStandardOutputGoBetweenWhatIsAroundThem) {
  const bool otherUserRuns = LetTheOtherUserRun();
  struct Case {
    std::string name, redirect;  // of the shell's group around the run
    bool otherUser;
    int code;
    std::string before;  // in the log before the dump; the code's refusal
  } cases[] = {
      {"/dev/stdout", "> log", false, 0, "before\n"},
      {"/dev/fd/1", ">> log", false, 0, "earlier\nbefore\n"},
      {"/proc/self/fd/1", "| cat > log", false, 0, "before\n"},
      {"/proc/thread-self/fd/1", "> log", false, 0, "before\n"},
      {"/dev/fd/./1", ">> log", false, 0, "earlier\nbefore\n"},
      {"/dev/stdout", "> log", true, 0, "before\n"},
      {"/dev/stdout", "1< log 2> /dev/null", false, 2, "cannot write /dev/stdout: Bad file descriptor"},
      {"/dev/fd/5", "5< log > /dev/null", false, 2, "cannot write /dev/fd/5: Bad file descriptor"},
      // Closed at the start: /dev/null holds the number, and would swallow
      // it. Run as the other user: where the number went to the next file
      // the game opened (a font), a dump written into it would be a root's.
      {"/dev/stdout", ">&- 2> /dev/null", true, 2, "cannot write /dev/stdout: Bad file descriptor"},
      {"/proc/thread-self/fd/1", ">&- 2> /dev/null", true, 2,
       "cannot write /proc/thread-self/fd/1: Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.redirect + (c.otherUser ? ", another user" : ""));
    if (c.otherUser && !otherUserRuns) continue;
    std::ofstream(dir_ + "/log") << "earlier\n";
    fs::remove(dir_ + "/code.txt");
    std::string run =
        Command("--headless --frames 5 --data '" + content_ + "' --dump-state 5:" + c.name, "dummy", kRunSeconds);
    Shell("{ echo before; " + run + " 2> out.txt; echo $? > code.txt; echo after; } " + c.redirect, c.otherUser);
    TellTimeout(std::atoi(Read("code.txt").c_str()));
    EXPECT_EQ(Read("code.txt"), std::to_string(c.code) + "\n");
    std::string log = Read("log");
    if (c.code != 0) {
      EXPECT_NE(Output().find(c.before), std::string::npos) << Output();
      EXPECT_EQ(log, "earlier\n");
      continue;
    }
    const std::string after = "after\n";
    if (log.size() <= c.before.size() + after.size()) {
      ADD_FAILURE() << log;
      continue;
    }
    EXPECT_EQ(log.substr(0, c.before.size()), c.before) << log;
    EXPECT_EQ(log.substr(log.size() - after.size()), after) << log;
    std::string dump = log.substr(c.before.size(), log.size() - c.before.size() - after.size());
    EXPECT_EQ(dump.rfind("{\"frame\": 5,", 0), 0u) << log;
    EXPECT_EQ(json_check::Check(dump), "") << log;
  }
  if (!otherUserRuns) GTEST_SKIP() << "the user nobody cannot run the binary: its cases were not run";
}

// A dump into a standard output whose reader has gone (`| head -c 1` after
// its first byte) fails as an output that cannot be written does, with the
// system's reason and 2, where the write's signal ended the run with 141
// and said nothing.
TEST_F(Binary, ADumpIntoAPipeWhoseReaderHasGoneFailsAsAnOutput) {
  int unread[2];
  ASSERT_EQ(pipe2(unread, O_CLOEXEC), 0);
  close(unread[0]);
  const std::string run =
      Command("--headless --frames 5 --data '" + content_ + "' --dump-state 5:/dev/stdout", "dummy", kRunSeconds);
  int code = TellTimeout(other_user::RunInChild(false, [&] {
    dup2(unread[1], STDOUT_FILENO);
    execl("/bin/sh", "sh", "-c", (run + " 2> out.txt").c_str(), static_cast<char*>(nullptr));
    return 127;
  }));
  close(unread[1]);
  EXPECT_EQ(code, 2) << Output();
  EXPECT_NE(Output().find("lanterns: cannot write the state dump /dev/stdout: Broken pipe\n"), std::string::npos)
      << Output();
}

TEST_F(Binary, AFolderWithoutContentEndsTheProgramBeforeItStarts) {
  fs::create_directory(dir_ + "/empty");
  std::ofstream(dir_ + "/empty/img") << "a file, not the folder";
  for (const std::string& folder : {std::string(), std::string(" --data empty")}) {
    EXPECT_EQ(Run("--frames 100" + folder + " --dump-state 90:d.json"), 2) << folder;
    std::string where = folder.empty() ? dir_ : dir_ + "/empty";
    EXPECT_NE(Output().find("the content folder " + where + " holds neither img/ nor img.mgd"), std::string::npos)
        << Output();
    EXPECT_FALSE(fs::exists(dir_ + "/d.json"));
  }
}

// Without a display a window start would wait for an answer that cannot
// come, or play into a window nobody sees. The content check still comes
// first (above, under the dummy driver). The refusal comes at the start:
// half a second on an idle machine, where a start that went on would run
// until timeout ends it.
TEST_F(Binary, AWindowWithoutADisplayEndsTheProgramBeforeTheQuestion) {
  for (const char* driver : {"offscreen", "dummy", "no-such-driver"}) {
    for (const char* scale : {"", " --window-scale 1"}) {
      auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(Run("--data '" + content_ + "'" + scale, driver), 2) << driver << scale;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      EXPECT_LT(took.count(), 100.0) << driver << scale << ": the refusal took " << took.count() << " s";
      EXPECT_NE(Output().find("no display to open the window on: --headless runs without one"), std::string::npos)
          << Output();
    }
  }
  EXPECT_EQ(Run("--headless --frames 1 --data '" + content_ + "'", "offscreen"), 0) << Output();
}

// The build's demo content lies beside the binary: a refusal without --data
// names it, and so does --help.
TEST_F(Binary, TheDemoContentBuiltBesideTheProgramIsNamed) {
  const std::string built = fs::canonical(fs::path(LANTERNS_BUILD_DIR) / "content").string();
  EXPECT_EQ(Run("--headless --frames 1"), 2);
  EXPECT_NE(Output().find("holds neither img/ nor img.mgd (give the content folder with --data " + built),
            std::string::npos)
      << Output();
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Output().find("--data " + built), std::string::npos) << Output();
}

// Help that standard output does not take (a full device, a closed
// descriptor) is a failed run, told in one line on standard error as the
// system's own tools tell it; a file or a pipe takes the whole text.
TEST_F(Binary, HelpThatCannotBeWrittenEndsTheRunWithTwo) {
  const std::string built = fs::canonical(fs::path(LANTERNS_BUILD_DIR) / "content").string();
  struct Case {
    std::string redirect;  // of standard output; empty: a pipe
    int code;
    std::string errors;
  } cases[] = {
      {"> /dev/full", 2, "lanterns: write error: " + std::string(strerror(ENOSPC)) + "\n"},
      {">&-", 2, "lanterns: write error: " + std::string(strerror(EBADF)) + "\n"},
      {"> help.txt", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirect);
    fs::remove(dir_ + "/help.txt");
    std::string piped;
    EXPECT_EQ(RunWithStandardOutput("--help", c.redirect, &piped), c.code);
    EXPECT_EQ(Output(), c.errors);
    if (c.code != 0) continue;
    std::string text = piped;
    if (!c.redirect.empty()) {
      std::ifstream in(dir_ + "/help.txt");
      std::stringstream s;
      s << in.rdbuf();
      text = s.str();
    }
    EXPECT_EQ(text.rfind("Usage: lanterns [options]\n", 0), 0u) << text;
    const std::string last = "--data " + built + "\n";
    EXPECT_TRUE(text.size() > last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0)
        << text;
  }
}

// A FIFO in place of a content table is refused like an unreadable file:
// the game plays on without that table instead of waiting for a writer.
TEST_F(Binary, AFifoInTheContentDoesNotStopTheGame) {
  const fs::path built = fs::path(LANTERNS_BUILD_DIR) / "content" / "img";
  const fs::path img = dir_ + "/plain/img";
  fs::create_directories(img / "Ring");
  for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "Ring") fs::create_symlink(entry.path(), img / entry.path().filename());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(built / "Ring")) {
    if (entry.path().filename() != "ring.csv") fs::create_symlink(entry.path(), img / "Ring" / entry.path().filename());
  }
  ASSERT_EQ(mkfifo((img / "Ring" / "ring.csv").c_str(), 0600), 0);
  EXPECT_EQ(Run("--headless --frames 200 --data plain --dump-state 200:state.json"), 0) << Output();
  EXPECT_TRUE(fs::exists(dir_ + "/state.json"));
}

TEST_F(Binary, HeadlessRunsAreRepeatable) {
  const std::string run = "--headless --frames 30 --seed 9 --data '" + content_ + "'";
  ASSERT_EQ(Run(run + " --screenshot 30:a.png"), 0) << Output();
  ASSERT_EQ(Run(run + " --screenshot 30:b.png"), 0) << Output();
  std::ifstream a(dir_ + "/a.png", std::ios::binary), b(dir_ + "/b.png", std::ios::binary);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  EXPECT_EQ(sa.str(), sb.str());
}

// A folder, a FIFO, a device or an oversized file given as the script ends
// the run at once, named, instead of playing an empty script, waiting for a
// writer or filling the memory. The shorter timeout bounds a run that reads
// on.
TEST_F(Binary, AnInputThatIsNoScriptEndsTheRunAtOnce) {
  fs::create_directory(dir_ + "/folder");
  ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  std::ofstream(dir_ + "/large.txt").close();
  fs::resize_file(dir_ + "/large.txt", (16u << 20) + 1);  // sparse
  struct Case {
    std::string input, message;
  } cases[] = {
      {dir_ + "/folder", " is not a regular file"},
      {dir_ + "/fifo", " is not a regular file"},
      {"/dev/zero", " is not a regular file"},
      {dir_ + "/large.txt", " is larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("--headless --frames 1 --data '" + content_ + "' --input " + c.input, "dummy", 100), 2) << c.input;
    EXPECT_NE(Output().find("the input file " + c.input + c.message), std::string::npos) << Output();
  }
}

// Counts are decimal: 010 is ten passes, 0x10 is refused.
TEST_F(Binary, CountsAreDecimal) {
  EXPECT_EQ(Run("--headless --frames 010 --data '" + content_ + "' --dump-state 10:ten.json"), 0) << Output();
  EXPECT_TRUE(fs::exists(dir_ + "/ten.json"));
  EXPECT_EQ(Run("--headless --frames 0x10 --data '" + content_ + "'"), 2);
  EXPECT_NE(Output().find("--frames needs a decimal count from 0"), std::string::npos) << Output();
}

TEST_F(Binary, BadOptionsExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--no-such-option", "unknown option '--no-such-option'"},
      {"--headless --input missing.txt", "missing.txt"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --data /no/such/folder", "/no/such/folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(Output().find(c.message), std::string::npos) << Output();
  }
  EXPECT_EQ(Run("--help"), 0);
  for (const char* part : {"--screenshot FRAME:FILE.png", "$XDG_DATA_HOME/MOSSGATE_LABS/ORVEL/SaveData",
                           "~/.local/share", "working folder", "a digit 0..9 alone is that digit key's name"}) {
    EXPECT_NE(Output().find(part), std::string::npos) << part;
  }
}

}  // namespace
