// Drawing objects: their animation frames, the zoom, the heroine's glow and
// afterimages, and the digits of numbers drawn as pictures.
#pragma once

#include <cstdint>

struct AfterimagePose {
  float x;
  float y;
  int32_t anim;
  int32_t frame;
  int32_t facing;
  double angle;
};

// Pi, and pi rounded to a float and widened back: the degree conversions,
// the mirrored drawing angle and the HUD's turned arrows use the second.
constexpr double kPi = 3.141592653589793;
constexpr double kFloatPi = 3.1415927410125732;

extern float gZoom;
extern float gZoomCenterX;
extern float gZoomCenterY;
extern int32_t gPlayerGlow;
extern AfterimagePose gAfterimages[16];
extern int32_t gDigits[9];

void DrawObject(float screenX, float screenY, int32_t slot);
void DrawObjectLayer(int32_t layer);
void DrawPlayerAfterimages();
int32_t GetTopDigitIndex(int32_t n);
int32_t GetDigit(int32_t n, int32_t i);
int32_t RadiansToDegrees(double r);
double DegreesToDrawAngle(int32_t d);
