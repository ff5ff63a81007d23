// Glue between the platform's own modules. Not part of the game's interface.
#pragma once

#include <cstdint>

// Headless: software target, virtual clock, no window, audio or pads. Chosen
// by --headless, or by LANTERNS_HEADLESS_TEST=1 in the environment (tests).
bool PlatformIsHeadless();
void PlatformSetHeadless(bool headless);

// The virtual clock of headless runs: a wait advances it at once.
void ClockAdvanceVirtual(uint32_t ms);

// The stream module chosen by SysUseStreamModule: started and installed by
// SysInit, ended (and the plain-file set restored) by SysShutdown.
int FileStartStreamModule();
void FileEndStreamModule();
// Closes every FileOpen handle still open (shutdown).
void FileCloseAll();
