// The arena backdrops as the screen shows them at rest: every picture but
// the final arena's scene leaves the fighters in view, and that scene paints
// the floor the heroine stands on (the block pieces are not drawn then).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/contentgen/backdrops.h"
#include "tools/contentgen/block_layouts.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/checks.h"
#include "tools/contentgen/files.h"

namespace content {

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kBackdropSlots = 16;  // pictures a set may hold

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  // Painted: anything but fully transparent, since a veil over the fighters
  // hides them too.
  bool Painted(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && alpha[static_cast<size_t>(y) * width + x] != 0; }
};

bool ReadPicture(const std::string& path, Picture* picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->alpha.resize(rgba.size() / 4);
  for (size_t i = 0; i < picture->alpha.size(); ++i) picture->alpha[i] = rgba[4 * i + 3];
  return true;
}

// Marks on the screen mask the pixels the draw paints.
void Rasterise(const Picture& p, const BackdropDraw& d, std::vector<bool>* screen) {
  auto mark = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < kScreenW && y < kScreenH) (*screen)[static_cast<size_t>(y) * kScreenW + x] = true;
  };
  switch (d.place) {
    case BackdropPlace::TopLeft:
    case BackdropPlace::Mirrored:
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          if (p.Painted(d.place == BackdropPlace::Mirrored ? p.width - 1 - x : x, y)) mark(d.x + x, d.y + y);
      return;
    case BackdropPlace::Stretched: {
      int x0 = std::min(d.x, d.x2), x1 = std::max(d.x, d.x2), y0 = std::min(d.y, d.y2), y1 = std::max(d.y, d.y2);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          int sx = (x - x0) * p.width / (x1 - x0), sy = (y - y0) * p.height / (y1 - y0);
          if (p.Painted(d.x2 < d.x ? p.width - 1 - sx : sx, d.y2 < d.y ? p.height - 1 - sy : sy)) mark(x, y);
        }
      return;
    }
    case BackdropPlace::Centred: {
      // Each screen pixel turned back into the picture (clockwise on screen
      // for a positive angle).
      double c = std::cos(d.angle), s = std::sin(d.angle);
      int reach = static_cast<int>(std::ceil(d.scale * std::hypot(p.width, p.height) / 2)) + 1;
      for (int y = d.y - reach; y <= d.y + reach; ++y)
        for (int x = d.x - reach; x <= d.x + reach; ++x) {
          double dx = x + 0.5 - d.x, dy = y + 0.5 - d.y;
          double sx = (c * dx + s * dy) / d.scale + p.width / 2.0, sy = (-s * dx + c * dy) / d.scale + p.height / 2.0;
          if (sx >= 0 && sy >= 0 && p.Painted(static_cast<int>(sx), static_cast<int>(sy))) mark(x, y);
        }
      return;
    }
  }
}

// Screen rows of the floor under each column in the final arena's fixed view.
int UnpaintedFloorPixels(const std::vector<bool>& screen, const std::vector<ColliderBox>& colliders) {
  const BlockLayout& arena = GetBlockLayout(kSceneBlock);
  int unpainted = 0;
  for (int x = 0; x < kScreenW; ++x) {
    float worldX = static_cast<float>(arena.camera0X + x);
    const ColliderBox* floor = nullptr;
    for (const ColliderBox& c : colliders) {
      bool stands = c.type == 0 || c.type == 2 || c.type == 3 || c.type == 5;  // block, step, platform, ice
      if (stands && c.left <= worldX && worldX <= c.right && (!floor || c.top < floor->top)) floor = &c;
    }
    if (!floor) continue;
    int top = std::max(0, static_cast<int>(floor->top) - arena.camera0Y);
    int bottom = std::min(kScreenH - 1, static_cast<int>(floor->bottom) - arena.camera0Y);
    for (int y = top; y <= bottom; ++y)
      if (!screen[static_cast<size_t>(y) * kScreenW + x]) ++unpainted;
  }
  return unpainted;
}

std::string BackdropPath(int set, int index) { return Format("img/bgboss/%02d_%02d.png", set, index); }

}  // namespace

void CheckBackdrops(const std::string& root, const std::vector<ColliderBox>& sceneColliders, CheckReport* report) {
  // The loader stops a set at its first missing number.
  for (int set = 0; set < 6; ++set) {
    int gap = 0;
    while (gap < kBackdropSlots && FileExists(root + "/" + BackdropPath(set, gap))) ++gap;
    for (int i = gap + 1; i < kBackdropSlots; ++i)
      if (FileExists(root + "/" + BackdropPath(set, i))) {
        report->Fail(BackdropPath(set, gap) + ": missing, so the loader stops before " + BackdropPath(set, i));
        break;
      }
  }
  for (const BackdropPicture& b : BackdropPictures()) {
    std::string path = BackdropPath(b.set, b.index);
    Picture picture;
    if (!ReadPicture(root + "/" + path, &picture)) {
      report->Fail(path + ": missing or not a PNG");
      continue;
    }
    std::vector<bool> screen(static_cast<size_t>(kScreenW) * kScreenH, false);
    for (const BackdropDraw& d : b.draws) Rasterise(picture, d, &screen);
    if (b.set == kSceneSet && b.index == kScenePicture) {
      int unpainted = UnpaintedFloorPixels(screen, sceneColliders);
      if (unpainted > 0)
        report->Fail(path + ": the final arena's scene leaves " + std::to_string(unpainted) + " pixels of the floor unpainted");
      continue;
    }
    int covered = 0;
    for (int y = kFightTop; y < kFightBottom; ++y)
      for (int x = kFightLeft; x < kFightRight; ++x) covered += screen[static_cast<size_t>(y) * kScreenW + x];
    int band = (kFightRight - kFightLeft) * (kFightBottom - kFightTop);
    if (covered * 100 > band * kFightCoverPercent)
      report->Fail(path + ": covers " + std::to_string(covered * 100 / band) + " % of the fight band (x " + std::to_string(kFightLeft) + ".." +
                   std::to_string(kFightRight) + ", y " + std::to_string(kFightTop) + ".." + std::to_string(kFightBottom) +
                   ") where the arena draws it");
  }
}

}  // namespace content
