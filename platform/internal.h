// Glue between the platform's own modules. Not part of the game's interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Opens /dev/null on each standard descriptor (0, 1, 2) that is closed, so
// that no file opened later takes its number. Called first, before anything
// opens a file (process_start.cpp).
void HoldStandardDescriptors();
// Whether standard descriptor `fd` was closed at the start (and now holds
// /dev/null): output meant for it has nowhere to go, and fails as before.
bool StandardDescriptorFoundClosed(int fd);
// Lets a write past the file-size limit fail like one on a full disk, and one
// into a pipe whose reader has gone fail with EPIPE, where SIGXFSZ or SIGPIPE
// would end the run (process_start.cpp).
void CatchWriteSignals();
// Holds the folder the program starts in, whatever becomes of it (deleted,
// never searchable by this user, deeper than a path may be written), so
// that relative names given on the command line are taken from it as the
// kernel takes them, after the game has moved to its content folder
// (process_start.cpp). Called at the start, after HoldStandardDescriptors.
void HoldStartFolder();
// The start folder's descriptor, for the *at calls; AT_FDCWD before
// HoldStartFolder, and -1 where it could not be held, which serves absolute
// names alone.
int StartFolder();
// Why HoldStartFolder could not hold the start folder (EMFILE, say), or 0.
int StartFolderError();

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
// A whole file read through the stream functions into bytes, stopping once
// `limit` bytes or more are in; says how the reading went.
enum class StreamFileRead { kNotOpened, kReadFailed, kWhole };
StreamFileRead ReadStreamFile(const char* path, std::vector<uint8_t>& bytes, size_t limit = SIZE_MAX);

// From here on, a display that goes away ends the run at once with its own
// line and SYS_EXIT_DISPLAY_FAILED, touching nothing of the dead display
// (display_loss.cpp). Called around the video start, since a start may set
// its own handler.
void WatchForDisplayLoss();
// Each new window tells which connection is the display's: a thread then
// waits for it to close, and a fault in a library's use of it after the loss
// ends the run the same way.
struct SDL_Window;
void WatchDisplayConnection(SDL_Window* window);
// The same for the connection's descriptor (a test's socket of its own).
void WatchConnection(int connection);
// The handler behind that (set for the first connection), on a stack of its
// own: a SIGSEGV or SIGBUS of the lost display's ends the run as above; any
// other fault and every such signal that was sent go to the action found
// before it.
void WatchFatalSignals();
// Stops watching the display's connection: called before the display is
// released, which closes it.
void StopWatchingDisplay();
// Writes every byte to fd, going on after an interruption; false with errno
// (file_whole.cpp).
bool WriteAll(int fd, const void* data, size_t size);
// Waits for a whole-file write under way (file_whole.cpp) and lets no other
// begin: for a thread that is about to end the run.
void FileStopWrites();
// Whether FileWriteOutput could write an output at path (taken from the
// folder `from`) now, as the kernel opens it: a descriptor of this process
// open for writing, a stream or a file the kernel opens for writing, a link
// to nothing, or a new name in a folder the user may write. 0, or -1 with
// the system's reason in errno.
int FileCheckOutput(int from, const char* path);

// The video module's part of SysInit/SysShutdown: the window (or the
// headless surface) and the renderer. 0, or -1.
int VidStart();
void VidStop();
// The last finished frame as 1280 x 720 pixels 0xAARRGGBB (alpha 255).
bool VidReadScreen(std::vector<uint32_t>& pixels);
// Writes 1280 x 720 pixels as a PNG file, an output (FileWriteOutput, path
// taken from the folder `from`). 0, or -1.
int VidWritePng(int from, const char* path, const std::vector<uint32_t>& pixels, int width, int height);
// Decodes a PNG read through the stream functions. 0, or -1.
int VidDecodePng(const char* path, std::vector<uint32_t>& pixels, int& width, int& height);
// Whether the game keeps running while its window is inactive.
bool PlatformRunsInBackground();

// Input devices (input.cpp): opened at SysInit, followed by the pump.
void InputStart();
void InputStop();
void InputDeviceAdded(int deviceIndex);
void InputDeviceRemoved(int instanceId);

// The main-loop pass now running: 1 during the first pass, k during the
// k-th (0 before the first pump).
int PlatformCurrentFrame();
// The renderer in use ("software", "opengl" ...), for reports.
const char* VidRendererName();
