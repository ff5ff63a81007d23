// One HTTP GET with bounded connect and total time-outs, read in chunks.
#pragma once

#include <cstdint>

using HttpHandle = intptr_t;  // 0 = none

HttpHandle HttpOpen(const char* agent);
// Fetches the address (never from a cache, through the system's proxy
// settings; http and https only). 0 when the server cannot be reached or
// gives no complete answer within the time-outs (3 s to connect, 5 s in all);
// an answer with an error status still gives a handle to read its body.
HttpHandle HttpOpenUrl(HttpHandle session, const char* url);
// Up to size bytes of the body into buffer: 1 on success (bytesRead 0 at the
// end of the body), 0 on failure.
int HttpRead(HttpHandle request, void* buffer, int size, int* bytesRead);
int HttpClose(HttpHandle handle);

// The update endpoint: the build setting, or --update-url; empty disables
// the check.
const char* SysGetUpdateUrl();
// Set by the runner's --update-url.
void SysSetUpdateUrl(const char* url);
