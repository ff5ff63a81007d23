// Start-up, window, clock, random numbers and the message pump, plus the
// services the archive layer needs (memory, error log, locks, folders).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

int SysInit();  // 0, or -1 when the platform cannot start (the line saying why is written)
// The exit code of a run that the display fails: the window, its renderer or
// its drawing surface cannot be made, or the display goes away under the
// running program (which then ends at once, from inside the platform).
enum { SYS_EXIT_DISPLAY_FAILED = 3 };
// Ends what SysInit started; before SysInit (or after it failed), lets go of
// the display SysCheckDisplay holds.
int SysShutdown();
// Runs the message pump once: 0 while the window is open, non-zero once closed.
int SysPumpMessages();

int SysSetWindowScale(double x, double y);  // y of 0 or less = x
int SysSetWindowTitle(const char* text);
int SysSetWindowIcon(int resourceId);
int SysSetRunInBackground(int flag);

// The window-size question in a window of its own: SYS_ASK_YES, SYS_ASK_NO,
// SYS_ASK_CLOSED when the player closed the window without answering, or
// SYS_ASK_FAILED when it cannot be asked. caption and text are Shift-JIS;
// plainCaption and plainText their ASCII form, shown where no Japanese face
// exists.
enum { SYS_ASK_CLOSED = -2, SYS_ASK_FAILED = -1, SYS_ASK_NO = 0, SYS_ASK_YES = 1 };
int SysAskYesNo(const char* caption, const char* text, const char* plainCaption, const char* plainText);
// The user's local application data folder ($XDG_DATA_HOME or
// ~/.local/share), without a trailing separator. 0; SYS_PATH_NONE when
// neither names an absolute folder; SYS_PATH_TOO_LONG when the chosen one
// does not fit in size bytes (the other is not tried).
enum { SYS_PATH_NONE = -1, SYS_PATH_TOO_LONG = -2 };
int SysGetLocalAppDataPath(char* buffer, size_t size);

// Monotonic milliseconds with a large starting value (virtual when headless).
uint32_t SysGetTickMs();
// Waits while keeping the window responsive (advances the virtual clock).
int SysWaitMs(int ms);
// A plain sleep with no message pump (the archive reader's polls).
void SysSleep(int ms);
// Uniform 0..max: an MT19937 output r scaled as floor(r x (max + 1) / 2^32).
int SysRandom(int max);
void SysSeedRandom(uint32_t seed);

// Services of the archive layer.
void* SysAlloc(size_t size);
void SysFree(void* memory);
// A line on standard error. The format is the game's own text (code page
// 932, shown as UTF-8); the arguments are printed as given, so a name from
// the environment or the command line keeps its bytes. The message is
// written whole, at once, as one line: a control character other than the
// newline that ends it is escaped (\n, \r, \t, \xHH).
void SysLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line of the game's own text (code page 932), shown as UTF-8 like a
// SysLogError format; the text is not a format ('%' is printed as it is).
void SysLogGameText(const char* text);

enum { CHARSET_OTHER = 0, CHARSET_SHIFTJIS = 1, CHARSET_KOREAN = 2, CHARSET_BIG5 = 3, CHARSET_GBK = 4 };
// 1 when the byte starts a double-byte character in the character set.
int SysIsLeadByte(unsigned char byte, int charSet);

struct SysDate {
  int year, month, day, hour, minute, second, milliseconds;
};
// A Windows FILETIME (100 ns ticks since 1601) as a calendar date (UTC).
void SysFileTimeToDate(uint64_t fileTime, SysDate* date);

struct SysLock;
SysLock* SysCreateLock();
void SysDeleteLock(SysLock* lock);
void SysEnterLock(SysLock* lock);
void SysLeaveLock(SysLock* lock);

// The longest path the system takes, its terminating byte included: the
// size of every buffer that holds a whole path (folders, save files).
enum { SYS_PATH_MAX = 4096 };

// The process's current folder. 0, or -1.
int SysGetCurrentDir(char* buffer, size_t size);
int SysSetCurrentDir(const char* path);

// The runner's command line (--headless, --frames, --seed, --input,
// --screenshot, --dump-state, --data, --window-scale, --update-url, --help).
// Called first by main. Returns -1 to go on, else the exit code to end with
// (0 after --help, 2 for a bad option, an unreadable file or help that
// standard output does not take).
int SysParseCommandLine(int argc, char** argv);
// After the command line: -1 when the working folder holds img/ or img.mgd,
// else 2 with a message naming the folder.
int SysCheckContentFolder();
// After the content check: -1 when the run is headless or SDL opens a video
// driver that shows a window, else 2 with a message pointing at --headless
// (the offscreen and dummy drivers show nothing: the window-size question
// would wait for a key that can never come). The display found is held for
// the question and the window, to SysShutdown.
int SysCheckDisplay();
// Whether a window start found no display to show a window on (the message
// is written): why SysAskYesNo failed or SysInit gave -1. The start then
// ends with 2.
bool SysDisplayMissing();
// The window-size answer given on the command line: 1.0, 0.625, or 0 when
// the question is to be asked.
double SysPresetWindowScale();

// The state dump: the game registers a function that writes one JSON object
// describing its state; the runner calls it at each --dump-state frame.
using SysStateDumper = void (*)(std::string& json);
void SysSetStateDumper(SysStateDumper dumper);
