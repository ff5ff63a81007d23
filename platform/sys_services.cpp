// Services of the archive layer and the save code: memory, the error log,
// character sets, file dates, locks and folders.
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/internal.h"
#include "platform/sys.h"

void* SysAlloc(size_t size) { return malloc(size ? size : 1); }
void SysFree(void* memory) { free(memory); }

namespace {

// The game's messages are code page 932 bytes; the terminal wants UTF-8.
// Bytes that do not convert are shown as they are.
std::string Cp932ToUtf8(const std::string& in) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == iconv_t(-1)) return in;
  std::string out(in.size() * 3 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
    if (errno == E2BIG || dstLeft == 0) break;
    *dst++ = *src++;  // an invalid sequence: pass the byte through
    --srcLeft;
    --dstLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

// A message as one line: every control character but the newline that ends
// it is shown escaped, so that a name holding a line break (or a terminal's
// escape sequence) can neither end the line nor start one that reads as the
// game's own. A backslash and the bytes from 0x80 stay as they are: they are
// characters of a Linux name.
std::string OneLine(const std::string& text) {
  size_t end = !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
  std::string line;
  line.reserve(text.size());
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F) {
      line += char(c);
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else {
      char hex[5];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      line += hex;
    }
  }
  line.append(text, end, std::string::npos);
  return line;
}

// Writes the line with one call where the descriptor takes it whole, so that
// lines of several threads do not interleave.
void WriteLine(const std::string& line) {
  fflush(stderr);  // what was written through stderr before comes first
  WriteAll(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

// Only the format is the game's text; the arguments (names from the
// environment, the command line or the disk) are printed as given.
void SysLogError(const char* format, ...) {
  if (!format) return;
  std::string utf8Format = Cp932ToUtf8(format);
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int size = vsnprintf(nullptr, 0, utf8Format.c_str(), args);
  va_end(args);
  std::string text;
  if (size > 0) {
    text.resize(size_t(size) + 1);
    vsnprintf(text.data(), text.size(), utf8Format.c_str(), again);
    text.resize(size_t(size));
  }
  va_end(again);
  WriteLine(OneLine(text));
}

void SysLogGameText(const char* text) {
  if (text) WriteLine(OneLine(Cp932ToUtf8(text)));
}

int SysIsLeadByte(unsigned char byte, int charSet) {
  switch (charSet) {
    case CHARSET_KOREAN:
    case CHARSET_BIG5:
    case CHARSET_GBK:
      return byte >= 0x80 ? 1 : 0;
    case CHARSET_SHIFTJIS:
      return ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) ? 1 : 0;
    default:
      return 0;
  }
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's method),
// so dates before 1970 need no C library support.
void SysFileTimeToDate(uint64_t fileTime, SysDate* date) {
  if (!date) return;
  constexpr int64_t kMsFrom1601To1970 = 11644473600000LL;
  int64_t ms = int64_t(fileTime / 10000u) - kMsFrom1601To1970;
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t msOfDay = ms - days * 86400000;
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  date->year = int(year);
  date->month = int(month);
  date->day = int(day);
  date->hour = int(msOfDay / 3600000);
  date->minute = int(msOfDay / 60000 % 60);
  date->second = int(msOfDay / 1000 % 60);
  date->milliseconds = int(msOfDay % 1000);
}

// Re-entrant like the critical sections the archive layer was written for.
struct SysLock {
  std::recursive_mutex mutex;
};

SysLock* SysCreateLock() { return new SysLock; }
void SysDeleteLock(SysLock* lock) { delete lock; }
void SysEnterLock(SysLock* lock) {
  if (lock) lock->mutex.lock();
}
void SysLeaveLock(SysLock* lock) {
  if (lock) lock->mutex.unlock();
}

int SysGetCurrentDir(char* buffer, size_t size) {
  if (!buffer || size == 0) return -1;
  if (!getcwd(buffer, size)) {
    buffer[0] = '\0';
    return -1;
  }
  return 0;
}

// The path comes from the command line or a caller's own folder: a Linux
// path, in which a backslash is a character of a name.
int SysSetCurrentDir(const char* path) {
  if (!path) return -1;
  return chdir(path) == 0 ? 0 : -1;
}

int SysGetLocalAppDataPath(char* buffer, size_t size) {
  if (!buffer || size == 0) return SYS_PATH_TOO_LONG;
  std::string path;
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {  // relative values are to be ignored
    path = xdg;
  } else {
    // A relative home would put the saves inside the content folder.
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') return SYS_PATH_NONE;
    path = std::string(home) + "/.local/share";
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.size() + 1 > size) return SYS_PATH_TOO_LONG;
  memcpy(buffer, path.c_str(), path.size() + 1);
  return 0;
}
