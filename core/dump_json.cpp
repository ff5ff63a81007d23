// The state dump's JSON members (core/dump_json.h).
#include "core/dump_json.h"

#include <cstdio>

// Appends "name":value with the name written as given, with no escaping, and a trailing comma when
// comma is true.
void AppendJsonInt(std::string& json, const char* name, long long value, bool comma) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%s\":%lld%s", name, value, comma ? "," : "");
  json += text;
}

// For example, name a with words 3 and -1 gives "a":[3,-1]. A count of 0 gives an empty array.
void AppendJsonWords(std::string& json, const char* name, const int32_t* words, int count, bool comma) {
  json += "\"";
  json += name;
  json += "\":[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ",";
    json += std::to_string(words[i]);
  }
  json += comma ? "]," : "]";
}
