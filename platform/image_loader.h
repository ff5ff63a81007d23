// Image decoding ahead of use. The loader announces the paths it is about to
// load; their bytes are read at once on the calling thread (the stream
// functions are single-threaded) and decoded on worker threads. Internal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/load_report.h"

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint32_t[]> pixels;  // 0xAARRGGBB; null when missing or undecodable
  LoadFailure failure = LoadFailure::kNone;  // why pixels is null
};

// Decode workers; 1 decodes each image on the calling thread when it is
// asked for, as announcing were not there. Set before the first announce.
void ImageLoaderSetWorkers(int workers);
// The default: one worker per core.
int ImageLoaderDefaultWorkers();

// The image of a path: from the announced ones when it is queued (those
// queued before it are dropped unasked), else read and decoded now, which
// drops every announced one. A file that is there but cannot be read or
// decoded is named here, once (ReportLoadFailure).
DecodedImage ImageLoaderTake(const char* path);
// Drops whatever is announced and stops the workers (shutdown).
void ImageLoaderStop();

// png_io.cpp: a whole file through the stream functions (kNone, or why it
// could not be opened or read), and a PNG decoded from memory.
LoadFailure ImageReadBytes(const char* path, std::vector<unsigned char>& bytes);
DecodedImage ImageDecodePng(const std::vector<unsigned char>& bytes);
