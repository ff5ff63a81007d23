// The heroine's monologues at home and the lines of the house rooms.
#include <cstring>

#include "frontend/town.h"

// Indexed by selector, topic, page and line, with 256 bytes per line. Being globals, the tables
// start zeroed, so pages never written read as empty.
char HouseTalkTable[3][32][32][4][256];
char HomeTalkTable[3][32][32][4][256];
// Speaker per page, indexed by topic and page. Only row 0 is written.
int32_t gHouseTalkSpeaker[32][32];

namespace {

// Lines left out of an initializer are null, and WriteTopic writes them as empty strings.
struct Page {
  const char* lines[4];
  int32_t speaker = 0;  // house rival talk only: 0 the heroine, 1 the rival
};

struct Topic {
  const Page* pages;
  int32_t count;
};

const Page kWakeUp[] = {
    {{"……ここは、どこ？"}},
    {{"見覚えのない部屋……。"}},
    {{"なんだか、体に力が入らない……。"}},
    {{"これじゃ、剣もまともに振れないかも。"}},
    {{"とにかく、外に出てみよう。"}},
};
const Page kIdle[] = {
    {{"今は、ここですることはないかな。", "外に出よう。"}},
};
const Page kBracelet[] = {
    {{"あれ？ 机の上に何かある。"}},
    {{"腕輪……かな？"}},
    {{"古いけど、きれいな細工……。"}},
    {{"それに、この石は……？"}},
    {{"ぼんやり光ってる。不思議な石……。"}},
    {{"腕輪のくぼみに、ちょうど合いそう。"}},
    {{"はめてみよう。"}},
    {{"……！ 力が湧いてくる……！"}},
    {{"これなら、また剣を振れるかもしれない。"}},
    {{"もう一度、外で試してみよう！"}},
};
const Page kButton[] = {
    {{"ん？ こんな所にボタンがある。"}},
    {{"さっきまでは無かったはずなのに……。"}},
    {{"押してみようかな。"}},
    {{"えいっ。"}},
    {{"……何も起きない？"}},
    {{"ううん、外の空気が変わった気がする。"}},
    {{"まさか、倒したはずの魔物たちが……？"}},
    {{"もう一度、確かめに行かなきゃ。"}},
};

const Page kEmptyRoom[] = {
    {{"誰もいない部屋だ。"}},
    {{"しんとしてる……。"}},
    {{"誰かが暮らしていた跡はあるけど。"}},
    {{"ここには何もなさそう。"}},
};
const Page kNothingHere[] = {
    {{"ここには用はないかな。"}},
    {{"戻ろう。"}},
};
const Page kRival[] = {
    {{"あなたは……？"}, 0},
    {{"ふうん、あんたが噂の剣士か。", "思ったより頼りなさそうね。"}, 1},
    {{"いきなり失礼じゃない？"}, 0},
    {{"私はただ、自分の力を", "取り戻したいだけ。"}, 0},
    {{"せいぜい足を引っ張らないでよね。"}, 1},
    {{"……なんなの、あの子。"}, 0},
};

// Copies a topic's pages into the table. Pages past its count stay untouched, so the topic ends at
// the first page whose first line is empty. When speakers is given, it receives each page's
// speaker.
void WriteTopic(char (&table)[32][32][4][256], int32_t topic, const Topic& t, int32_t* speakers) {
  for (int32_t p = 0; p < t.count; ++p) {
    for (int32_t line = 0; line < 4; ++line) {
      const char* text = t.pages[p].lines[line];
      // strncpy does not terminate a 255-byte source, so the next line always sets byte 255 to
      // zero.
      std::strncpy(table[topic][p][line], text != nullptr ? text : "", 255);
      table[topic][p][line][255] = '\0';
    }
    if (speakers != nullptr) speakers[p] = t.pages[p].speaker;
  }
}

template <size_t N>
Topic TopicOf(const Page (&pages)[N]) {
  return {pages, static_cast<int32_t>(N)};
}

}  // namespace

// Every home topic goes into selector 0. UpdateHomeEvent calls this every frame, writing the same
// text each time.
void LoadHomeEventLines() {
  WriteTopic(HomeTalkTable[0], HOME_EVENT_WAKE_UP, TopicOf(kWakeUp), nullptr);
  WriteTopic(HomeTalkTable[0], HOME_EVENT_IDLE, TopicOf(kIdle), nullptr);
  WriteTopic(HomeTalkTable[0], HOME_EVENT_BRACELET, TopicOf(kBracelet), nullptr);
  WriteTopic(HomeTalkTable[0], HOME_EVENT_BUTTON, TopicOf(kButton), nullptr);
}

void LoadHouseRoomLines() {
  WriteTopic(HouseTalkTable[0], 0, TopicOf(kEmptyRoom), nullptr);
  WriteTopic(HouseTalkTable[0], 1, TopicOf(kNothingHere), nullptr);
  // The rival talk goes into selector 1, topic 0, with its speakers in gHouseTalkSpeaker[0];
  // UpdateRivalRoom reads that row for the balloon side.
  WriteTopic(HouseTalkTable[1], 0, TopicOf(kRival), gHouseTalkSpeaker[0]);
}
