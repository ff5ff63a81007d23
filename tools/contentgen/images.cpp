// Every picture the loader and the screens read: the numbered series of the
// catalogue, the sprite frames behind the animation tables, the region
// backgrounds and the block decoration frames.
#include <algorithm>
#include <string>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

// Pads to at least two digits: 7 gives "07", and 123 stays "123".
std::string Number(int n) { return Format("%02d", n); }

void WriteSeries(const std::string& root) {
  for (const ImageSeries& s : ImageSeriesList()) {
    for (int i = s.first; i < s.first + s.count; ++i) {
      // A series with no second count has a pattern that takes one index; otherwise the pattern
      // takes both i and j.
      if (s.count2 == 0) {
        WritePng(root + "/" + Format(s.pattern, i), MakeLabelledPicture(s.width, s.height, s.kind, i, Number(i)));
        continue;
      }
      // The colour seed mixes both indices, e.g. i = 2, j = 3 gives 17, with the label "02-03".
      for (int j = 0; j < s.count2; ++j)
        WritePng(root + "/" + Format(s.pattern, i, j),
                 MakeLabelledPicture(s.width, s.height, s.kind, i * 7 + j, Number(i) + "-" + Number(j)));
    }
  }
}

// A sprite frame: the body in the kind's colour, a limb that moves with the
// frame number so animations are visible, and "type-animation-frame".
Canvas SpriteFrame(int width, int height, Kind kind, int type, int anim, int frame, bool showAnim) {
  Canvas c(width, height);
  Rgba body = Shade(KindColour(kind), type * 3 + anim);
  c.FillEllipse(width / 8, height / 10, width * 3 / 4, height * 4 / 5, body);
  // The limb steps down height/12 per frame, starting height/8 above the middle, and repeats every
  // four frames; at height 120, frame 0 puts it at y 45 and frame 3 at y 75.
  int limbY = height / 2 + (frame % 4) * height / 12 - height / 8;
  // Art faces left: the limb points to the left edge.
  c.FillRect(0, limbY, width / 3, std::max(3, height / 14), Rgba{255, 255, 255, 220});
  std::string label = Number(type);
  if (showAnim) label += "-" + Number(anim) + "-" + Number(frame);
  int n = static_cast<int>(label.size());
  // The label width formula counts 4*scale pixels per character, less the last gap, so scale is
  // the largest that fits 90% of the width, kept in 1..6. For width 100 and "00-01-02", 90/32
  // gives 2, the label is 62 px wide and starts at x 19.
  int scale = std::clamp((width * 9 / 10) / (4 * n), 1, 6);
  c.DrawLabel((width - (4 * n - 1) * scale) / 2, height / 2 - 5 * scale / 2, label, scale, Rgba{255, 255, 255, 255});
  return c;
}

void WriteSprites(const std::string& root) {
  // The player is always written as type 00.
  for (int a = 0; a < kPlayerAnimCount; ++a)
    for (int f = 0; f < kPlayerFrames; ++f)
      WritePng(root + Format("/img/player/player%02d_%02d_%02d.png", 0, a, f),
               SpriteFrame(kPlayerImageW, kPlayerImageH, Kind::Player, 0, a, f, true));
  for (int t = 0; t < kEnemyTypeCount; ++t) {
    for (int a = 0; a < kEnemyAnimCount; ++a)
      for (int f = 0; f < kEnemyFrames; ++f)
        WritePng(root + Format("/img/enemy/Enemy%02d_%02d_%02d.png", t, a, f),
                 SpriteFrame(kEnemyImageW, kEnemyImageH, Kind::Enemy, t, a, f, true));
    // Debris pieces are half-height labelled pictures, one set per enemy type.
    for (int p = 0; p < kDebrisPieces; ++p)
      WritePng(root + Format("/img/edead/%02d_%02d.png", t, p),
               MakeLabelledPicture(kEnemyImageW, kEnemyImageH / 2, Kind::Enemy, t, Number(t) + "-" + Number(p)));
  }
  for (int t = 0; t < kBossTypeCount; ++t)
    for (int a = 0; a < kBossAnimCount; ++a)
      for (int f = 0; f < kBossFrames; ++f)
        WritePng(root + Format("/img/boss/boss%02d_%02d_%02d.png", t, a, f),
                 SpriteFrame(kBossImageW, kBossImageH, Kind::Boss, t, a, f, true));
  for (int g = 0; g < kEffectGraphicsCount; ++g) {
    int side = EffectImageSize(g);
    // Each graphics number gets kEffectFrames frames, named by graphics and frame.
    for (int f = 0; f < kEffectFrames; ++f) {
      std::string path = root + Format("/img/effect/effect%02d_%02d.png", g, f);
      if (g == 0) {
        WritePng(path, Canvas(side, side));  // attack boxes and emitters are not seen
        continue;
      }
      Canvas c(side, side);
      Rgba colour = Shade(KindColour(Kind::Effect), g);
      // The disc shrinks and regrows over four frames; for side 64 the inset goes 0, 4, 8, 12.
      int inset = (f % 4) * side / 16;
      c.FillEllipse(inset, inset, side - 2 * inset, side - 2 * inset, Rgba{colour.r, colour.g, colour.b, 200});
      c.DrawCentredLabel(std::to_string(g), Rgba{255, 255, 255, 255});
      WritePng(path, c);
    }
  }
}

// Parallax layers: the sky fills the screen; each further layer is a band of
// shapes with its number, so layers moving at different speeds are told apart.
void WriteBackgrounds(const std::string& root) {
  // One fixed sky colour for each of the eight regions, indexed by r.
  static const Rgba skies[8] = {{120, 180, 240, 255}, {40, 60, 120, 255}, {200, 230, 255, 255}, {150, 200, 250, 255},
                                {80, 90, 140, 255},   {230, 160, 90, 255}, {20, 20, 50, 255},  {180, 210, 240, 255}};
  for (int r = 0; r < 8; ++r) {
    for (int i = 0; i < RegionBackgroundCount(r); ++i) {
      int w, h;
      RegionBackgroundSize(r, i, &w, &h);
      Canvas c(w, h);
      if (i == 0) {
        // The far colour of the gradient is the sky colour at half of each channel.
        Rgba low{static_cast<uint8_t>(skies[r].r / 2), static_cast<uint8_t>(skies[r].g / 2), static_cast<uint8_t>(skies[r].b / 2), 255};
        c.Gradient(skies[r], low);
        // Eight pale blocks, 160 px apart, with heights 40, 60 and 80 repeating, all resting on
        // the bottom edge.
        for (int k = 0; k < 8; ++k) c.FillRect(k * 160, h - 40 - (k % 3) * 20, 80, 40 + (k % 3) * 20, Rgba{255, 255, 255, 40});
      } else {
        Rgba colour = Shade(KindColour(Kind::Background), r * 8 + i);
        c.FillEllipse(0, h / 4, w, h * 3 / 2, Rgba{colour.r, colour.g, colour.b, 200});
        // Stripes 24 px wide every 64 px fill the lower half, and one is drawn only where it fits
        // whole.
        for (int x = 0; x + 24 <= w; x += 64) c.FillRect(x, h / 2, 24, h / 2, Rgba{255, 255, 255, 60});
      }
      c.FrameRect(0, 0, w, h, 2, Rgba{255, 255, 255, 120});
      std::string label = Number(r) + "-" + Number(i);
      // For a 1280 x 720 layer, min(53, 90) is clamped to a scale of 10.
      int scale = std::clamp(std::min(w / 24, h / 8), 1, 10);
      c.DrawLabel(8, 8, label, scale, Rgba{255, 255, 255, 255});
      WritePng(root + Format("/img/bg/bg%02d_%02d.png", r, i), c);
    }
  }
}

void WriteBlockPictures(const std::string& root) {
  const std::vector<BlockAnimeDef>& list = BlockAnimeList();
  for (int a = 0; a < static_cast<int>(list.size()); ++a) {
    const BlockAnimeDef& d = list[a];
    for (int f = 0; f < d.frames; ++f) {
      Canvas c(d.width, d.height);
      Rgba base = Shade(KindColour(Kind::Block), a * 5 + f * 11);
      // Both ground kinds get a 16 px grass strip across the top.
      if (a == BA_GROUND || a == BA_DARK_GROUND) {
        c.Fill(base);
        c.FillRect(0, 0, d.width, 16, Rgba{70, 170, 60, 255});  // grass on top
      } else if (a == BA_TREE) {
        c.FillRect(d.width / 2 - 12, d.height / 2, 24, d.height / 2, base);
        c.FillEllipse(0, 0, d.width, d.height * 2 / 3, Rgba{50, 140, 60, 230});
      } else if (a == BA_LAMP) {
        c.FillRect(12, 24, 8, d.height - 24, base);
        // Frame 0 of the lamp is the lit one; every later frame uses the dim colour.
        c.FillEllipse(0, 0, 32, 32, f == 0 ? Rgba{255, 240, 120, 255} : Rgba{200, 150, 60, 255});
      } else {
        c.Fill(base);
      }
      c.FrameRect(0, 0, d.width, d.height, 1, Rgba{40, 30, 20, 255});
      c.DrawCentredLabel(std::to_string(a), Rgba{255, 255, 255, 255});
      WritePng(root + Format("/img/block/Block%02d_%02d.png", a, f), c);
    }
  }
}

}  // namespace

void WriteImages(const std::string& root) {
  WriteSeries(root);
  WriteSprites(root);
  WriteBackgrounds(root);
  WriteBlockPictures(root);
}

}  // namespace content
