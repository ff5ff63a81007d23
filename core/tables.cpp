// The built-in tables filled at start-up: monsters, key names, town talk and
// attack powers, and the messages of the files kept free of them (the CSV
// readers, the update check).
#include <cstdio>
#include <cstring>

#include "core/game.h"

// Indexed by monster type, not by position in kMonsters; a type with no entry has an empty name
// and zero trace and drops.
char gMonsterNames[MONSTER_TYPES][256];
int32_t gMonsterTrace[MONSTER_TYPES];
int32_t gMonsterSyegaDrops[MONSTER_TYPES];
char gKeyNames[256][64];
char gTownTalk[TOWN_TALK_ENTRIES][4][256];
int32_t gAttackPower[ATTACK_IDS];
int32_t gEnemyAttackPower[256];

const char kEndingTextReadError[] = "インストールエラー 206\n";
const char kUpdateNotice[] = "新しい修正パッチが出ています";

namespace {

// snprintf truncates to N - 1 bytes and always ends the copy with a zero byte, so a text longer
// than its row is cut, never overflowed.
template <size_t N>
void CopyText(char (&out)[N], const char* text) {
  std::snprintf(out, N, "%s", text);
}

struct Monster {
  int32_t type;
  const char* name;
  int32_t trace;
  int32_t syegaDrops;
};

// Each type indexes arrays of MONSTER_TYPES (128) entries, so any type added here must stay below
// 128.
const Monster kMonsters[] = {
    {6, "トゲ坊", 25, 3},
    {7, "キノッピ", 15, 2},
    {8, "今日もハニワ", 45, 5},
    {9, "フラバー", 70, 10},
    {13, "ゆきだるまん（子）", 80, 10},
    {14, "ゆきだるまん（親）", 150, 25},
    {15, "ジェットペンギン", 40, 5},
    {16, "ネージュ・コルト", 210, 20},
    {24, "トゲ蔵", 190, 30},
    {25, "ちびおっさん", 220, 25},
    {26, "サンタさん", 270, 40},
    {27, "シンガーソングカミサマー", 240, 30},
    {28, "御影 シズカ", 440, 60},
    {35, "マヒッピ", 85, 9},
    {36, "明日もハニワ", 110, 15},
    {37, "ゆきだるまん（兄）", 170, 5},
    {38, "ドクッピ", 285, 5},
    {39, "フラブー", 350, 40},
    {40, "ちび老人", 550, 70},
};

struct KeyName {
  int32_t code;
  const char* name;
};

// Codes index gKeyNames' 256 rows, so each must stay below 0x100; different codes may share a
// name, as "-", "." and "/" do.
const KeyName kKeyNames[] = {
    {0x01, "ESC"},  {0x02, "1"},     {0x03, "2"},     {0x04, "3"},     {0x05, "4"},
    {0x06, "5"},    {0x07, "6"},     {0x08, "7"},     {0x09, "8"},     {0x0A, "9"},
    {0x0B, "0"},    {0x0C, "-"},     {0x0E, "BS"},    {0x0F, "TAB"},   {0x10, "Q"},
    {0x11, "W"},    {0x12, "E"},     {0x13, "R"},     {0x14, "T"},     {0x15, "Y"},
    {0x16, "U"},    {0x17, "I"},     {0x18, "O"},     {0x19, "P"},     {0x1A, "["},
    {0x1B, "]"},    {0x1C, "Enter"}, {0x1D, "L_CTR"}, {0x1E, "A"},     {0x1F, "S"},
    {0x20, "D"},    {0x21, "F"},     {0x22, "G"},     {0x23, "H"},     {0x24, "J"},
    {0x25, "K"},    {0x26, "L"},     {0x27, ";"},     {0x2A, "L_SFT"}, {0x2B, "＼"},
    {0x2C, "Z"},    {0x2D, "X"},     {0x2E, "C"},     {0x2F, "V"},     {0x30, "B"},
    {0x31, "N"},    {0x32, "M"},     {0x33, ","},     {0x34, "."},     {0x35, "/"},
    {0x36, "R_SFT"}, {0x37, "*"},    {0x38, "L_ALT"}, {0x39, "SPACE"}, {0x3B, "F1"},
    {0x3C, "F2"},   {0x3D, "F3"},    {0x3E, "F4"},    {0x3F, "F5"},    {0x40, "F6"},
    {0x41, "F7"},   {0x42, "F8"},    {0x43, "F9"},    {0x44, "F10"},   {0x46, "SCRL"},
    {0x47, "NUM7"}, {0x48, "NUM8"},  {0x49, "NUM9"},  {0x4A, "-"},     {0x4B, "NUM4"},
    {0x4C, "NUM5"}, {0x4D, "NUM6"},  {0x4E, "+"},     {0x4F, "NUM1"},  {0x50, "NUM2"},
    {0x51, "NUM3"}, {0x52, "NUM0"},  {0x53, "."},     {0x57, "F11"},   {0x58, "F12"},
    {0x7D, "\\"},   {0x90, "～"},    {0x91, "@"},     {0x92, ":"},     {0x9D, "R_CTR"},
    {0xB5, "/"},    {0xB8, "R_ALT"}, {0xC5, "PAUSE"}, {0xC7, "HOME"},  {0xC8, "↑"},
    {0xC9, "PGUP"}, {0xCB, "←"},     {0xCD, "→"},     {0xCF, "END"},   {0xD0, "↓"},
    {0xD1, "PGDN"}, {0xD2, "INS"},   {0xD3, "DEL"},
};
// Pins the entry count, so adding or dropping a key name without updating this check fails the
// build.
static_assert(std::size(kKeyNames) == 98);

// Small talk of the six townsfolk of the town street; an empty line ends an
// entry's balloon.
const char* const kTownTalk[6][4] = {
    {"最近、外の魔物たちが", "どんどん凶暴になってるらしいよ。", "気をつけてね。", ""},
    {"おばあちゃんがね、", "外に出ちゃダメだって言うの。", "つまんないなあ。", ""},
    {"今年はシェガーの実りが悪くてねえ。", "困ったもんだよ。", "", ""},
    {"この機械はね、お日さまの角度で", "時間がわかるすぐれものなんだ。", "まだ調整中だけどね。", ""},
    {"ここにはシェガー博物館が建つんだ。", "完成したら見に来てくれよな。", "", ""},
    {"危なくなったら、いつでも", "この街に戻ってくるといい。", "ここは安全だからね。", ""},
};

// id is the index the power is written under: enemy ids must stay below 256, attack ids below
// ATTACK_IDS (2048).
struct Power {
  int32_t id;
  int32_t power;
};

const Power kEnemyAttackPowers[] = {
    {6, 55},   {7, 50},   {8, 65},   {9, 85},   {10, 45},  {11, 55},  {12, 55},
    {15, 90},  {17, 75},  {18, 90},  {19, 110}, {20, 1},   {21, 130}, {23, 160},
    {24, 110}, {29, 130}, {30, 1},   {31, 1},   {32, 125}, {33, 180}, {35, 70},
    {36, 95},  {38, 180}, {39, 190}, {41, 110}, {42, 185},
};

const Power kAttackPowers[] = {
    {1030, 55},  {1031, 60},  {1032, 90},  {1039, 95},  {1041, 110}, {1044, 120}, {1049, 120},
    {1056, 120}, {1058, 190}, {1060, 130}, {1061, 150}, {1064, 65},  {1067, 60},  {1068, 60},
    {1071, 70},  {1072, 60},  {1075, 170}, {1077, 170}, {1079, 160}, {1081, 190}, {1103, 220},
    {1104, 230}, {1105, 190}, {1131, 160}, {1133, 160}, {1134, 160}, {1135, 160},
};

}  // namespace

// Every array is zeroed before filling, so a rebuild leaves no entry of an earlier build, and
// types kMonsters leaves out read as empty.
void BuildMonsterTable() {
  std::memset(gMonsterNames, 0, sizeof gMonsterNames);
  std::memset(gMonsterTrace, 0, sizeof gMonsterTrace);
  std::memset(gMonsterSyegaDrops, 0, sizeof gMonsterSyegaDrops);
  for (const Monster& m : kMonsters) {
    CopyText(gMonsterNames[m.type], m.name);
    gMonsterTrace[m.type] = m.trace;
    gMonsterSyegaDrops[m.type] = m.syegaDrops;
  }
}

// A key code with no entry keeps an empty name.
void BuildKeyNameTable() {
  std::memset(gKeyNames, 0, sizeof gKeyNames);
  for (const KeyName& k : kKeyNames) CopyText(gKeyNames[k.code], k.name);
}

// Only the six entries of kTownTalk are filled; entries 6 to 1023 stay empty, and each empty line
// copies as an empty string.
void BuildTownTalkTable() {
  std::memset(gTownTalk, 0, sizeof gTownTalk);
  for (int e = 0; e < 6; ++e) {
    for (int line = 0; line < 4; ++line) CopyText(gTownTalk[e][line], kTownTalk[e][line]);
  }
}

// Ids absent from both lists read as a power of 0.
void SetAttackPowerTable() {
  std::memset(gEnemyAttackPower, 0, sizeof gEnemyAttackPower);
  std::memset(gAttackPower, 0, sizeof gAttackPower);
  for (const Power& p : kEnemyAttackPowers) gEnemyAttackPower[p.id] = p.power;
  for (const Power& p : kAttackPowers) gAttackPower[p.id] = p.power;
}
