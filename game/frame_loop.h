// The program's wiring: the start-up, the frame loop with its scene table,
// and the state dump that gathers every folder's part.
#pragma once

#include <string>

// The whole start-up and frame loop; the process entry hands over to it.
int GameMain(int argc, char** argv);
// One pass of the frame loop after the message pump (steps 1..13). Returns 0
// to go on, 1 when the loop is to end.
int RunFramePass();
// The runner's state dump (scene, frame count, fade, the slot's header).
void DumpGameState(std::string& json);
