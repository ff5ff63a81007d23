// Code page 932 (Shift-JIS) bytes to UTF-8, for the font renderer only: the
// game keeps its strings as Shift-JIS bytes everywhere else.
#pragma once

#include <cstddef>
#include <string>

// Converts length bytes. A byte that starts no valid character becomes '?';
// a double-byte character cut at the end is dropped.
std::string Cp932ToUtf8(const char* bytes, size_t length);
