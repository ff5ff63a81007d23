// The update check: asks the web server for the newest version number once
// per run and shows a notice when it is larger than our own.
#include <cctype>
#include <climits>

#include "core/game.h"

// The leading decimal number of text: leading white space skipped, reading
// stops at the first non-digit, no digits read as 0; a number too large for
// int32 saturates instead of overflowing.
int32_t ParseVersionNumber(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text++ - '0');
    if (value > INT32_MAX) {
      value = static_cast<int64_t>(INT32_MAX) + 1;
      break;
    }
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

void CheckForUpdate() {
  const char* url = SysGetUpdateUrl();
  if (url == nullptr || url[0] == '\0') return;
  HttpHandle session = HttpOpen("WININET Sample Program");
  if (session == 0) return;
  HttpHandle request = HttpOpenUrl(session, url);
  if (request == 0) {
    HttpClose(session);
    return;
  }
  // Each read overwrites the last, so the buffer ends with the last chunk.
  char buffer[1001] = {};
  bool readFailed = false;
  for (;;) {
    int bytesRead = 0;
    if (HttpRead(request, buffer, 1000, &bytesRead) == 0) {
      readFailed = true;
      break;
    }
    if (bytesRead <= 0) break;
    if (bytesRead > 1000) bytesRead = 1000;
    buffer[bytesRead] = '\0';
  }
  // A broken transfer shows no notice: its text may be cut anywhere.
  if (!readFailed && ParseVersionNumber(buffer) > gBuildVersion) GfxDebugPrintf("%s", kUpdateNotice);
  HttpClose(request);
  HttpClose(session);
}
