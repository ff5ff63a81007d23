// A damaged ButtonConfig.dat never takes the keyboard away: zeros past the
// pad bits, or one action's key at 0 in a whole record, count as unreadable
// and the default keys play; a short file keeps the defaults for what it
// lacks. On each, Z leaves the opening movie and the press-button screen, and
// the arrows move the title menu.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

std::string DefaultsWithoutKey(int action) {
  const int32_t pads[18] = {3, 0, 1, 2, 7, 6, 5, 11, 10, 4, 5, 6, 7, 4, 10, 11, 8, 9};
  const int32_t keys[18] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x30,
                            0x31, 0x2C, 0x2D, 0x2E, 0x2F, 0x34, 0x35, 0x36, 0x37};
  int32_t words[64] = {};
  for (int a = 0; a < 18; ++a) {
    words[a] = pads[a];
    words[32 + a] = a == action ? 0 : keys[a];
  }
  return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

TEST(DamagedButtonConfig, TheKeyboardLeavesTheMovieAndMovesTheTitleMenu) {
  struct Case {
    std::string what;
    std::string bytes;
  };
  std::vector<Case> cases;
  for (size_t size : {4, 128, 129, 132, 140, 172, 196, 199, 200, 256}) {
    cases.push_back({std::to_string(size) + " zero bytes", std::string(size, '\0')});
  }
  cases.push_back({"a whole record, no key for decide", DefaultsWithoutKey(10)});
  cases.push_back({"a whole record, no key for down", DefaultsWithoutKey(1)});
  const int down = kSkipMovie + 10;
  const int up = down + 6;
  const std::string input = std::to_string(kSkipMovie) + " key Z\n" + std::to_string(kSkipMovie + 5) + " key Z\n" +
                            std::to_string(down) + " key DOWN\n" + std::to_string(up) + " key UP\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    const fs::path config = run.SaveFolder() / "ButtonConfig.dat";
    std::ofstream(config, std::ios::binary) << c.bytes;
    run.Start(up + 6, input, {down + 4, up + 4});
    std::string moved = run.Json(down + 4);
    EXPECT_EQ(Field(moved, "title.state"), 3) << "on the title menu";
    EXPECT_EQ(Field(moved, "titleMenu.cursor"), 1) << moved;
    EXPECT_EQ(Field(run.Json(up + 4), "titleMenu.cursor"), 0) << run.Json(up + 4);
    // Nothing is written over the file at the boot, damaged or short.
    EXPECT_EQ(core_test::ReadBytes(config), c.bytes);
  }
}

}  // namespace
