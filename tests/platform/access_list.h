// Access control lists in the form the system keeps them in the attributes
// "system.posix_acl_access" and "system.posix_acl_default": a version, then
// entries of tag, permissions and id, sorted by tag and id.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace access_list {

constexpr uint32_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

// The attribute's value for entries {tag, permissions, id}.
inline std::string Make(std::initializer_list<std::array<uint32_t, 3>> entries) {
  std::string bytes;
  auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += char(value >> (8 * i));
  };
  put(2, 4);
  for (const auto& entry : entries) {
    put(entry[0], 2);
    put(entry[1], 2);
    put(entry[2], 4);
  }
  return bytes;
}

}  // namespace access_list
