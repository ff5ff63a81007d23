// Sound effects and music: MP3 sounds with loop points, played by our own
// mixer. Handles from 1; 0 and -1 are silent no-ops.
#pragma once

enum { PLAY_NORMAL = 0, PLAY_BACKGROUND = 1, PLAY_LOOP = 3 };

// -1 when missing or undecodable. bufferCount (1..8): how many plays of the
// sound may overlap; a further play restarts the oldest.
int SndLoad(const char* path, int bufferCount = 3, int unused = -1);
// PLAY_NORMAL plays once like PLAY_BACKGROUND. fromStart 0 resumes a stopped
// sound where it stopped and leaves a playing one alone.
int SndPlay(int sound, int playType, int fromStart = 1);
int SndStop(int sound);
int SndDelete(int sound, int keepLogical = 0);
int SndIsPlaying(int sound);  // 1 only while playing, loops included
int SndSetLoopPoint(int ms, int sound);
// volume 0..255, heard as trunc(1000 x log10(volume / 255)) hundredths of a
// decibel with a floor of -10,000.
int SndSetVolume(int volume, int sound);
