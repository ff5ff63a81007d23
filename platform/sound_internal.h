// What the system module needs of the sound module.
#pragma once

// Closes the audio device and frees every sound (SysShutdown).
void SndShutdown();
