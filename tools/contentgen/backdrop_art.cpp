// The arena backdrop pictures: labelled ornaments, bands and columns sized
// for where the arenas draw them, and the final arena's scene with its floor
// painted where the floor colliders stand.
#include <string>

#include "tools/contentgen/backdrops.h"
#include "tools/contentgen/block_layouts.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

// Night sky over the arena floor. The picture is drawn about its centre
// with the arena's camera fixed, so a picture row is a screen row offset by
// the picture's top.
Canvas SceneArt(const BackdropPicture& p) {
  const BlockLayout& arena = GetBlockLayout(kSceneBlock);
  const BackdropDraw& d = p.draws.front();
  int floorRow = ArenaFloorTop(arena) - arena.camera0Y - (d.y - p.height / 2);
  Canvas c(p.width, p.height);
  c.Gradient(Rgba{20, 20, 60, 255}, Rgba{90, 60, 120, 255});
  for (int k = 0; k < 5; ++k) c.FillEllipse(k * 300 - 100, floorRow - 160 - (k % 2) * 60, 420, 400, Rgba{50, 40, 80, 255});
  c.FillRect(0, floorRow, p.width, p.height - floorRow, KindColour(Kind::Block));
  c.FillRect(0, floorRow, p.width, 16, Rgba{70, 170, 60, 255});
  c.DrawLabel(8, 8, Format("%02d-%02d", p.set, p.index), 6, Rgba{255, 255, 255, 255});
  return c;
}

}  // namespace

void WriteBackdrops(const std::string& root) {
  for (const BackdropPicture& p : BackdropPictures()) {
    bool scene = p.set == kSceneSet && p.index == kScenePicture;
    Canvas art = scene ? SceneArt(p)
                       : MakeLabelledPicture(p.width, p.height, Kind::Background, p.set * 8 + p.index, Format("%02d-%02d", p.set, p.index));
    WritePng(root + Format("/img/bgboss/%02d_%02d.png", p.set, p.index), art);
  }
}

}  // namespace content
