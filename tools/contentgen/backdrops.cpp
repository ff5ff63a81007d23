#include "tools/contentgen/backdrops.h"

namespace content {

namespace {

BackdropDraw At(int x, int y) { return {BackdropPlace::TopLeft, x, y, 1.0, 0.0, 0, 0}; }
BackdropDraw Mirror(int x, int y) { return {BackdropPlace::Mirrored, x, y, 1.0, 0.0, 0, 0}; }
BackdropDraw Turned(int x, int y, double scale, double angle) { return {BackdropPlace::Centred, x, y, scale, angle, 0, 0}; }
BackdropDraw Stretch(int x1, int y1, int x2, int y2) { return {BackdropPlace::Stretched, x1, y1, 1.0, 0.0, x2, y2}; }

// Block 11's row: eleven large copies at x 128k and eleven small ones
// between them, at the lowest point of their bobbing.
std::vector<BackdropDraw> OrnamentRow() {
  std::vector<BackdropDraw> row;
  for (int k = 0; k <= 10; ++k) {
    row.push_back(Turned(128 * k, 80, 1.0, 0.0));
    row.push_back(Turned(64 + 128 * k, 80, 0.4, 0.0));
  }
  return row;
}

}  // namespace

const std::vector<BackdropPicture>& BackdropPictures() {
  // Sizes follow the parts and positions drawn: a part's height, the gap a
  // mirrored twin leaves, the distance a picture drops in from out of view.
  static const std::vector<BackdropPicture> list = {
      // Set 0, block 5: four layers opening out from the centre.
      {0, 0, 1140, 100, {At(70, 0)}},
      {0, 1, 96, 540, {At(0, 0), Mirror(1184, 0)}},
      {0, 2, 507, 72, {At(240, 0), Mirror(533, 0)}},
      {0, 3, 378, 123, {At(0, 0), Mirror(902, 0)}},
      // Set 1, block 6 (block 8 draws nothing of it): glowing columns, a
      // band growing in from the edges, two kinds of ornament.
      {1, 0, 68, 529, {Stretch(0, 0, 68, 529), Stretch(1280, 0, 1212, 529)}},
      {1, 1, 1280, 200, {At(0, 0)}},
      {1, 2, 96, 96, {Turned(674, 73, 1.0, -0.4), Turned(410, 40, 1.0, 0.0), Turned(914, 40, 1.0, 0.4),
                      Turned(148, 81, 1.0, 0.3), Turned(1166, 55, 1.0, 0.6)}},
      {1, 3, 80, 80, {Turned(273, 56, 1.0, 0.3), Turned(548, 55, 1.0, 0.0), Turned(794, 65, 1.0, 1.0), Turned(1037, 28, 1.0, 1.5)}},
      // Set 2, block 9: three rows at the edges, three copies across the top.
      {2, 0, 134, 200, {At(1220, 330), Mirror(-74, 330), At(1220, 130), Mirror(-74, 130), At(1220, -70), Mirror(-74, -70)}},
      {2, 1, 426, 160, {At(4, -60), At(427, -60), At(850, -60)}},
      // Set 3, block 11: ornaments bobbing along the top.
      {3, 0, 128, 100, OrnamentRow()},
      // Set 4, block 10: loaded, never drawn (the arena only spawns effects).
      {4, 0, 128, 128, {}},
      {4, 1, 128, 128, {}},
      // Set 5, block 21: the first final boss's emblem above the arena, and
      // the second's whole scene.
      {5, 0, 560, 400, {Turned(640, -50, 1.0, 0.0)}},
      {5, 1, 1280, 780, {Turned(640, 390, 1.0, 0.0)}},
  };
  return list;
}

}  // namespace content
