// The shop by play: a hurt slot saved at the home end of the street touches
// the save point on its way (the save starts a heal), walks to the shop,
// turns the keeper's first talk, confirms the development that its defeats
// allow, buys the item and leaves; the heal, still running, ends back in the
// street and its save writes the new item level, the stock and the Syega.
#include "scenario/arena_scenario.h"

namespace {

using namespace arena_scenario;

TEST(ShopScenario, DevelopingAndBuyingAnItemReachesTheSlotFileWithTheNextSave) {
  TitleRun run;
  std::vector<int32_t> words = SavedSlotWords(0, 1);
  words[2] = 1;      // life: a heal of 198 at one a frame outlasts the visit's start
  words[3] = 199;    // maximum life
  words[13] = 255;   // speed: 38 px a frame
  words[kSyega] = 120;
  words[kDefeatCount0 + 6] = 10;  // what item 0's first development asks
  words[kDefeatCount0 + 7] = 10;
  WriteSlotFile(run.SaveFolder(), words);

  // 121 frames right bring her from x 1814 to the shop door (6388..6468).
  std::string input = ContinueFirstSlotInput();
  input += "130-250 key RIGHT\n252-256 key UP\n";
  const int shop = 268;  // the shop's first frame
  for (int k = 0; k < 6; ++k) input += std::to_string(shop + 10 + 12 * k) + " key Z\n";  // the keeper's six pages
  input += std::to_string(shop + 94) + " key Z\n";   // the development notice
  input += std::to_string(shop + 110) + " key Z\n";  // item 0: the question (on no)
  input += std::to_string(shop + 120) + " key LEFT\n";
  input += std::to_string(shop + 130) + " key Z\n";  // yes
  input += std::to_string(shop + 145) + " key X\n";  // leave
  const int talked = shop + 80, bought = shop + 140, back = shop + 170, end = shop + 260;
  run.Start(end, input, {shop, talked, bought, back, end});

  std::string inShop = run.Json(shop);
  EXPECT_EQ(Field(inShop, "scene"), 3) << inShop;
  EXPECT_EQ(Field(inShop, "stage.townScene"), 1) << inShop;
  EXPECT_EQ(Words(inShop, "eventFlags")[6], 0) << inShop;

  std::string json = run.Json(talked);
  EXPECT_EQ(Words(json, "eventFlags")[6], 1) << "the first talk is done" << json;
  json = run.Json(bought);
  EXPECT_EQ(SlotHeader(json)[kSyega], 70) << "the price of level 1 is 50" << json;
  json = run.Json(back);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "stage.block"), 0) << json;

  // The heal's end saved in the street.
  json = run.Json(end);
  EXPECT_EQ(Field(json, "player.hp"), 199) << json;
  std::vector<int32_t> file = ReadSlotFile(run.SaveFolder());
  ASSERT_EQ(file.size(), 8224u);
  EXPECT_EQ(file[kItemLevel0], 1);
  EXPECT_EQ(file[kItemStock0], 1);
  EXPECT_EQ(file[kSyega], 70);
  EXPECT_EQ(file[kEventFlag0 + 6], 1);
  EXPECT_EQ(file[kDefeatCount0 + 6], 10) << "defeats are compared, not spent";
}

}  // namespace
