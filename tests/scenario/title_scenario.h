// Headless runs on the demo content that go from the title into play: a
// temporary save folder, a scripted input and the dumps of chosen frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/core_fixture.h"

namespace title_scenario {

namespace fs = std::filesystem;

const std::string kContent = std::string(LANTERNS_BUILD_DIR) + "/content";

// The title's opening movie starts at frame 86 of a run on the demo
// content; a button that goes down in frame n acts in the scene of n + 1.
constexpr int kSkipMovie = 90;

inline long Field(const std::string& json, const std::string& path) {
  // path: "stage.block" style, matched on the last name after its parent.
  std::string pattern;
  size_t dot = path.find('.');
  if (dot == std::string::npos) {
    pattern = "\"" + path + "\":(-?[0-9]+)";
  } else {
    pattern = "\"" + path.substr(0, dot) + "\":\\{[^}]*?\"" + path.substr(dot + 1) + "\":(-?[0-9]+)";
  }
  std::smatch m;
  if (!std::regex_search(json, m, std::regex(pattern))) return -999;
  return std::stol(m[1]);
}

// A list of numbers of the dump by its name ("eventFlags", "slotHeader" ..).
inline std::vector<long> Words(const std::string& json, const std::string& name) {
  std::smatch m;
  std::vector<long> words;
  if (!std::regex_search(json, m, std::regex("\"" + name + "\":\\[([-0-9,]*)\\]"))) return words;
  std::string list = m[1];
  for (size_t at = 0; at < list.size();) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    words.push_back(std::stol(list.substr(at, comma - at)));
    at = comma + 1;
  }
  return words;
}

inline std::vector<long> SlotHeader(const std::string& json) { return Words(json, "slotHeader"); }

// The words of a used slot on Normal saved in `block`, entered from `side`
// (0 left, 1 right), with life 80 of 120, 3 react units, one trace bar,
// attack 14 and no Syega level; a test sets what else it needs.
inline std::vector<int32_t> SavedSlotWords(int32_t block, int32_t side) {
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;    // in use
  words[1] = 1;    // Normal
  words[2] = 80;   // life
  words[3] = 120;  // maximum life
  words[6] = 3;    // react units
  words[8] = 1;    // trace bars
  words[11] = 14;  // attack
  words[21] = block;
  words[22] = side;
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;  // no Syega level
  return words;
}

// A fighting slot: defence and speed of a new game, and the combo chain
// {1, 2, 1, 2} at level 1.
inline void AddFightingStats(std::vector<int32_t>& words) {
  words[12] = 16;  // defence
  words[13] = 15;  // speed
  const int32_t chain[4] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    words[32 + 256 * 9 + i] = chain[i];  // combo chain
    words[32 + 256 * 11 + i] = 1;        // combo levels
  }
}

inline void WriteSlotFile(const fs::path& folder, const std::vector<int32_t>& words) {
  std::ofstream(folder / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

// Presses that skip the movie and continue the first slot (press-button
// screen, title menu, start menu opening on continue, slot 0); the stage
// runs from frame kContinuePlay.
constexpr int kContinuePlay = kSkipMovie + 22;
inline std::string ContinueFirstSlotInput() {
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  return input;
}

// A run works in a folder of its own holding links to the build's content,
// so that what the game leaves in its working folder (SaveData.lnk) never
// lands in the shared content folder.
class TitleRun {
 public:
  TitleRun() {
    fs::create_directories(SaveFolder());
    fs::create_directories(WorkFolder());
    for (const char* entry : {"img", "img.mgd"}) {
      fs::create_symlink(fs::path(kContent) / entry, WorkFolder() / entry);
    }
  }
  fs::path Home() const { return data_.path(); }  // XDG_DATA_HOME
  fs::path SaveFolder() const { return Home() / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }
  fs::path WorkFolder() const { return data_.path() / "work"; }
  fs::path Out(const std::string& name) const { return data_.path() / name; }

  // Runs `frames` passes with the given input lines; dumps the listed frames.
  void Start(int frames, const std::string& input, const std::vector<int>& dumps,
             const std::vector<int>& shots = {}) {
    data_.Write("input.txt", input);
    std::string command = "XDG_DATA_HOME='" + data_.path().string() + "' '" LANTERNS_BINARY
                          "' --headless --window-scale 1 --frames " + std::to_string(frames) + " --data '" +
                          WorkFolder().string() + "' --input '" + Out("input.txt").string() + "'";
    for (int f : dumps) command += " --dump-state " + std::to_string(f) + ":'" + Dump(f).string() + "'";
    for (int f : shots) command += " --screenshot " + std::to_string(f) + ":'" + Shot(f).string() + "'";
    ASSERT_TRUE(fs::exists(kContent + "/img/Ring/ring.csv")) << "the build makes the demo content";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  fs::path Dump(int f) const { return Out("dump" + std::to_string(f) + ".json"); }
  fs::path Shot(int f) const { return Out("shot" + std::to_string(f) + ".png"); }
  std::string Json(int f) const { return core_test::ReadBytes(Dump(f)); }

 private:
  core_test::TempDir data_;
};

}  // namespace title_scenario
