// Home events: the heroine's monologue in her room, chosen by the story
// state; one of them gives her the first Syega, another brings every arena
// boss back. Also the balloon helpers the house dialogues share.
#include "frontend/town.h"
#include "frontend/town_draw.h"
#include "stage/stage.h"

int32_t gHomePage;
int32_t gHomeFrames;

using namespace town;

namespace {

constexpr int32_t kBraceletClickPage = 6;  // the gem clicks into place when this page is left

// The checks go in priority order: flag 9 wins first, then flag 16 with no Syega equipped. The
// wake-up talk comes only before the first Syega and only if no home event has been seen. Every
// other case is idle. The topic is chosen again each frame.
int32_t ChooseHomeTopic() {
  const SaveSlot& slot = CurrentSlot();
  if (slot.eventFlags[9] == 1) return HOME_EVENT_BUTTON;
  if (slot.eventFlags[16] == 1 && slot.equippedSyega == 0) return HOME_EVENT_BRACELET;
  if (slot.syegaLevel[1] == -1) return gHomeEventSeen == 0 ? HOME_EVENT_WAKE_UP : HOME_EVENT_IDLE;
  return HOME_EVENT_IDLE;
}

void DrawBraceletPictures(int32_t page) {
  // The bracelet shows from page 2. The gem pulses with an additive glow on pages 4 to 6. From
  // page 7, after the click, the gem sits in the bracelet.
  if (page >= 2) {
    GfxDrawImageRotated(740, 200, 1.0, 0.0, gUiImages[39], 1, 0);
    GfxDrawImageRotated(740, 200, 1.0, 0.0, gUiImages[6], 1, 0);
  }
  if (page >= 4 && page <= 6) {
    GfxDrawImageRotated(1025, 500, 1.0, 0.0, gUiImages[33], 1, 0);
    GfxDrawImageRotated(1025, 500, 2.0, 0.0, gSyegaIcons[1], 1, 0);
    GfxSetBlend(BLEND_ADD, static_cast<int>((SinDegrees(2 * gFrameCount) + 1.0f) * 128.0f));
    GfxDrawImageRotated(1025, 500, 2.0, 0.0, gSyegaIcons[1], 1, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
  if (page >= 7) GfxDrawImageRotated(740, 200, 1.0, 0.0, gSyegaIcons[1], 1, 0);
}

void DrawBalloonLines(int32_t x, int32_t page, int32_t kind, int32_t selector) {
  for (int32_t k = 0; k < 4; ++k) {
    const char* text = HouseTalkLine(gDialogueTopic, page, k, kind, selector);
    if (text[0] == '\0') break;
    GfxDrawText(x, 415 + 35 * k, text, gColorWhite, gEdgeFonts[2], gColorBlack);
  }
}

}  // namespace

const char* HouseTalkLine(int32_t topic, int32_t page, int32_t line, int32_t kind, int32_t selector) {
  // Any argument out of range, or a kind other than home or house, gives an empty string. Every
  // caller reads that as the end of the lines or the topic.
  if (topic < 0 || topic >= 32 || page < 0 || page >= 32 || line < 0 || line >= 4 || selector < 0 ||
      selector >= 3) {
    return "";
  }
  if (kind == TALK_KIND_HOUSE) return HouseTalkTable[selector][topic][page][line];
  if (kind == TALK_KIND_HOME) return HomeTalkTable[selector][topic][page][line];
  return "";
}

// Returns the index of the last non-empty line, not a count: 0 for no lines or one line, 1 for
// two. The balloons add 35 pixels of height for each index step.
int32_t CountHouseTalkLines(int32_t topic, int32_t page, int32_t kind, int32_t selector) {
  int32_t last = 0;
  for (int32_t line = 0; line < 4; ++line) {
    if (HouseTalkLine(topic, page, line, kind, selector)[0] != '\0') last = line;
  }
  return last;
}

int32_t MeasureHouseTalkWidth(int32_t topic, int32_t page, int32_t kind, int32_t selector) {
  int32_t widest = 0;
  for (int32_t line = 0; line < 4; ++line) {
    const char* text = HouseTalkLine(topic, page, line, kind, selector);
    if (text[0] == '\0') break;
    int32_t w = TextWidth(text, gEdgeFonts[2]);
    if (w > widest) widest = w;
  }
  return widest;
}

// A half-transparent black copy of the tail and box, offset 10 pixels right and down, is drawn as
// a shadow first. Then the box and tail go on top, and the box grows rightwards from x 305 with
// the text width.
void DrawHouseBalloonLeft(int32_t page, int32_t kind, int32_t selector) {
  int32_t l = CountHouseTalkLines(gDialogueTopic, page, kind, selector);
  int32_t w = MeasureHouseTalkWidth(gDialogueTopic, page, kind, selector);
  GfxSetBrightness(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawImageRotated(360, 396, 1.0, kPi, gUiImages[2], 1, 0);
  GfxSetBrightness(255, 255, 255);
  GfxDrawRect(275, 410, w + 315, 470 + 35 * l, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
  DrawBalloonBox(265, 400, w + 305, 460 + 35 * l);
  GfxDrawImageRotated(350, 386, 1.0, kPi, gUiImages[2], 1, 0);
  DrawBalloonLines(285, page, kind, selector);
}

// Mirrors the left balloon: the box grows leftwards from x 1000, and the tail is drawn flipped.
void DrawHouseBalloonRight(int32_t page, int32_t kind, int32_t selector) {
  int32_t l = CountHouseTalkLines(gDialogueTopic, page, kind, selector);
  int32_t w = MeasureHouseTalkWidth(gDialogueTopic, page, kind, selector);
  GfxSetBrightness(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawImageRotated(910, 396, 1.0, kPi, gUiImages[2], 1, 1);
  GfxSetBrightness(255, 255, 255);
  GfxDrawRect(980 - w, 410, 1010, 470 + 35 * l, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
  DrawBalloonBox(970 - w, 400, 1000, 460 + 35 * l);
  GfxDrawImageRotated(900, 386, 1.0, kPi, gUiImages[2], 1, 1);
  DrawBalloonLines(985 - w, page, kind, selector);
}

void UpdateHomeEvent() {
  SaveSlot& slot = CurrentSlot();
  int32_t topic = ChooseHomeTopic();
  gDialogueTopic = topic;
  // The lines are rewritten into the table every frame before the topic's first line is read
  // below.
  LoadHomeEventLines();
  GfxDrawImage(0, 0, gEventImages[6], 0);

  int32_t f = gHomeFrames;
  // Pages turn only after 60 frames, while the portrait slides 21 pixels per frame to x -20.
  if (Pressed(ACT_DECIDE) && f > 60) {
    gHomePage += 1;
    PlaySe(4);
    // Sound 2 plays once, as the page after kBraceletClickPage is reached.
    if (topic == HOME_EVENT_BRACELET && gHomePage == kBraceletClickPage + 1) PlaySe(2);
  }
  GfxDrawImage(f < 59 ? 21 * f - 1259 : -20, 0, gTalkPortraits[0][0], 1);
  gHomeFrames += 1;
  if (f >= 60) DrawHouseBalloonLeft(gHomePage, TALK_KIND_HOME, 0);
  if (topic == HOME_EVENT_BRACELET) DrawBraceletPictures(gHomePage);

  // A page whose first line is empty ends the topic.
  if (HouseTalkLine(topic, gHomePage, 0, TALK_KIND_HOME, 0)[0] != '\0') return;
  // The topic is over: back to the stage in the loaded block.
  gHomeFrames = 0;
  gHomePage = 0;
  gScene = SCENE_STAGE;
  gHomeEventSeen = 1;
  // The rewards are applied only when the topic ends. The bracelet sets Syega 1 to level 0 and
  // equips it, so ChooseHomeTopic no longer picks the bracelet.
  if (topic == HOME_EVENT_BRACELET) {
    slot.syegaLevel[1] = 0;
    slot.equippedSyega = 1;
  } else if (topic == HOME_EVENT_BUTTON) {
    // Clears flags 0 to 5, the six shown as faces on the data-select panel, and flag 9, which
    // picked this topic, so the topic is not chosen again.
    for (int32_t i = 0; i <= 5; ++i) slot.eventFlags[i] = 0;
    slot.eventFlags[9] = 0;
  }
}
