// What the demo content holds, shared by the generator and the checker:
// every numbered image series with its size, the sprite sets behind the
// animation tables, the sound series and the fixed file names.
#pragma once

#include <string>
#include <vector>

namespace content {

// Colour family of a picture, so a screenshot tells what kind it is.
enum class Kind { Player, Enemy, Boss, Effect, Ui, Background, Title, Event, Block, Hidden };

// A numbered image series: the pattern takes one number (count2 == 0) or two
// (outer 0..count-1, inner 0..count2-1). Numbers start at `first`.
struct ImageSeries {
  const char* pattern;
  int first;
  int count;
  int count2;
  int width;
  int height;
  Kind kind;
};
const std::vector<ImageSeries>& ImageSeriesList();

// Sprite sets behind the animation tables.
constexpr int kPlayerAnimCount = 22;
constexpr int kPlayerFrames = 4;           // the loading screen cycles frames 0..3 of animation 4
constexpr int kPlayerBoxW = 48, kPlayerBoxH = 128;
constexpr int kPlayerImageW = 96, kPlayerImageH = 144;

constexpr int kEnemyTypeCount = 44;
constexpr int kEnemyAnimCount = 4;
constexpr int kEnemyFrames = 2;
constexpr int kEnemyBoxW = 64, kEnemyBoxH = 64;
constexpr int kEnemyImageW = 96, kEnemyImageH = 96;

constexpr int kBossTypeCount = 8;
constexpr int kBossAnimCount = 12;
constexpr int kBossFrames = 2;
// The arena spawns the boss with its box's top-left at (camera x + 1080, 794);
// this box stands on the arena floor (y 893) and stays left of the arena wall.
constexpr int kBossBoxW = 120, kBossBoxH = 99;
constexpr int kBossImageW = 200, kBossImageH = 200;
constexpr int kBossBaseHp = 3000;

// Effect graphics 0..kEffectGraphicsCount-1, animation 0 only. Graphics 0 is
// the invisible one that attack boxes and emitters carry.
constexpr int kEffectGraphicsCount = 150;
constexpr int kEffectFrames = 8;  // the strike kinds wait for frames 5 and 6
int EffectImageSize(int graphics);  // side of the square picture
// Frames written for a graphics, and the least a behaviour waits for.
int EffectFrameCount(int graphics);
int EffectMinFrames(int graphics);

// Enemy types a placement may name and their hit points at spawn.
int EnemyBaseHp(int type);
bool EnemyCollides(int type);
// The square box of a type's frames (enemy_assets.cpp).
int EnemyBoxSide(int type);

// Debris halves per enemy type: a defeat throws the pair 0, 1 or 2, 3.
constexpr int kDebrisPieces = 4;

// Block decoration animations (BlockAnime.csv).
struct BlockAnimeDef {
  int frames;
  int duration;
  int layer;
  int width;
  int height;
};
const std::vector<BlockAnimeDef>& BlockAnimeList();
// Animation numbers the block builder uses.
enum BlockAnimeId {
  BA_GROUND = 0,   // 128 x 128 floor tile
  BA_FILL = 1,     // 128 x 128 earth under a floor
  BA_STEP = 2,     // 32 x 64 stair tile
  BA_PLATFORM = 3, // 128 x 32 bridge
  BA_WALL = 4,     // 64 x 64 arena wall
  BA_PILLAR = 5,   // 32 x 256 end wall
  BA_TREE = 6,     // behind the play field
  BA_ROCK = 7,
  BA_LAMP = 8,     // two frames, flickers
  BA_DOOR = 9,
  BA_DARK_GROUND = 10,  // tinted in the dark blocks of region 1
  BA_FRONT_GRASS = 20,  // in front of the objects
  BA_SIGN = 21,
};

// Sound effects img/se/se00.mp3 .. and music img/bgm/00.mp3 .. 09.
constexpr int kSeCount = 40;
constexpr int kBgmCount = 10;
// Loop points (ms) the loader sets on tracks 2, 4, 5 and 7; the tracks run
// past them.
int BgmLoopPointMs(int track);
int BgmLengthMs(int track);

std::string Format(const char* pattern, int a);
std::string Format(const char* pattern, int a, int b);
std::string Format(const char* pattern, int a, int b, int c);

}  // namespace content

namespace content {
// Region backgrounds img/bg/bgRR_NN.png: count per region and picture sizes
// (the wrap widths of the parallax layers follow from them).
int RegionBackgroundCount(int region);
void RegionBackgroundSize(int region, int index, int* width, int* height);
}  // namespace content
