// The in-memory asset file of the CSV fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes every FileOpen serves from now on.
void FakeSetCsvFile(const uint8_t* data, size_t size);
// Files opened and not yet closed.
int FakeOpenCsvFiles();
