// A small demonstration frame loop on the platform layer, until the game's
// own entry takes its place.
#include <cmath>

#include "platform/platform.h"

int main(int argc, char** argv) {
  // A non-negative result from the command line ends the program at once with that code.
  int code = SysParseCommandLine(argc, argv);
  if (code >= 0) return code;
  double scale = SysPresetWindowScale();
  // 0 means no preset scale, so the player is asked: an answer of 0 gives 0.625, which makes the
  // 1280x720 screen 800x450.
  if (scale == 0) {
    scale = SysAskYesNo("ウインドウサイズ選択",
                        "1280x720で起動しますか？（「いいえ」を選択すると800x450で起動します※非推奨）") == 0
                ? 0.625
                : 1.0;
  }
  ChangeWindowMode(1);
  SysSetWindowScale(scale, -1.0);
  GfxSetScreenMode(1280, 720, 32, 60);
  SysSetWindowTitle("翠影録 -Wandering Lanterns- Ver1.14");
  SysSetWindowIcon(101);
  SysSetRunInBackground(1);
  if (SysInit() == -1 || GfxSetRenderTarget(SCREEN_BACK) != 0) return -1;

  GfxDebugPrintf("lanterns platform demo\n");
  int frame = 0;
  uint32_t next = SysGetTickMs();
  while (SysPumpMessages() == 0) {
    if (GfxClearScreen() != 0) break;
    GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(234, 234, 234), 1);
    for (int i = 0; i < 12; ++i) {
      // Twelve circles 30 degrees (pi / 6) apart on an ellipse, turning 0.02 radians per frame.
      double a = frame * 0.02 + i * M_PI / 6;
      int x = 640 + int(260 * std::cos(a)), y = 360 + int(200 * std::sin(a));
      GfxSetBlend(BLEND_ALPHA, 96 + i * 12);
      GfxDrawCircle(x, y, 40, GfxMakeColor(240, 150 + i * 8, 40), 1);
    }
    GfxSetBlend(BLEND_NONE, 0);
    GfxDrawRect(440, 330, 840, 390, GfxMakeColor(40, 40, 60), 0);
    GfxDrawCircle(640, 360, 20 + SysRandom(4), GfxMakeColor(255, 220, 120), 1);
    ++frame;
    next += 16;
    uint32_t now = SysGetTickMs();
    // next advances 16 ms a frame; the signed difference survives tick wraparound, and a late
    // frame waits not at all until the schedule is caught up.
    if (int32_t(next - now) > 0) SysWaitMs(int(next - now));
    GfxPresent();
  }
  SysShutdown();
  return 0;
}
