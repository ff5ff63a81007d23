// One module per kind of asset; each writes its files under root/img.
#pragma once

#include <string>

namespace content {

void WriteImages(const std::string& root);
void WriteBackdrops(const std::string& root);
void WriteSounds(const std::string& root);
void WriteMovie(const std::string& root);
void WriteTables(const std::string& root);
void WriteBlocks(const std::string& root);

}  // namespace content
