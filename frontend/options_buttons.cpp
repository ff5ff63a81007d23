// The button configuration (current bindings, reset chord) and the capture
// screen that records fourteen new bindings one action after another.
#include <cstdio>
#include <cstring>

#include "frontend/menu_screen.h"
#include "frontend/options.h"

// Runs the button configuration screen and the capture screen it hands over to. The configuration
// screen shows the current joypad or keyboard bindings of the row under the cursor and watches for
// the reset chord. On decide it either sets gCaptureDevice to that row and switches gTitleState to
// the capture screen, or writes both settings files and returns to the options. The capture screen
// records one code per step into gCaptureCodes, with its cursor as the step, and copies them over
// the chosen device's bindings only once all fourteen are in. Escape leaves it with the bindings
// untouched.
ButtonConfigScreenState gButtonConfigScreen;
CaptureScreenState gCaptureScreen;
// Set from the configuration cursor, so row 0 captures for the joypad and row 1 for the keyboard.
int32_t gCaptureDevice;
// A staging copy: the bindings themselves change only when the fourteenth code is accepted, so
// leaving with Escape keeps the old ones.
int32_t gCaptureCodes[CONFIGURABLE_ACTIONS];

namespace {

constexpr int32_t kKeyEsc = 0x01;
constexpr int32_t kKeyBackSpace = 0x0E;
constexpr int32_t kKeyNumpadEnter = 0x9C;
// The reset chord: the keys 1 and 3 of the main keyboard row.
constexpr int32_t kKeyOne = 0x02;
constexpr int32_t kKeyThree = 0x04;
// The common actions (decide, cancel, menu assist, menu) start here; they
// may reuse the codes of the six play actions.
constexpr int32_t kFirstCommonStep = 10;

// Indexed by the configuration cursor; row 2 is the way back.
const char* const kConfigFooters[3] = {
    "○ボタンを押すと、パッドのボタン設定が始まります",
    "○ボタンを押すと、キーボードのボタン設定が始まります",
    "オプションメニューにもどります",
};

// Indexed by the capture step, in the order the codes are stored in the bindings.
const char* const kCapturePrompts[CONFIGURABLE_ACTIONS] = {
    "上方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "下方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "左方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "右方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "攻撃に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "ジャンプスキルに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "魔剣開放（一時的能力上昇）に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "ガードスキルに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "トリガーに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "ポーズメニューに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "決定・会話などに使用するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "キャンセルなどに使用するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "メニュー補助などに使用するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "メニューなどに使用するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
};

struct Label {
  int32_t x;
  int32_t y;
  const char* text;
};
// Fixed captions drawn left of the three columns DrawBindingCode fills: directions at x 515, play
// actions at 765 or 775, common actions at 970.
const Label kBindingLabels[] = {
    {420, 100, "＜方向＞"}, {430, 150, "↑"},   {430, 190, "↓"},   {430, 230, "←"},   {430, 270, "→"},
    {650, 100, "＜行動＞"}, {650, 150, "斬撃"}, {650, 190, "跳躍"}, {650, 230, "魔剣"}, {650, 270, "防御"},
    {650, 310, "引金"},     {650, 350, "静止"}, {860, 100, "＜共通＞"}, {870, 150, "○"}, {870, 190, "×"},
    {870, 230, "□"},       {870, 270, "△"},
};

// Writes the volume file as well as the button file; a chord reset made on this screen is saved
// even when leaving with cancel (sound 3) rather than decide (sound 4).
void LeaveToOptions(int32_t se) {
  LeaveScreen(gButtonConfigScreen, TITLE_OPTIONS);
  WriteButtonConfig();
  WriteVolume();
  PlaySe(se);
}

void DrawBindingsPanel() {
  GfxDrawRect(380, 70, 1100, 400, gColorBlack, 1);
  GfxDrawRect(382, 72, 1098, 398, gColorWhite, 0);
}

// The code of action k (device 0: a joypad bit number, 1: a key name),
// centred in the action's column.
void DrawBindingCode(int32_t k, int32_t device, int32_t code) {
  char text[64];
  if (device == 0) {
    std::snprintf(text, sizeof text, "%d", code);
  } else {
    std::snprintf(text, sizeof text, "%s", code >= 0 && code < 256 ? gKeyNames[code] : "");
  }
  // Four direction rows, six play-action rows and four common rows, 40 px apart; for example
  // keyboard action 6 lands at (775, 230) and action 11 at (970, 190).
  int32_t x, y;
  if (k < 4) {
    x = 515;
    y = 150 + 40 * k;
  } else if (k < kFirstCommonStep) {
    x = device == 0 ? 765 : 775;
    y = 150 + 40 * (k - 4);
  } else {
    x = 970;
    y = 150 + 40 * (k - kFirstCommonStep);
  }
  int32_t w = GfxMeasureText(text, static_cast<int>(std::strlen(text)), gEdgeFonts[3]);
  GfxDrawText(x - w / 2, y, text, gColorWhite, gEdgeFonts[3], gColorBlack);
}

// Whether a candidate code is already taken at this step: the play actions
// must all differ; the common actions differ from the directions and from
// one another.
bool CodeAlreadyUsed(int32_t step, int32_t code) {
  // Only earlier steps are compared, so a code may repeat one left behind by BackSpace. At step 10
  // the entries 4 to 9 are skipped, letting decide share the attack code but not a direction's; at
  // step 5 all of 0 to 4 are checked.
  for (int32_t i = 0; i < step; ++i) {
    if (step >= kFirstCommonStep && i >= 4 && i < kFirstCommonStep) continue;
    if (gCaptureCodes[i] == code) return true;
  }
  return false;
}

void LeaveCapture() {
  gCaptureScreen.entered = 0;
  gTitleState = TITLE_BUTTON_CONFIG;
}

// Stores an accepted code; true when the fourteenth completed the capture.
bool AcceptCode(int32_t code) {
  CaptureScreenState& s = gCaptureScreen;
  PlaySe(4);
  gCaptureCodes[s.cursor] = code;
  s.cursor += 1;
  // UpdateCaptureInput waits until stepDelay passes 10, so input resumes 11 frames after an
  // accept, or 31 frames when the common actions begin. From step 10 the play-action codes stop
  // counting as used, so the pad button just given to step 9 would be accepted again if still
  // held.
  s.stepDelay = s.cursor == kFirstCommonStep ? -20 : 0;
  // Reached only with the cursor at 14; the whole set is copied at once.
  if (s.cursor < CONFIGURABLE_ACTIONS) return false;
  InputBinding* bindings = gCaptureDevice == 0 ? gPadBindings : gKeyBindings;
  for (int32_t k = 0; k < CONFIGURABLE_ACTIONS; ++k) bindings[k].code = gCaptureCodes[k];
  LeaveCapture();
  return true;
}

void ScanPad() {
  const CaptureScreenState& s = gCaptureScreen;
  // Without a pad the word stays 0 and matches no bit. A code is taken only when exactly one
  // button is down: buttons 2 and 5 together give 0x24, which equals no single bit.
  uint32_t word = gPadIndex >= 1 ? static_cast<uint32_t>(InpReadPad(gPadIndex)) : 0u;
  for (int32_t j = 0; j < 32; ++j) {
    if (word != (1u << j)) continue;
    if (CodeAlreadyUsed(s.cursor, j)) {
      // The button stays held, so the refusal repeats every fifth frame.
      if (s.frames % 5 == 0) PlaySe(3);
      return;
    }
    AcceptCode(j);
    return;
  }
}

void ScanKeyboard() {
  for (int32_t k = 0; k < 256; ++k) {
    if (gKeyHeld[k] != 1) continue;
    // Numpad Enter ends the scan without being recorded.
    if (k == kKeyNumpadEnter) return;
    if (CodeAlreadyUsed(gCaptureScreen.cursor, k)) {
      // Keyboard keys count only on their first frame, so the refusal sounds once per press.
      PlaySe(3);
      return;
    }
    // A false result keeps scanning, so two keys pressed on the same frame fill two successive
    // steps, the lower code first and the second checked against the first.
    if (AcceptCode(k)) return;
  }
}

void UpdateCaptureInput() {
  CaptureScreenState& s = gCaptureScreen;
  if (s.stepDelay <= 10) return;
  if (gKeyHeld[kKeyEsc] == 1) {
    LeaveCapture();
    return;
  }
  // The step goes back but its old code stays in gCaptureCodes, undrawn and overwritten by the
  // next accept. At step 0 BackSpace is not caught here and reaches the keyboard scan like any
  // other key.
  if (s.cursor > 0 && gKeyHeld[kKeyBackSpace] == 1) {
    s.cursor -= 1;
    return;
  }
  if (gCaptureDevice == 0) {
    ScanPad();
  } else {
    ScanKeyboard();
  }
}

// Each branch puts the first row of its column at y 145; step 6, for instance, gives 40 * 6 - 15 =
// 225, the third play-action row.
void DrawCaptureMark(int32_t s) {
  int32_t x1, y1;
  if (s < 4) {
    x1 = 400;
    y1 = 145 + 40 * s;
  } else if (s < kFirstCommonStep) {
    x1 = 620;
    y1 = 40 * s - 15;
  } else {
    x1 = 850;
    y1 = 40 * s - 255;
  }
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawRect(x1, y1, x1 + 180, y1 + 40, gColorRed, 1);
  GfxSetBlend(BLEND_NONE, 0);
}

}  // namespace

void DrawButtonBindings() {
  for (const Label& l : kBindingLabels) GfxDrawText(l.x, l.y, l.text, gColorWhite, gEdgeFonts[3], gColorBlack);
}

void UpdateButtonConfig() {
  ButtonConfigScreenState& s = gButtonConfigScreen;
  // resetMessageFrames starts above 120, so the hint line shows instead of the reset notice.
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.resetMessageFrames = 130;
  }
  if (Pressed(ACT_DECIDE)) {
    PlaySe(4);
    // Cursor 0 is the joypad, 1 the keyboard, 2 the way back.
    if (s.cursor < 2) {
      gCaptureDevice = s.cursor;
      LeaveScreen(s, TITLE_BUTTON_CAPTURE);
    } else {
      LeaveToOptions(4);
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    LeaveToOptions(3);
    Consume(ACT_CANCEL);
  } else {
    MoveCursor(s, 2);
  }
  // The chord fires once per press: both counters jump past its window.
  if (gKeyHeld[kKeyOne] >= 1 && gKeyHeld[kKeyOne] <= 4 && gKeyHeld[kKeyThree] >= 1 && gKeyHeld[kKeyThree] <= 4) {
    gKeyHeld[kKeyOne] = 10;
    gKeyHeld[kKeyThree] = 10;
    // Shows the red reset notice for the next 120 frames.
    s.resetMessageFrames = 0;
    SetDefaultButtonConfig();
  }

  DrawMenuBand(true);
  for (int32_t i = 0; i < 3; ++i) DrawMenuRow(i, s.cursor, s.framesSinceMove, 9);
  // The bindings panel shows only for the two device rows, and for the device under the cursor.
  if (s.cursor == 0 || s.cursor == 1) {
    DrawBindingsPanel();
    DrawButtonBindings();
    const InputBinding* bindings = s.cursor == 0 ? gPadBindings : gKeyBindings;
    for (int32_t k = 0; k < CONFIGURABLE_ACTIONS; ++k) DrawBindingCode(k, s.cursor, bindings[k].code);
  }
  int32_t row = s.cursor >= 0 && s.cursor < 3 ? s.cursor : 0;
  DrawFooter(kConfigFooters[row]);
  if (s.resetMessageFrames < 120) {
    GfxDrawText(15, 440, "ボタン設定を全てリセットしました", gColorRed, gFonts[1]);
  } else {
    GfxDrawText(15, 440, "※キーボードの左上の１と３を同時に押すとボタン設定がリセットできます", gColorBlack, gFonts[1]);
  }
  if (s.resetMessageFrames < 1000000) s.resetMessageFrames += 1;
  CountScreenFrame(s);
}

void UpdateButtonCapture() {
  CaptureScreenState& s = gCaptureScreen;
  // The first frame only resets the step and delay; input starts on the next.
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.frames = 0;
    s.stepDelay = 0;
  } else {
    UpdateCaptureInput();
  }

  DrawMenuBand(true);
  DrawBindingsPanel();
  // After the last accept the cursor is 14: all codes are drawn, with no mark and no prompt.
  int32_t step = s.cursor >= 0 && s.cursor < CONFIGURABLE_ACTIONS ? s.cursor : CONFIGURABLE_ACTIONS;
  if (step < CONFIGURABLE_ACTIONS) DrawCaptureMark(step);
  DrawButtonBindings();
  for (int32_t k = 0; k < step; ++k) DrawBindingCode(k, gCaptureDevice, gCaptureCodes[k]);
  if (step < 4) {
    GfxDrawText(15, 675, kCapturePrompts[step], gColorBlack, gFonts[3]);
  } else if (step < CONFIGURABLE_ACTIONS) {
    GfxDrawText(15, 677, kCapturePrompts[step], gColorBlack, gFonts[2]);
  }
  // frames paces the joypad refusal sound in ScanPad.
  if (s.frames < 1000000) s.frames += 1;
  if (s.stepDelay < 1000000) s.stepDelay += 1;
}
