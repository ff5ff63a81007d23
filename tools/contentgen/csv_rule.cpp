/*
 * Replays the game's CSV tokenising over a byte vector in memory, handing fields and comment
 * markers to the callbacks in file order.
 */
#include "tools/contentgen/csv_rule.h"

#include <string>

namespace content {

void ReadCsvRule(const std::vector<uint8_t>& bytes, int headerLines, int bufferSize,
                 const std::function<void(const char* field)>& onField,
                 const std::function<void()>& onComment) {
  size_t at = 0;
  auto next = [&]() -> int { return at < bytes.size() ? bytes[at++] : 0xFF; };
  // Header lines are skipped raw, so a '/' or ',' in them neither starts a comment nor splits a
  // field.
  for (int skipped = 0; skipped < headerLines;) {
    int b = next();
    if (b == 0xFF) return;
    if (b == '\n') ++skipped;
  }
  std::string field;
  for (;;) {
    int b = next();
    if (b == 0xFF) return;
    if (b == ',' || b == '\n') {
      onField(field.c_str());
      field.clear();
    } else if (b == '/') {
      for (int c = next(); c != '\n'; c = next()) {
        if (c == 0xFF) return;
      }
      field.clear();
      onComment();
    } else {
      field.push_back(static_cast<char>(b));
      // With bufferSize 4, "abcdef," gives "abcd" then "ef", and "abcd," gives "abcd" then an
      // empty field.
      if (static_cast<int>(field.size()) == bufferSize) {
        onField(field.c_str());
        field.clear();
      }
    }
  }
}

}  // namespace content
