// Plain file helpers for the content tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Writes the bytes, creating the folders on the way; exits on failure.
void WriteFileBytes(const std::string& path, const void* data, size_t size);
void WriteFileText(const std::string& path, const std::string& text);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
bool FileExists(const std::string& path);
void MakeDirs(const std::string& path);
void RemoveTree(const std::string& path);

}  // namespace content
