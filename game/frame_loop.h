// The program's wiring: the start-up, the frame loop with its scene table,
// and the state dump that gathers every folder's part.
#pragma once

#include <string>

// The whole start-up and frame loop; the process entry hands over to it.
int GameMain(int argc, char** argv);
// One pass of the frame loop after the message pump: clear the screen, read
// the keyboard, run the scene, show the music banner, count the play time,
// poll the actions, step the fade, count the frame, show the trophy pop-up,
// pace and present. Returns 0 to go on, 1 when the loop is to end.
int RunFramePass();
// The runner's state dump (scene, frame count, fade, the slot's header).
void DumpGameState(std::string& json);
