// The runner's command line: headless runs, scripted input, screenshots and
// state dumps at given frames, and the other platform options.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/http.h"
#include "platform/image_loader.h"
#include "platform/internal.h"
#include "platform/keymap.h"
#include "platform/runner.h"
#include "platform/sys.h"

namespace {

struct ScriptedInput {
  int first, last;  // frames, inclusive
  int pad;          // 0 for a key
  unsigned bits;    // the key's code, or the pad's bits
};

struct FrameOutput {
  int frame;
  std::string path;   // as given; a relative one is taken from the start folder
  std::string shown;  // in messages: made absolute where the start folder's path is known
  bool taken = false;
};

struct Options {
  long long frames = -1;  // -1: run until the window is closed
  bool haveSeed = false;
  uint32_t seed = 0;
  double windowScale = 0;
  std::vector<ScriptedInput> inputs;
  std::vector<FrameOutput> screenshots;
  std::vector<FrameOutput> dumps;
  bool outputFailed = false;
};

Options gOptions;
SysStateDumper gDumper = nullptr;

// The largest --input file taken: far beyond any script, small enough to hold.
constexpr off_t kInputFileLimit = 16 * 1024 * 1024;

const char kUsage[] =
    "Usage: lanterns [options]\n"
    "\n"
    "  --headless               no window, no audio device: an offscreen software\n"
    "                           surface and a virtual clock; runs as fast as it can\n"
    "  --frames N               end after N main-loop passes, as if the window closed\n"
    "  --seed N                 seed of the random numbers (headless default: 0)\n"
    "  --window-scale 1|0.625   answer the window-size question in advance\n"
    "  --input FILE             scripted keys and pad bits by frame (format below);\n"
    "                           a regular file of at most 16 MiB\n"
    "  --screenshot FRAME:FILE.png   save the picture at the end of that frame\n"
    "                           (repeatable)\n"
    "  --dump-state FRAME:FILE.json  write the game state at the end of that frame\n"
    "                           (repeatable)\n"
    "  --data DIR               the content folder (holding img/ or img.mgd);\n"
    "                           default: the current folder. It is also the\n"
    "                           working folder, where the link SaveData.lnk to\n"
    "                           the save folder is made. Taken as written: a\n"
    "                           backslash is part of a folder's name\n"
    "  --update-url URL         the update check's address (empty: no check)\n"
    "  --decode-workers N       threads decoding images at start-up, 1..256\n"
    "                           (default: one per core; 1 decodes one at a time)\n"
    "  --help                   this text\n"
    "\n"
    "Numbers (N, FRAME, LAST) are decimal digits only: 010 is ten; a sign, a\n"
    "space or 0x is refused. Frames are main-loop passes counted from 1. An\n"
    "input file holds one entry a line; '#' starts a comment:\n"
    "  FRAME[-LAST] key KEY     key held during frames FRAME..LAST (or FRAME alone);\n"
    "                           KEY is a name (Z, X, RETURN, ESCAPE, UP, DOWN, LEFT,\n"
    "                           RIGHT, SPACE, NUMPADENTER, LSHIFT, F1 ...) or a\n"
    "                           scan code, decimal or 0x hexadecimal, such as 0x2C;\n"
    "                           a digit 0..9 alone is that digit key's name, so a\n"
    "                           scan code of one digit is written with a leading 0\n"
    "                           or in hexadecimal (key 1 is the key 1, key 01 and\n"
    "                           key 0x1 are scan code 1)\n"
    "  FRAME[-LAST] pad N BITS  pad N (1..3) shows BITS, decimal or 0x hexadecimal\n"
    "                           (1 down, 2 left, 4 right, 8 up; button k, counted\n"
    "                           from 1 as the controls are, is 1 << (3+k): button 1\n"
    "                           is 0x10, button 4 (attack) 0x80)\n"
    "Example:\n"
    "  10-12 key Z\n"
    "  30-90 key RIGHT\n"
    "  100 pad 1 0x20\n"
    "\n"
    "Relative FILE paths are taken from the folder the program starts in.\n"
    "\n"
    "Saves are kept in $XDG_DATA_HOME/MOSSGATE_LABS/ORVEL/SaveData\n"
    "($XDG_DATA_HOME defaults to ~/.local/share).\n"
    "\n"
    "Exit codes: 0 after a normal end (closing the window-size question\n"
    "included); 1 when the opening movie or the first world-map image cannot\n"
    "be opened; 2 for a bad option, an unreadable file, a content folder\n"
    "without img/ or img.mgd or with a damaged img.mgd, a window asked for\n"
    "with no display to show it or with a named display that cannot be\n"
    "opened, this text when it cannot be written to standard output, or a\n"
    "screenshot or dump that was not written\n"
    "(its frame never reached, or the file not writable), which wins over the 1;\n"
    "3 when the display fails the game: the window, its renderer or its drawing\n"
    "surface cannot be made, or the display goes away while the program runs.\n";

bool HoldsContent(const std::string& dir) {
  struct stat st {};
  return (stat((dir + "/img").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ||
         (stat((dir + "/img.mgd").c_str(), &st) == 0 && S_ISREG(st.st_mode));
}

// The build makes the demo content beside the program: `<its folder>/content`,
// or "" when that holds none.
std::string BuiltContentFolder() {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  std::string dir(exe, size_t(n));
  dir = dir.substr(0, dir.rfind('/') + 1) + "content";
  return HoldsContent(dir) ? dir : "";
}

// A value from the command line or the input file echoed in a message:
// quoted, and cut after its first kQuotedMax bytes with "..." behind the
// quote, so that a long word cannot flood the terminal. The cut never splits
// a UTF-8 character: it backs off to the character's first byte (at most
// three bytes, so other encodings are cut near the same place).
constexpr size_t kQuotedMax = 64;

std::string Quoted(const std::string& value) {
  if (value.size() <= kQuotedMax) return "'" + value + "'";
  size_t cut = kQuotedMax;
  for (int back = 0; back < 3 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80; ++back) --cut;
  return "'" + value.substr(0, cut) + "'...";
}

// The message names values from the command line and the input file: one
// line, as the log writes it, with the pointer to the help on its own.
int Fail(const std::string& message) {
  SysLogError("lanterns: %s\n", message.c_str());
  SysLogError("(see lanterns --help)\n");
  return 2;
}

// Writes text to standard output and flushes it at once, since a file or a
// full device only fails when the buffer goes out: text the caller's output
// did not take (no space, a closed descriptor) ends the run with 2 and a line
// on standard error, as the system's own tools do. Returns the exit code.
int WriteStandardOutput(const std::string& text) {
  // A descriptor closed at the start holds /dev/null, which takes anything.
  bool closed = StandardDescriptorFoundClosed(STDOUT_FILENO);
  bool failed = closed || fputs(text.c_str(), stdout) == EOF || fflush(stdout) != 0;
  int error = closed ? EBADF : failed ? errno : 0;
  // The error flag also covers anything written before.
  if (!failed && !ferror(stdout)) return 0;
  if (error != 0) fprintf(stderr, "lanterns: write error: %s\n", strerror(error));
  else fputs("lanterns: write error\n", stderr);
  return 2;
}

// The runner's counts and frame numbers: decimal digits only, so that 010
// is ten and no sign, space or other base slips through.
bool ParseDecimal(const std::string& text, long long min, long long max, long long* out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  long long v = strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || v < min || v > max) return false;
  *out = v;
  return true;
}

// Key codes and pad bits: decimal, or hexadecimal after 0x.
bool ParseCode(const std::string& text, long long min, long long max, long long* out) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::string digits = text.substr(2);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    errno = 0;
    long long v = strtoll(digits.c_str(), nullptr, 16);
    if (errno != 0 || v < min || v > max) return false;
    *out = v;
    return true;
  }
  return ParseDecimal(text, min, max, out);
}

// FRAME:PATH, with PATH writable from the start folder as FileCheckOutput
// says. startDir: the start folder's path, "" where it cannot be read.
bool ParseFrameOutput(const std::string& value, const std::string& startDir, FrameOutput* out,
                      std::string* why) {
  size_t colon = value.find(':');
  long long frame = 0;
  if (colon == std::string::npos || !ParseDecimal(value.substr(0, colon), 1, 1LL << 30, &frame)) {
    *why = "expected FRAME:FILE with FRAME a decimal number from 1";
    return false;
  }
  out->frame = int(frame);
  out->path = value.substr(colon + 1);
  if (out->path.empty()) {
    *why = "no file name";
    return false;
  }
  out->shown = out->path[0] == '/' || startDir.empty() ? out->path : startDir + "/" + out->path;
  if (out->path[0] != '/' && StartFolderError() != 0) {
    *why = "cannot write " + out->shown + ": the folder the program started in could not be opened: " +
           strerror(StartFolderError());
    return false;
  }
  if (FileCheckOutput(StartFolder(), out->path.c_str()) == 0) return true;
  *why = "cannot write " + out->shown + ": " + strerror(errno);
  return false;
}

// An output not written: named, with the system's reason.
void OutputNotWritten(const char* what, const std::string& path, int error) {
  SysLogError("lanterns: cannot write the %s %s: %s\n", what, path.c_str(), strerror(error));
  gOptions.outputFailed = true;
}

// Reads the whole --input file into text. Only a regular file of at most
// kInputFileLimit bytes is taken: opened without blocking, so that a FIFO
// cannot hold the run, and read no further than the limit, so that neither a
// device nor a file that grows while it is read can fill the memory.
bool ReadInputFile(const std::string& path, std::string* text, std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = "cannot read the input file " + path + ": " + strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *why = "the input file " + path + " is not a regular file";
    return false;
  }
  bool tooLarge = info.st_size > kInputFileLimit;
  const char* failure = nullptr;
  text->clear();
  char buffer[65536];
  while (!tooLarge) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text->append(buffer, size_t(n));
      tooLarge = text->size() > size_t(kInputFileLimit);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      failure = strerror(errno);
      break;
    }
  }
  ::close(fd);
  if (tooLarge) {
    *why = "the input file " + path + " is larger than " + std::to_string(kInputFileLimit >> 20) + " MiB";
    return false;
  }
  if (failure) {
    *why = "cannot read the input file " + path + ": " + failure;
    return false;
  }
  return true;
}

bool ParseInputFile(const std::string& path, std::vector<ScriptedInput>* inputs,
                    std::string* why) {
  std::string text;
  if (!ReadInputFile(path, &text, why)) return false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo) + ": ";
    // A NUL would end the word it stands in when the word is looked up.
    if (line.find('\0') != std::string::npos) {
      *why = where + "a NUL byte in the line";
      return false;
    }
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string range, kind, a, b, extra;
    if (!(words >> range)) continue;
    ScriptedInput input{};
    long long first = 0, last = 0;
    size_t dash = range.find('-');
    if (!ParseDecimal(range.substr(0, dash), 1, 1LL << 30, &first) ||
        (dash != std::string::npos &&
         !ParseDecimal(range.substr(dash + 1), first, 1LL << 30, &last))) {
      *why = where + "bad frame range " + Quoted(range);
      return false;
    }
    input.first = int(first);
    input.last = dash == std::string::npos ? int(first) : int(last);
    words >> kind >> a;
    if (kind == "key") {
      long long code = KeyCodeOfName(a.c_str());
      if (code < 0 && !ParseCode(a, 1, 255, &code)) {
        *why = where + "unknown key " + Quoted(a);
        return false;
      }
      input.bits = unsigned(code);
    } else if (kind == "pad") {
      long long pad = 0, bits = 0;
      words >> b;
      // Name the word that is wrong: the pad's number or its bits.
      if (a.empty()) {
        *why = where + "expected 'pad N BITS' with N 1..3";
        return false;
      }
      if (!ParseDecimal(a, 1, 3, &pad)) {
        *why = where + "bad pad number " + Quoted(a) + ": expected 'pad N BITS' with N 1..3";
        return false;
      }
      if (b.empty()) {
        *why = where + "no pad bits: expected 'pad N BITS'";
        return false;
      }
      if (!ParseCode(b, 0, 0xFFFFFFFFLL, &bits)) {
        *why = where + "bad pad bits " + Quoted(b) + ": expected 'pad N BITS' with BITS 0..0xFFFFFFFF";
        return false;
      }
      input.pad = int(pad);
      input.bits = unsigned(bits);
    } else {
      *why = where + "expected 'key' or 'pad'";
      return false;
    }
    if (words >> extra) {
      *why = where + "unexpected " + Quoted(extra);
      return false;
    }
    inputs->push_back(input);
  }
  return true;
}

}  // namespace

int SysParseCommandLine(int argc, char** argv) {
  HoldStandardDescriptors();
  HoldStartFolder();
  CatchWriteSignals();
  RunnerReset();
  Options options;
  bool headless = PlatformIsHeadless();
  std::string dataDir, updateUrl;
  bool haveUpdateUrl = false;
  // Only for messages: names are taken from the start folder itself.
  char startDir[SYS_PATH_MAX];
  if (SysGetCurrentDir(startDir, sizeof startDir) != 0) startDir[0] = '\0';
  int decodeWorkers = ImageLoaderDefaultWorkers();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    bool hasInlineValue = false;
    size_t eq = arg.find('=');
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasInlineValue = true;
    }
    auto takeValue = [&](std::string* out) {
      if (hasInlineValue) {
        *out = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    auto flagOnly = [&] { return !hasInlineValue; };

    if (arg == "--help" || arg == "-h") {
      std::string help = kUsage;
      std::string built = BuiltContentFolder();
      if (!built.empty()) help += "\nThe demo content built with this program: --data " + built + "\n";
      return WriteStandardOutput(help);
    } else if (arg == "--headless" && flagOnly()) {
      headless = true;
    } else if (arg == "--frames" || arg == "--seed" || arg == "--window-scale" ||
               arg == "--input" || arg == "--screenshot" || arg == "--dump-state" ||
               arg == "--data" || arg == "--update-url" || arg == "--decode-workers") {
      std::string v, why;
      if (!takeValue(&v)) return Fail(arg + " needs a value");
      long long n = 0;
      if (arg == "--frames") {
        if (!ParseDecimal(v, 0, 1LL << 30, &n)) return Fail("--frames needs a decimal count from 0");
        options.frames = n;
      } else if (arg == "--seed") {
        if (!ParseDecimal(v, 0, 0xFFFFFFFFLL, &n)) return Fail("--seed needs a decimal number 0..4294967295");
        options.haveSeed = true;
        options.seed = uint32_t(n);
      } else if (arg == "--window-scale") {
        if (v == "1" || v == "1.0") options.windowScale = 1.0;
        else if (v == "0.625") options.windowScale = 0.625;
        else return Fail("--window-scale is 1 or 0.625");
      } else if (arg == "--input") {
        if (!ParseInputFile(v, &options.inputs, &why)) return Fail(why);
      } else if (arg == "--screenshot" || arg == "--dump-state") {
        FrameOutput out;
        if (!ParseFrameOutput(v, startDir, &out, &why)) return Fail(arg + " " + Quoted(v) + ": " + why);
        (arg == "--screenshot" ? options.screenshots : options.dumps).push_back(out);
      } else if (arg == "--decode-workers") {
        if (!ParseDecimal(v, 1, 256, &n)) return Fail("--decode-workers needs a decimal count 1..256");
        decodeWorkers = int(n);
      } else if (arg == "--data") {
        struct stat st {};
        if (stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(v.c_str(), R_OK | X_OK) != 0) {
          return Fail("cannot read the content folder " + v);
        }
        dataDir = v;
      } else {
        updateUrl = v;
        haveUpdateUrl = true;
      }
    } else {
      return Fail("unknown option " + Quoted(argv[i]));
    }
  }
  // Nothing changes until the whole line is known to be good.
  if (!dataDir.empty() && SysSetCurrentDir(dataDir.c_str()) != 0) {
    return Fail("cannot enter the content folder " + dataDir);
  }
  if (haveUpdateUrl) SysSetUpdateUrl(updateUrl.c_str());
  PlatformSetHeadless(headless);
  ImageLoaderSetWorkers(decodeWorkers);
  gOptions = std::move(options);
  return -1;
}

double SysPresetWindowScale() {
  if (gOptions.windowScale > 0) return gOptions.windowScale;
  return PlatformIsHeadless() ? 1.0 : 0.0;  // headless never asks
}

void SysSetStateDumper(SysStateDumper dumper) { gDumper = dumper; }

void RunnerScriptedKeys(int frame, unsigned char* state) {
  for (const ScriptedInput& in : gOptions.inputs) {
    if (in.pad == 0 && frame >= in.first && frame <= in.last) state[in.bits & 0xFF] = 1;
  }
}

int RunnerScriptedPad(int frame, int pad) {
  unsigned bits = 0;
  for (const ScriptedInput& in : gOptions.inputs) {
    if (in.pad == pad && frame >= in.first && frame <= in.last) bits |= in.bits;
  }
  return int(bits);
}

int SysCheckContentFolder() {
  if (HoldsContent(".")) return -1;
  char dir[SYS_PATH_MAX];
  if (SysGetCurrentDir(dir, sizeof dir) != 0) std::snprintf(dir, sizeof dir, "%s", "(the current folder)");
  std::string built = BuiltContentFolder();
  std::string give = built.empty() ? "--data DIR" : "--data " + built + ", the demo content built with this program";
  return Fail(std::string("the content folder ") + dir + " holds neither img/ nor img.mgd (give the content folder with " +
              give + ")");
}

void RunnerFrameEnded(int frame) {
  std::vector<uint32_t> pixels;
  for (FrameOutput& shot : gOptions.screenshots) {
    if (shot.frame != frame) continue;
    shot.taken = true;
    if (pixels.empty() && !VidReadScreen(pixels)) pixels.clear();
    if (pixels.empty()) {
      OutputNotWritten("screenshot", shot.shown, EIO);
    } else if (VidWritePng(StartFolder(), shot.path.c_str(), pixels, 1280, 720) != 0) {
      OutputNotWritten("screenshot", shot.shown, errno);
    }
  }
  for (FrameOutput& dump : gOptions.dumps) {
    if (dump.frame != frame) continue;
    dump.taken = true;
    std::string state;
    if (gDumper) gDumper(state);
    if (state.empty()) state = "null";
    std::string json = "{\"frame\": " + std::to_string(frame) +
                       ", \"tickMs\": " + std::to_string(SysGetTickMs()) +
                       ", \"state\": " + state + "}\n";
    if (FileWriteOutput(StartFolder(), dump.path.c_str(), json.data(), json.size()) != 0) {
      OutputNotWritten("state dump", dump.shown, errno);
    }
  }
}

bool RunnerFramesDone(int framesEnded) {
  return gOptions.frames >= 0 && framesEnded >= gOptions.frames;
}

bool RunnerSeed(uint32_t* seed) {
  if (gOptions.haveSeed) *seed = gOptions.seed;
  return gOptions.haveSeed;
}

bool RunnerOutputFailed() {
  for (auto* outputs : {&gOptions.screenshots, &gOptions.dumps}) {
    for (FrameOutput& out : *outputs) {
      if (out.taken) continue;
      SysLogError("lanterns: the run ended before frame %d: %s %s not written\n", out.frame,
                  outputs == &gOptions.dumps ? "state dump" : "screenshot", out.shown.c_str());
      out.taken = true;
      gOptions.outputFailed = true;
    }
  }
  return gOptions.outputFailed;
}

void RunnerReset() { gOptions = Options{}; }
