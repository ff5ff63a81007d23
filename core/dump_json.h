// The JSON members of the runner's state dump, which every folder's part
// writes: a name with a number, or with an array of numbers, each followed by
// a comma unless it ends its object.
#pragma once

#include <cstdint>
#include <string>

void AppendJsonInt(std::string& json, const char* name, long long value, bool comma = true);
void AppendJsonWords(std::string& json, const char* name, const int32_t* words, int count, bool comma = true);
