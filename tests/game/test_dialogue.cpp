// Dialogues: the boss conversations (scripts, page turns, the hand-over to
// the intro), the home events and the tips overlays.
#include "test_town_fixture.h"

namespace {

class BossTalkTest : public TownTest {
 protected:
  // Puts the town scene into the boss talk of a block with its frame count at 0, so each test
  // starts the sixty-frame wait afresh.
  void Enter(int32_t block) {
    gBlock = block;
    gScene = SCENE_TOWN;
    gTownScene = TOWN_BOSS_TALK;
    gTownFrame = 0;
    gBossPhase = BOSS_PHASE_TALK;
  }
  // One update of the town scene with the given actions held.
  void Talk(std::initializer_list<int32_t> pressed = {}) { Frame(UpdateTownScene, pressed); }
};

TEST_F(BossTalkTest, ScriptsHaveTheirPagesSpeakersAndLines) {
  struct Case {
    int block;
    const char* sides;
    const char* lines;
  };
  // For each page, sides has H where side is -1 and O otherwise, and lines has the count of filled
  // lines out of four.
  const Case cases[] = {
      {5, "OHHOHO", "112221"},
      {6, "HOHHOHOHOHO", "11222111321"},
      {8, "OHOHOHOH", "31212122"},
      {9, "OHOHOHOH", "21212231"},
      {10, "OHOHOHOHOHO", "21121122112"},
      {11, "OHOHOHOHOHOHOHO", "112121111111112"},
      {21, "OHOHHOHOHOHOH", "1323232231212"},
  };
  for (const Case& c : cases) {
    // Conversations are numbered from block 5: block 5 loads 0, and block 21 loads 16.
    LoadBossConversation(c.block - 5);
    std::string sides, lines;
    for (int p = 0; p < gDialogueScript.pageCount; ++p) {
      sides += gDialogueScript.side[p] == -1 ? 'H' : 'O';
      int n = 0;
      while (n < 4 && gDialogueScript.lines[p][n][0] != '\0') ++n;
      // Every line after the first empty one must be empty too, so a page has no gaps.
      for (int m = n; m < 4; ++m) EXPECT_EQ(gDialogueScript.lines[p][m][0], '\0') << c.block << " " << p;
      lines += char('0' + n);
    }
    EXPECT_EQ(sides, c.sides) << c.block;
    EXPECT_EQ(lines, c.lines) << c.block;
  }
  // Other blocks leave the script as it was.
  LoadBossConversation(2);
  // 13 is block 21's page count, the last case loaded, so loading 2 changed nothing.
  EXPECT_EQ(gDialogueScript.pageCount, 13);
}

TEST_F(BossTalkTest, DecideTurnsAfterSixtyFramesAndAtMostEverySixth) {
  Enter(5);
  std::vector<int> turns;
  for (int f = 0; f < 80; ++f) {
    int before = gDialoguePage;
    Talk({ACT_DECIDE});
    if (gDialoguePage != before) turns.push_back(f);
  }
  // With decide held throughout, the first turn comes at frame 61 and the next ones on each sixth
  // frame after it.
  EXPECT_EQ(turns, (std::vector<int>{61, 67, 73, 79}));
  EXPECT_EQ(gBossPortrait, 1);
}

TEST_F(BossTalkTest, DecideOnACancelTurningFrameTurnsTwoPages) {
  Enter(11);
  Frames(70, [] { UpdateTownScene(); });
  ReleaseAll();
  gActionHeld[ACT_DECIDE] = 1;
  // Cancel on its sixth held frame plus decide turns two pages in one update, from 0 to 2.
  gActionHeld[ACT_CANCEL] = 6;
  UpdateTownScene();
  EXPECT_EQ(gDialoguePage, 2);
  EXPECT_EQ(gDialogueTurnFrames, 1);
}

TEST_F(BossTalkTest, HeldCancelSkipsTheRivalsFifteenPagesAndTheFightBegins) {
  Enter(11);
  Frames(61, [] { UpdateTownScene(); });
  int held = 0;
  // Cancel's held count rises by one a frame; 200 bounds the loop if the talk never ends.
  while (gBossPhase == BOSS_PHASE_TALK && held < 200) {
    ReleaseAll();
    gActionHeld[ACT_CANCEL] = ++held;
    UpdateTownScene();
  }
  // Block 11 has fifteen pages, so the skip takes between 70 and 76 frames of holding.
  EXPECT_GE(held, 70);
  EXPECT_LE(held, 76);
  // The last turn ends the talk, and the intro cut-in runs from that same
  // frame; once it has played out the fight begins in the stage.
  EXPECT_EQ(gBossPhase, BOSS_PHASE_INTRO);
  int intro = 0;
  while (gBossPhase == BOSS_PHASE_INTRO && intro < 1000) {
    ReleaseAll();
    UpdateTownScene();
    ++intro;
  }
  EXPECT_EQ(gBossPhase, BOSS_PHASE_FIGHT);
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gDialoguePage, 0);
  EXPECT_EQ(gDialogueEnded, 0);
  EXPECT_EQ(gBossPortrait, 2);
}

TEST_F(BossTalkTest, TheSecondFinalBossSkipsTheTalkAndTheCutInAndFillsItsHpOverAHundredFrames) {
  constexpr int32_t kSlot = 10;
  // The boss's full hp comes from the base hp of its first animation frame, 5000.
  gAnimFrames[CAT_BOSS][BOSS_FINAL_PHASE2][0][0].baseHp = 5000;
  GameObject& boss = gObjects[kSlot];
  boss.category = CAT_BOSS;
  boss.type = BOSS_FINAL_PHASE2;
  boss.hp = 1;
  gBossSlot = kSlot;
  // The live bound is one past slot 10, so the boss slot is counted.
  gLiveBound = kSlot + 1;
  // Cut-in pictures that would cover the centre of the screen.
  gBattleCutInFaces[0][0] = gBattleCutInFaces[7][0] = Solid(1280, 720, 0xFF00FF);
  gBattleCutInImages[0] = Solid(400, 400, 0xFF00FF);
  gBgmBannerIndex = -1;
  Enter(21);
  // Set after Enter, this selects the second stage of the final battle.
  gFinalBattleStage = 2;
  std::vector<int32_t> hp;
  while (gBossPhase != BOSS_PHASE_FIGHT && hp.size() < 200) {
    Clear(0x000000);
    Talk({ACT_DECIDE});
    hp.push_back(boss.hp);
    if (hp.size() == 1 || hp.size() == 50) {
      EXPECT_EQ(gBossPhase, BOSS_PHASE_INTRO);
      EXPECT_EQ(At(640, 360), 0x000000u) << "no cut-in picture, no white screen, frame " << hp.size();
    }
  }
  // From the 1 hp it spawns with, one hundredth of 5000 a frame.
  ASSERT_EQ(hp.size(), 100u);
  // Frame n leaves 1 + 50n: 51 after the first and 4951 after the 99th; the hundredth would reach
  // 5001 but stops at the base 5000.
  EXPECT_EQ(hp[0], 51);
  EXPECT_EQ(hp[98], 4951);
  EXPECT_EQ(hp[99], 5000);
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gIntroCutInFrame, 0);
  EXPECT_EQ(gDialoguePage, 0);
  EXPECT_EQ(gBossPortrait, 0) << "no conversation was loaded";
  EXPECT_EQ(gBgmBannerIndex, -1) << "no battle music of the intro";
}

TEST_F(BossTalkTest, OnlyTheSpeakerIsLitAndInPlace) {
  Enter(21);
  Frames(61, [] { UpdateTownScene(); });  // page 0: the opponent
  Frames(10, [] { UpdateTownScene(); });
  // While the opponent speaks, the heroine's two offsets are -32 and 32 and the opponent's first
  // is 0.
  EXPECT_EQ(gTalkHeroineOffset[0], -32);
  EXPECT_EQ(gTalkHeroineOffset[1], 32);
  EXPECT_EQ(gTalkOpponentOffset[0], 0);
  // Pages 3 and 4 are both the heroine's.
  for (int turn = 0; turn < 3; ++turn) {
    Talk({ACT_DECIDE});
    Frames(10, [] { UpdateTownScene(); });
  }
  EXPECT_EQ(gDialoguePage, 3);
  Talk({ACT_DECIDE});
  Frames(10, [] { UpdateTownScene(); });
  EXPECT_EQ(gDialoguePage, 4);
  // On the heroine's page her offsets return to 0, and both of the opponent's move to 32.
  EXPECT_EQ(gTalkHeroineOffset[0], 0);
  EXPECT_EQ(gTalkHeroineOffset[1], 0);
  EXPECT_EQ(gTalkOpponentOffset[0], 32);
  EXPECT_EQ(gTalkOpponentOffset[1], 32);
}

TEST_F(BossTalkTest, TheIceFairyShowsHerSyegaFromPageTwo) {
  // Image 33 is a green square; the pixel at (640, 230) shows whether it is drawn.
  gUiImages[33] = Solid(40, 40, 0x00FF00);
  Enter(8);
  Frames(61, [] { UpdateTownScene(); });
  for (int page = 0; page < 8; ++page) {
    Clear();
    UpdateTownScene();
    EXPECT_EQ(At(640, 230) == 0x00FF00u, page >= 2) << page;
    // Six frames pass so that the following decide comes on a frame that can turn.
    Frames(6, [] { UpdateTownScene(); });
    Talk({ACT_DECIDE});
  }
  // Unset so that later tests do not draw it.
  gUiImages[33] = 0;
}

// ---------------------------------------------------------------------------

using HomeEventTest = TownTest;

TEST_F(HomeEventTest, TopicFollowsTheStoryState) {
  struct Case {
    int flag9, flag16, equipped, syega1, seen, topic;
  };
  // Flag 9 wins over flag 16; flag 16 gives the bracelet only while syega 1 is -1; with neither
  // flag, the wake-up comes only when unseen and with syega 1 at -1.
  const Case cases[] = {
      {1, 1, 0, 0, 1, HOME_EVENT_BUTTON},   {0, 1, 0, -1, 1, HOME_EVENT_BRACELET},
      {0, 1, 1, 0, 0, HOME_EVENT_IDLE},     {0, 0, 0, -1, 0, HOME_EVENT_WAKE_UP},
      {0, 0, 0, -1, 1, HOME_EVENT_IDLE},    {0, 0, 0, 0, 0, HOME_EVENT_IDLE},
  };
  for (const Case& c : cases) {
    SaveSlot& slot = CurrentSlot();
    slot.eventFlags[9] = c.flag9;
    slot.eventFlags[16] = c.flag16;
    slot.equippedSyega = c.equipped;
    slot.syegaLevel[1] = c.syega1;
    gHomeEventSeen = c.seen;
    UpdateHomeEvent();
    EXPECT_EQ(gDialogueTopic, c.topic) << c.flag9 << c.flag16 << c.equipped << c.syega1 << c.seen;
  }
}

// Decide on every frame until the event hands back; the frames it took.
int RunHome(TownTest& t) {
  gScene = SCENE_TOWN;
  gTownScene = TOWN_HOME_EVENT;
  int f = 0;
  // 400 bounds the loop if the event never hands back.
  while (gScene == SCENE_TOWN && f < 400) {
    t.Frame(UpdateTownScene, {ACT_DECIDE});
    ++f;
  }
  return f;
}

TEST_F(HomeEventTest, WakeUpNeedsSixtyFramesThenFivePages) {
  EXPECT_EQ(RunHome(*this), 66);  // decides from frame 61, one page each
  EXPECT_EQ(gHomeEventSeen, 1);
  EXPECT_EQ(gHomePage, 0);
  EXPECT_EQ(gHomeFrames, 0);
  EXPECT_EQ(CurrentSlot().syegaLevel[1], -1);
}

TEST_F(HomeEventTest, BraceletGivesTheFirstSyegaAndTheButtonBringsTheBossesBack) {
  SaveSlot& slot = CurrentSlot();
  slot.eventFlags[16] = 1;
  // The bracelet event takes 71 frames and leaves syega 1 at level 0, equipped.
  EXPECT_EQ(RunHome(*this), 71);
  EXPECT_EQ(slot.syegaLevel[1], 0);
  EXPECT_EQ(slot.equippedSyega, 1);

  // With flag 9 set, the button topic runs; it clears flags 0 to 5 and 9 and keeps 16.
  for (int i = 0; i <= 5; ++i) slot.eventFlags[i] = 1;
  slot.eventFlags[9] = 1;
  EXPECT_EQ(RunHome(*this), 69);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(slot.eventFlags[i], 0) << i;
  EXPECT_EQ(slot.eventFlags[9], 0);
  EXPECT_EQ(slot.eventFlags[16], 1);
}

// ---------------------------------------------------------------------------

using TipsTest = TownTest;

TEST_F(TipsTest, OverlaysFreezeTheStageUntilDecideAfterSixtyFrames) {
  struct Case {
    int32_t code, flag;
  };
  for (const Case& c : {Case{TOWN_TIPS_1, 7}, Case{TOWN_TIPS_2, 8}, Case{TOWN_RETREAT_TALK, 16}}) {
    // A live enemy in slot 1 shows whether the overlay freezes the stage.
    gObjects[1].category = CAT_ENEMY;
    gObjects[1].hp = 5;
    gScene = SCENE_TOWN;
    gTownScene = c.code;
    int frames = 0;
    while (gScene == SCENE_TOWN && frames < 200) {
      Frame(UpdateTownScene, {ACT_DECIDE});
      if (frames == 0) {
        EXPECT_EQ(gObjects[1].frozen, 1);
        // The second tips overlay starts on page 1, the others on page 0.
        EXPECT_EQ(gTipsPage, c.code == TOWN_TIPS_2 ? 1 : 0);
      }
      ++frames;
    }
    // With decide held, each overlay hands back after 62 frames and sets its own event flag.
    EXPECT_EQ(frames, 62) << c.code;
    EXPECT_EQ(CurrentSlot().eventFlags[c.flag], 1) << c.code;
    EXPECT_EQ(gObjects[1].frozen, 0);
    EXPECT_EQ(gFreeze, 0);
    EXPECT_EQ(gTipsFrame, 0);
    EXPECT_EQ(gTipsFlag, 0);
  }
}

}  // namespace
