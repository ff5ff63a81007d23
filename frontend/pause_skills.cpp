// The pause menu's skills tab: the combo chain and the cross of technique
// slots, and the 3 x 3 pickers that fill them.
#include <cstdio>

#include "frontend/menu_screen.h"
#include "frontend/pause.h"

namespace {

// PICKER_COMBO and PICKER_TECHNIQUE equal gSkillRow plus one, which UpdateSlotChoice stores in
// gPauseSubMode; PICKER_NONE means no picker is open.
enum { PICKER_NONE = 0, PICKER_COMBO = 1, PICKER_TECHNIQUE = 2 };
// Slot numbers index kCrossMoves, kTechniqueSlots and the save slot's techniqueSlot array alike.
enum { SLOT_CENTRE = 0, SLOT_UP = 1, SLOT_RIGHT = 2, SLOT_DOWN = 3, SLOT_LEFT = 4 };
// COMBO_STEPS_SHOWN bounds the cursor on the combo row, while COMBO_CHAIN_LENGTH is the whole
// chain that ChooseCombo clears or fills.
enum { COMBO_STEPS_SHOWN = 4, COMBO_CHAIN_LENGTH = 32 };

// Where each arrow leads from each technique slot (-1 stays; kToComboRow
// leaves the cross for the combo row).
constexpr int32_t kToComboRow = -2;
// Rows are indexed by the current slot and columns follow the order of the actions array in
// UpdateCross; pressing left on the up slot reads row 1, column 2, and moves to SLOT_LEFT.
const int32_t kCrossMoves[5][4] = {
    // up, down, left, right
    {SLOT_UP, SLOT_DOWN, SLOT_LEFT, SLOT_RIGHT},        // centre
    {kToComboRow, SLOT_CENTRE, SLOT_LEFT, SLOT_RIGHT},  // up
    {SLOT_UP, SLOT_DOWN, SLOT_CENTRE, -1},              // right
    {SLOT_CENTRE, -1, SLOT_LEFT, SLOT_RIGHT},           // down
    {SLOT_UP, SLOT_DOWN, -1, SLOT_CENTRE},              // left
};

struct SlotPlace {
  int32_t x;
  int32_t y;
};
// Screen positions indexed by slot: the up and down slots sit 50 pixels above and below the
// centre, the side slots 180 pixels left and right of it.
const SlotPlace kTechniqueSlots[5] = {{640, 510}, {640, 460}, {820, 510}, {640, 560}, {460, 510}};

// Ids outside 0 to 15 draw icon 0, so a bad saved id cannot index past the icon arrays.
int32_t IconIndex(int32_t id) { return id >= 0 && id < 16 ? id : 0; }

// A level of 0 or less marks a skill not learnt, which UpdatePicker refuses to move onto and
// DrawPicker leaves empty; `id` is not checked here, and both callers pass 0 to 8.
int32_t PickerLevel(int32_t picker, int32_t id) {
  const SaveSlot& slot = CurrentSlot();
  return picker == PICKER_COMBO ? slot.comboLevel[id] : slot.techniqueLevel[id];
}

// Actions are tested in the order up, down, left, right and only the first pressed one is handled,
// so a diagonal press moves along one axis; leaving through the top of the up slot returns to the
// combo row with gTechniqueDir kept.
void UpdateCross() {
  const int32_t actions[4] = {ACT_UP, ACT_DOWN, ACT_LEFT, ACT_RIGHT};
  // A gTechniqueDir outside the cross is read as the centre.
  int32_t dir = gTechniqueDir >= 0 && gTechniqueDir < 5 ? gTechniqueDir : SLOT_CENTRE;
  for (int32_t a = 0; a < 4; ++a) {
    if (!Pressed(actions[a])) continue;
    int32_t to = kCrossMoves[dir][a];
    if (to == kToComboRow) {
      gSkillRow = 0;
      PlaySe(2);
    } else if (to >= 0) {
      gTechniqueDir = to;
      PlaySe(2);
    } else if (actions[a] == ACT_DOWN) {
      PlaySe(2);
    }
    return;
  }
}

// Decide, cancel and the arrows are checked in that order, one action per frame; decide opens the
// picker for the row in use, row 0 giving PICKER_COMBO and row 1 PICKER_TECHNIQUE.
void UpdateSlotChoice() {
  if (Pressed(ACT_DECIDE)) {
    gPauseSubMode = gSkillRow + 1;
    gPauseSubCursor = 0;
    PlaySe(4);
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    // Cancel leaves the tab and resets every cursor, so the tab reopens on the first combo step.
    gPauseOpen = PAUSE_OPEN_TABS;
    gPauseCursor = 0;
    gPauseSubCursor = 0;
    gSkillRow = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
  } else if (gSkillRow == 0) {
    if (Pressed(ACT_LEFT) && gPauseCursor > 0) {
      gPauseCursor -= 1;
      PlaySe(2);
    } else if (Pressed(ACT_RIGHT) && gPauseCursor < COMBO_STEPS_SHOWN - 1) {
      gPauseCursor += 1;
      PlaySe(2);
    } else if (Pressed(ACT_DOWN)) {
      gSkillRow = 1;
      gTechniqueDir = SLOT_UP;
      PlaySe(2);
    }
  } else {
    UpdateCross();
  }
}

// Writes `id` at the combo step under gPauseCursor and keeps the chain free of holes before it.
void ChooseCombo(int32_t id) {
  SaveSlot& slot = CurrentSlot();
  int32_t step = gPauseCursor >= 0 && gPauseCursor < COMBO_CHAIN_LENGTH ? gPauseCursor : 0;
  slot.comboChain[step] = id;
  // With the chain 3, 0, 0, 0, choosing 5 at step 2 gives 3, 5, 5, 0; choosing 0 at step 1 instead
  // leaves 3 followed by zeros to the end of the chain.
  if (id == 0) {
    // The chain ends here.
    for (int32_t j = step; j < COMBO_CHAIN_LENGTH; ++j) slot.comboChain[j] = 0;
  } else {
    // No gap is left before it.
    for (int32_t j = 0; j < step; ++j) {
      if (slot.comboChain[j] == 0) slot.comboChain[j] = id;
    }
  }
}

// An out-of-range gTechniqueDir writes the centre slot, the same fallback UpdateCross uses.
void ChooseTechnique(int32_t id) {
  SaveSlot& slot = CurrentSlot();
  int32_t dir = gTechniqueDir >= 0 && gTechniqueDir < 5 ? gTechniqueDir : SLOT_CENTRE;
  slot.techniqueSlot[dir] = id;
  // The left and right slots hold one technique, used facing either way.
  if (dir == SLOT_LEFT || dir == SLOT_RIGHT) {
    slot.techniqueSlot[SLOT_LEFT] = id;
    slot.techniqueSlot[SLOT_RIGHT] = id;
  }
}

// The picker's cell is gPauseSubCursor, read as row id / 3 and column id % 3 of the 3 x 3 grid.
void UpdatePicker() {
  int32_t picker = gPauseSubMode;
  int32_t id = gPauseSubCursor >= 0 && gPauseSubCursor < 9 ? gPauseSubCursor : 0;
  if (Pressed(ACT_CANCEL)) {
    gPauseSubMode = PICKER_NONE;
    gPauseSubCursor = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
    return;
  }
  // Any open mode other than PICKER_COMBO writes a technique; either way the picker closes after
  // the choice.
  if (Pressed(ACT_DECIDE)) {
    if (picker == PICKER_COMBO) {
      ChooseCombo(id);
    } else {
      ChooseTechnique(id);
    }
    gPauseSubMode = PICKER_NONE;
    gPauseSubCursor = 0;
    PlaySe(4);
    Consume(ACT_DECIDE);
    return;
  }
  // Id 4 is row 1, column 1: up gives 1 and right gives 5. With several arrows held the later test
  // wins, so right overrides left, down and up.
  int32_t row = id / 3, column = id % 3;
  int32_t to = -1;
  if (Pressed(ACT_UP) && row > 0) to = id - 3;
  if (Pressed(ACT_DOWN) && row < 2) to = id + 3;
  if (Pressed(ACT_LEFT) && column > 0) to = id - 1;
  if (Pressed(ACT_RIGHT) && column < 2) to = id + 1;
  // Only a skill that has been learnt can be chosen.
  if (to >= 0 && PickerLevel(picker, to) > 0) {
    gPauseSubCursor = to;
    PlaySe(2);
  }
}

// What the two pickers differ in: panel image, title text, cursor image and the icon array indexed
// by id.
struct PickerStyle {
  int32_t panel;
  const char* title;
  int32_t cursor;
  const int32_t* icons;
};

// Draws `count` copies of one status image, `pitch` pixels apart starting at x.
void DrawReactMarks(int32_t x, int32_t y, int32_t count, int32_t pitch) {
  for (int32_t i = 0; i < count; ++i) GfxDrawImage(x + pitch * i, y, gStatusUiImages[0], 1);
}

// Draws the panel at alpha 220, then the cursor cell, then each learnt skill's icon at 460 + 180 x
// column, 305 + 80 x row.
void DrawPicker(const PickerStyle& style, int32_t picker) {
  GfxSetBlend(BLEND_ALPHA, 220);
  GfxDrawImageRotated(640, 360, 1.0, 0.0, style.panel, 1, 0);
  GfxSetBlend(BLEND_NONE, 0);
  DrawTextCentred(640, 202, style.title, gColorBlack, gEdgeFonts[2], gColorWhite);
  int32_t c = gPauseSubCursor >= 0 && gPauseSubCursor < 9 ? gPauseSubCursor : 0;
  GfxDrawImageRotated(460 + 180 * (c % 3), 305 + 80 * (c / 3), 1.0, 0.0, style.cursor, 1, 0);
  for (int32_t id = 0; id < 9; ++id) {
    int32_t level = PickerLevel(picker, id);
    if (level <= 0) continue;
    int32_t column = id % 3, row = id / 3;
    GfxDrawImageRotated(460 + 180 * column, 305 + 80 * row, 1.0, 0.0, style.icons[id], 1, 0);
    // Id 0 shows its icon but no level text and no marks.
    if (id < 1) continue;
    char text[32];
    std::snprintf(text, sizeof text, "LEVEL%d", level);
    DrawTextCentred(500 + 180 * column, 330 + 80 * row, text, gColorBlack, gEdgeFonts[0], gColorWhite);
    // In the combo picker ids 1 and 2 take one mark and ids 3 to 8 two marks 20 pixels apart; in
    // the technique picker ids 1, 2 and 3 carry three, four and two marks at fixed spots and the
    // others none.
    if (picker == PICKER_COMBO) {
      if (id <= 2) {
        DrawReactMarks(415 + 180 * column, 337 + 80 * row, 1, 0);
      } else {
        DrawReactMarks(405 + 180 * column, 337 + 80 * row, 2, 20);
      }
    } else if (id == 1) {
      DrawReactMarks(580, 337, 3, 15);
    } else if (id == 2) {
      DrawReactMarks(751, 337, 4, 16);
    } else if (id == 3) {
      DrawReactMarks(405, 417, 2, 20);
    }
  }
}

}  // namespace

// Any gPauseSubMode other than the two picker values leaves the slot choice in charge.
void UpdatePauseSkillsTab() {
  if (gPauseSubMode == PICKER_COMBO || gPauseSubMode == PICKER_TECHNIQUE) {
    UpdatePicker();
  } else {
    UpdateSlotChoice();
  }
}

// Both rows are drawn whether or not the tab is entered; cursors and pickers appear only while
// gPauseOpen equals PAUSE_SKILLS + 2.
void DrawPauseSkillsTab() {
  const SaveSlot& slot = CurrentSlot();
  bool inside = gPauseOpen == PAUSE_SKILLS + 2;
  GfxDrawImage(170, 190, gUiImages[14], 1);
  for (int32_t i = 0; i < COMBO_STEPS_SHOWN; ++i) {
    // Steps are 220 pixels apart, and a joining image sits halfway, 110 pixels right of each step
    // but the last.
    int32_t x = 260 + 220 * i;
    if (inside && gSkillRow == 0 && gPauseCursor == i) GfxDrawImageRotated(x, 310, 1.0, 0.0, gUiImages[17], 1, 0);
    GfxDrawImageRotated(x, 310, 1.0, 0.0, gComboIcons[IconIndex(slot.comboChain[i])], 1, 0);
    if (i < COMBO_STEPS_SHOWN - 1) GfxDrawImageRotated(x + 110, 310, 1.0, 0.0, gUiImages[16], 1, 0);
  }
  GfxDrawImage(170, 400, gUiImages[15], 1);
  for (int32_t d = 0; d < 5; ++d) {
    const SlotPlace& p = kTechniqueSlots[d];
    GfxDrawImageRotated(p.x, p.y, 1.0, 0.0, gTechniqueIcons[IconIndex(slot.techniqueSlot[d])], 1, 0);
  }
  // The cross cursor is skipped when gTechniqueDir is out of range, whereas input falls back to
  // the centre.
  if (inside && gSkillRow == 1 && gTechniqueDir >= 0 && gTechniqueDir < 5) {
    const SlotPlace& p = kTechniqueSlots[gTechniqueDir];
    GfxDrawImageRotated(p.x, p.y, 1.0, 0.0, gUiImages[27], 1, 0);
  }
  if (!inside) return;
  if (gPauseSubMode == PICKER_COMBO) DrawComboPicker();
  if (gPauseSubMode == PICKER_TECHNIQUE) DrawTechniquePicker();
}

void DrawComboPicker() {
  DrawPicker({gUiImages[26], "コンボを選択してください", gUiImages[17], gComboIcons}, PICKER_COMBO);
}

void DrawTechniquePicker() {
  DrawPicker({gUiImages[28], "テクニカルを選択してください", gUiImages[27], gTechniqueIcons}, PICKER_TECHNIQUE);
}
