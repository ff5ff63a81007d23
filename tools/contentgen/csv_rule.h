// The game's CSV reading rule over a file's bytes, for the content checker
// until it reads through the game's own reader.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace content {

// Skips `headerLines` newlines, then hands every field ended by ',' or a
// newline to onField; '/' drops the partial field and the rest of its line
// and calls onComment; the end of the data (or a 0xFF byte) ends the reading
// and loses an unfinished field; a field that fills `bufferSize` bytes ends
// there.
void ReadCsvRule(const std::vector<uint8_t>& bytes, int headerLines, int bufferSize,
                 const std::function<void(const char* field)>& onField,
                 const std::function<void()>& onComment);

}  // namespace content
