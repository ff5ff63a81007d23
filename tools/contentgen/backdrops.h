// The arena backdrop pictures img/bgboss/SS_NN.png: their sizes and where the
// arena's backdrop drawing puts each of them once it has come to rest. The
// generator sizes the pictures from this; the checker measures what they
// cover there.
#pragma once

#include <vector>

namespace content {

enum class BackdropPlace {
  TopLeft,    // top-left corner at (x, y)
  Mirrored,   // mirrored, top-left corner at (x, y)
  Centred,    // scaled and turned about its centre at (x, y)
  Stretched,  // stretched to the corners (x, y)-(x2, y2); reversed corners mirror
};

struct BackdropDraw {
  BackdropPlace place;
  int x, y;
  double scale, angle;
  int x2, y2;
};

struct BackdropPicture {
  int set, index;
  int width, height;
  std::vector<BackdropDraw> draws;  // empty: loaded with its set, never drawn
};

const std::vector<BackdropPicture>& BackdropPictures();

// The second final boss's picture lies behind the fighters and the block
// pieces are skipped meanwhile: it is the final arena's whole scene.
constexpr int kSceneSet = 5, kScenePicture = 1;
constexpr int kSceneBlock = 21;

// Every other picture leaves the band where the fighters stand mostly clear.
constexpr int kFightLeft = 128, kFightTop = 200, kFightRight = 1152, kFightBottom = 600;
constexpr int kFightCoverPercent = 10;

}  // namespace content
