// The in-memory stand-in for the platform that the fuzz targets link.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAKE_WORKING_FOLDER "/fz"
#define FAKE_ARCHIVE_PATH "/fz/img.mgd"

// The bytes that FAKE_ARCHIVE_PATH holds from now on.
void FakeSetArchiveImage(const uint8_t* data, size_t size);
