// The runner's options as the rest of the platform sees them. Internal.
#pragma once

#include <cstdint>

// Frames are main-loop passes, counted from 1.
void RunnerScriptedKeys(int frame, unsigned char* state);
int RunnerScriptedPad(int frame, int pad);
// Screenshots and dumps due at the end of this frame.
void RunnerFrameEnded(int frame);
// True once --frames N passes have run.
bool RunnerFramesDone(int framesEnded);
// The --seed value, if one was given.
bool RunnerSeed(uint32_t* seed);
// True when a screenshot or dump could not be written or its frame was never
// reached; reports each one not reached (the run is over when this is asked).
bool RunnerOutputFailed();
// Forgets every option (tests parse several command lines in one process).
void RunnerReset();
