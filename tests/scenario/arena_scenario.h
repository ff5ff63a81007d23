// Boss fights played to their end on the demo content: a slot strong enough
// to win in a few hundred frames, the scripted walk into an arena with the
// talk skipped, a sweep of slashes across the arena, the dumps of a run read
// as a series, and the fighters' colours in a screenshot.
#pragma once

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "scenario/title_scenario.h"

namespace arena_scenario {

using namespace title_scenario;

// Save-slot word numbers used below (header words and entry e of block b at
// 32 + 256b + e).
constexpr int kTracePoints = 7, kSyega = 9, kSyegaGained = 23, kCleared = 24;
constexpr int SlotWord(int block, int entry) { return 32 + 256 * block + entry; }
constexpr int kReleaseHeal = SlotWord(3, 6), kEventFlag0 = SlotWord(5, 0), kDefeatCount0 = SlotWord(6, 0);
constexpr int kItemLevel0 = SlotWord(7, 0), kItemStock0 = SlotWord(8, 0);

// A slot saved at the right end of `block` that kills a boss in one or two
// blows and barely feels its attacks. It is hurt (so a heal has something to
// give), and holds the sword-release heal with trace points to spend: a
// release heals at its next whole second, and the end of that heal saves.
inline std::vector<int32_t> VictorSlotWords(int32_t block) {
  std::vector<int32_t> words = SavedSlotWords(block, 1);
  AddFightingStats(words);
  words[2] = 9000;   // life
  words[3] = 9999;   // maximum life
  words[11] = 999;   // attack
  words[12] = 200;   // defence
  words[kTracePoints] = 300;
  words[kReleaseHeal] = 1;
  return words;
}

// Presses of the continue, then a walk right out of the save block into the
// arena beside it and a held cancel through the talk; every arena's fight
// has begun by frame kFightFrom.
constexpr int kTalkFrame = 200, kFightFrom = 760;
inline std::string WalkIntoArenaInput() {
  std::string input = ContinueFirstSlotInput();
  input += std::to_string(kContinuePlay + 8) + "-" + std::to_string(kContinuePlay + 48) + " key RIGHT\n";
  input += std::to_string(kContinuePlay + 58) + "-700 key X\n";
  return input;
}

// From `from` until `to`: a first walk right of `first` frames, then `slashes`
// slashes 10 frames apart and a walk of `walk` frames, left and right in
// turn, so the blows sweep the arena wherever the boss stands.
inline std::string SweepInput(int from, int to, int first, int walk, int slashes) {
  std::string input = std::to_string(from) + "-" + std::to_string(from + first) + " key RIGHT\n";
  bool left = true;
  for (int f = from + first; f < to; f += 10 * slashes + 5 + walk + 2) {
    for (int z = 0; z < slashes; ++z) input += std::to_string(f + 3 + 10 * z) + " key Z\n";
    int w = f + 10 * slashes + 5;
    if (w >= to) break;
    input += std::to_string(w) + "-" + std::to_string(std::min(w + walk, to)) + (left ? " key LEFT\n" : " key RIGHT\n");
    left = !left;
  }
  return input;
}

inline std::vector<int> FramesEvery(int from, int to, int step) {
  std::vector<int> frames;
  for (int f = from; f <= to; f += step) frames.push_back(f);
  return frames;
}

// The world y of the live boss among the dumped foes; -999 when none.
inline long BossY(const std::string& json) {
  std::smatch m;
  std::regex pattern("\"category\":3,\"type\":[0-9]+,\"x\":[-0-9.e+]+,\"y\":(-?[0-9]+)");
  return std::regex_search(json, m, pattern) ? std::stol(m[1]) : -999;
}

inline std::vector<int32_t> ReadSlotFile(const fs::path& folder) {
  std::string bytes = core_test::ReadBytes(folder / "SaveData00.dat");
  std::vector<int32_t> words(bytes.size() / 4);
  if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// The demo sprites are ellipses in the colour of their kind: the heroine
// blue, bosses purple (each shaded a little by type and animation); arena
// backdrops, blocks and effects are neither.
inline bool HeroinePixel(uint32_t p) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return b > 180 && b - r > 120 && b - g > 60;
}
inline bool BossPixel(uint32_t p) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 100 && r - g > 40 && b - g > 100;
}

struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  // Pixels in the box [x0, x1) x [y0, y1), clipped to the picture, that pass.
  int Count(int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += test(pixels[size_t(y) * width + x]);
    }
    return n;
  }
};

inline Picture ReadPicture(const fs::path& png) {
  Picture p;
  if (VidDecodePng(png.c_str(), p.pixels, p.width, p.height) != 0) p.width = p.height = 0;
  return p;
}

}  // namespace arena_scenario
