// HTTP: not yet built; no session can be opened.
#include "platform/http.h"

HttpHandle HttpOpen(const char*) { return 0; }
HttpHandle HttpOpenUrl(HttpHandle, const char*) { return 0; }
int HttpRead(HttpHandle, void*, int, int* bytesRead) {
  if (bytesRead) *bytesRead = 0;
  return 0;
}
int HttpClose(HttpHandle) { return 0; }

#include <string>

namespace {
std::string gUpdateUrl = LANTERNS_UPDATE_URL;
}

const char* SysGetUpdateUrl() { return gUpdateUrl.c_str(); }
void SysSetUpdateUrl(const char* url) { gUpdateUrl = url ? url : ""; }
