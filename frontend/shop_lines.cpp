// The shop keeper's words: the first-visit talk and two short greetings.
#include <cstring>

#include "frontend/town.h"

// Sixteen topics of sixteen pages of four 256-byte lines; as a global it starts zeroed, and
// LoadShopKeeperLines fills only topics 0 to 2, pages 0 to 5, so every other page stays empty.
char KeeperTalkTable[16][16][4][256];

namespace {

// [topic][page][line]; unlisted lines stay empty.
const char* const kKeeperLines[3][6][4] = {
    {
        {"いらっしゃい。おや、見ない顔だね。"},
        {"この辺りの洞窟や森には、シェガーという", "薄い水色の鉱石が眠っているんだ。"},
        {"シェガーには特別な力が宿っていてね。", "わしはそれを使って、色々な物を", "作ることができるんだよ。"},
        {"魔物を倒して、シェガーを集めてきておくれ。", "そうしたら、お前さんの役に立つ物を作ってやろう。"},
        {"約束だよ。"},
        {"ただし、見て回るだけってのはナシだからね！"},
    },
    {
        {"おや、いらっしゃい。", "ゆっくり見ていっておくれ。"},
    },
    {
        {"ユイちゃん、よく来たね。"},
    },
};

}  // namespace

// Copies all 3 x 6 x 4 entries of kKeeperLines. Entries the initializer leaves out are null and
// become empty strings, which end a page or a topic.
void LoadShopKeeperLines() {
  for (int topic = 0; topic < 3; ++topic) {
    for (int page = 0; page < 6; ++page) {
      for (int line = 0; line < 4; ++line) {
        const char* text = kKeeperLines[topic][page][line];
        char* out = KeeperTalkTable[topic][page][line];
        std::strncpy(out, text != nullptr ? text : "", 255);
        // strncpy leaves no terminator when the text runs to 255 bytes or more, so the last byte
        // is set by hand and each line holds at most 255 bytes.
        out[255] = '\0';
      }
    }
  }
}
