// The frame pacing: a fixed sixty frames a second and the measured average.
#pragma once

#include <cstdint>

extern int32_t gPaceIndex;
extern int32_t gPaceWindowStart;
extern int32_t gPaceLastTick;
extern int32_t gPaceFrameTimes[60];
extern double gPaceAverage;

void PaceFrame();
