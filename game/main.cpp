// The process entry: everything else is the game's own start-up.
#include "game/frame_loop.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
