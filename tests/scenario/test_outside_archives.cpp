// Archives outside the content folder, with the binary: a folder above it may
// be writable by other users, so copies of the demo's img.mgd put above the
// content folder (game.mgd) and beside it (content.mgd) are never opened,
// and the run plays its own img.mgd exactly as without them.
//
// Each copy shows a probe whoever runs the test, root included (where a copy
// without read permission would still be read): a sound copy would serve
// every asset of the content folder (the opening movie missing, the run
// ends with 1), a damaged one would be named on standard error as passed
// over.
#include <sys/wait.h>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;
using core_test::ReadBytes;
using core_test::TempDir;

constexpr int kFrames = 300;

struct Played {
  int code;
  std::string errors, screenshot, dump;
};

// The demo's img.mgd copied into dir/game/content, with the bytes given (if
// any) at dir/game.mgd and dir/game/content.mgd, played headless from the
// title into a new game.
Played Play(const std::string* outside) {
  TempDir dir;
  fs::path game = dir.path() / "game", content = game / "content";
  fs::create_directories(content);
  fs::copy_file(fs::path(kContent) / "img.mgd", content / "img.mgd");
  if (outside) {
    dir.Write("game.mgd", *outside);
    dir.Write("game/content.mgd", *outside);
  }
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  dir.Write("input.txt", input);
  fs::path shot = dir.path() / "shot.png", dump = dir.path() / "dump.json", errors = dir.path() / "err.txt";
  std::string frame = std::to_string(kFrames);
  std::string command = "XDG_DATA_HOME='" + dir.path().string() + "' '" LANTERNS_BINARY
                        "' --headless --window-scale 1 --frames " + frame + " --data '" + content.string() +
                        "' --input '" + (dir.path() / "input.txt").string() + "' --screenshot " + frame + ":'" +
                        shot.string() + "' --dump-state " + frame + ":'" + dump.string() + "' > /dev/null 2> '" +
                        errors.string() + "'";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errors), ReadBytes(shot), ReadBytes(dump)};
}

TEST(OutsideArchives, CopiesAboveAndBesideTheContentFolderAreNeverOpened) {
  Played alone = Play(nullptr);
  ASSERT_EQ(alone.code, 0) << alone.errors;
  ASSERT_EQ(alone.errors, "");
  ASSERT_FALSE(alone.screenshot.empty());
  ASSERT_FALSE(alone.dump.empty());

  std::string sound = ReadBytes(fs::path(kContent) / "img.mgd");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"sound copies", sound},
      {"damaged copies", sound.substr(0, 20000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played run = Play(&c.bytes);
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.screenshot == alone.screenshot) << "the picture differs from the run without them";
    EXPECT_TRUE(run.dump == alone.dump) << "the state differs from the run without them";
  }
}

}  // namespace
