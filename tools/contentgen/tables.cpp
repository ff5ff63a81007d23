// The CSV tables read at start-up: the animation tables of the heroine,
// enemies, bosses and effect graphics, the Syega experience table, the block
// animation table and the ending text. Texts are Shift-JIS: this file is
// compiled with the game's execution character set.
#include <string>

#include "tools/contentgen/catalog.h"
#include "tools/contentgen/files.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

struct FrameRow {
  int layer, duration, offsetX, offsetY, boxW, boxH, baseHp, terrain, guardPoints, guardDelay;
};

std::string Row(const FrameRow& f) {
  // 18 columns; 6, 7, 9, 10 and 15..17 are not read, 11 is a decimal number.
  return Format("%d,%d,%d,", f.layer, f.duration, f.offsetX) + Format("%d,%d,%d,0,0,", f.offsetY, f.boxW, f.boxH) +
         Format("%d,0,0,0.0,", f.baseHp) + Format("%d,%d,%d,0,0,0\n", f.terrain, f.guardPoints, f.guardDelay);
}

const char* kAnimeHeader =
    "アニメーション表（1行1コマ、区切り行で次のアニメ）\n"
    "レイヤー,時間,X,Y,幅,高さ,予備,予備,HP,予備,予備,倍率,地形,ガード,ガード復帰,予備,予備,予備\n";

// Animations separated by '/' lines: the reader moves on to the next
// animation at each one, so none stands before animation 0.
std::string AnimeFile(int animCount, int frames, const FrameRow& row0, const FrameRow& rest) {
  std::string text = kAnimeHeader;
  for (int a = 0; a < animCount; ++a) {
    if (a > 0) text += Format("/アニメ%d\n", a);
    for (int f = 0; f < frames; ++f) text += Row(a == 0 && f == 0 ? row0 : rest);
  }
  return text;
}

void WriteAnimeTables(const std::string& root) {
  // The heroine: box 48 x 128, the picture's feet on the box's bottom.
  FrameRow player{0, 6, 0, -8, kPlayerBoxW, kPlayerBoxH, 0, 1, 0, 0};
  WriteFileText(root + "/img/player/Player00Anime.csv", AnimeFile(kPlayerAnimCount, kPlayerFrames, player, player));

  for (int t = 0; t < kEnemyTypeCount; ++t) {
    FrameRow e{0, 8, 0, -16, EnemyBoxSide(t), EnemyBoxSide(t), EnemyBaseHp(t), EnemyCollides(t) ? 1 : 0, 0, 120};
    WriteFileText(root + Format("/img/enemy/Enemy%02dAnime.csv", t), AnimeFile(kEnemyAnimCount, kEnemyFrames, e, e));
  }

  // Bosses: every animation collides with the terrain; the hit points stand
  // in frame 0 of animation 0.
  for (int t = 0; t < kBossTypeCount; ++t) {
    FrameRow b{0, 8, 0, -50, kBossBoxW, kBossBoxH, kBossBaseHp, 1, 0, 300};
    WriteFileText(root + Format("/img/boss/boss%02dAnime.csv", t), AnimeFile(kBossAnimCount, kBossFrames, b, b));
  }

  // Effect graphics: animation 0 only. Graphics 11 and 24 bounce on floors.
  for (int g = 0; g < kEffectGraphicsCount; ++g) {
    int side = g == 0 ? 0 : EffectImageSize(g);
    FrameRow fx{1, 3, 0, 0, side, side, 0, (g == 11 || g == 24) ? 1 : 0, 0, 0};
    WriteFileText(root + Format("/img/effect/Effect%02dAnime.csv", g),
                  AnimeFile(1, EffectFrameCount(g), fx, fx));
  }
}

// Experience to pass from level L to L + 1, per Syega (columns 1..8);
// rising with the level. 80 rows cover levels 0..79.
void WriteRing(const std::string& root) {
  std::string text = "/シェガー経験値表（列：シェガー1～8、行：レベル）\n";
  for (int level = 0; level < 80; ++level) {
    for (int c = 0; c < 8; ++c) {
      int v = 10 + 5 * c + level * (12 + 2 * c) + level * level * (c + 1) / 4;
      text += Format(c < 7 ? "%d," : "%d\n", v);
    }
  }
  WriteFileText(root + "/img/Ring/ring.csv", text);
}

void WriteBlockAnime(const std::string& root) {
  std::string text = "ブロックアニメ表\n名前,時間,X,Y,レイヤー\n";
  const std::vector<BlockAnimeDef>& list = BlockAnimeList();
  for (int a = 0; a < static_cast<int>(list.size()); ++a) {
    if (a > 0) text += Format("/ブロック%d\n", a);
    for (int f = 0; f < list[a].frames; ++f)
      text += Format("部品%d,", a) + Format("%d,0,0,%d\n", list[a].duration, list[a].layer);
  }
  WriteFileText(root + "/img/block/BlockAnime.csv", text);
}

// Three pages for each difficulty; a line beginning with "0" ends a page.
void WriteEndingText(const std::string& root) {
  static const char* const kDifficulty[4] = {"イージー", "ノーマル", "ハード", "ルナティック"};
  static const char* const kPages[3][3] = {
      {"長い旅路の果てに、彼女は剣を収めた。", "灯籠の光が、静かに街を照らしている。", "風はもう、冷たくなかった。"},
      {"翠の影は森へ還り、", "記録は眠りの世界へと綴じられた。", "それでも、物語は終わらない。"},
      {"ここまで遊んでいただき、", "ありがとうございました。", nullptr},  // names the difficulty
  };
  std::string text = "難易度,ページ,本文,予備\n";
  for (int d = 0; d < 4; ++d) {
    for (int p = 0; p < 3; ++p) {
      text += Format("/難易度%d ページ%d\n", d, p);
      for (int line = 0; line < 3; ++line) {
        std::string words = kPages[p][line] ? kPages[p][line] : std::string("（") + kDifficulty[d] + " クリア）";
        text += Format("%d,%d,", d, p) + words + ",0\n";
      }
      text += Format("%d,%d,0,0\n", d, p);
    }
  }
  WriteFileText(root + "/img/ed/EndingText.csv", text);
}

}  // namespace

void WriteTables(const std::string& root) {
  WriteAnimeTables(root);
  WriteBlockAnime(root);
  WriteEndingText(root);
  // Last: the build takes the ring table as the sign of a complete tree.
  WriteRing(root);
}

}  // namespace content
