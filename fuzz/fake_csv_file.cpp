// The asset-file functions the CSV readers call, serving one buffer held in
// memory under every path, and the loading-screen step they call.
#include <cstdint>
#include <vector>

#include "core/game.h"
#include "fuzz/fake_csv_file.h"

namespace {

std::vector<uint8_t> gBytes;
size_t gPosition;
int gOpenFiles;

}  // namespace

const char kEndingTextReadError[] = "ending text read error\n";

void FakeSetCsvFile(const uint8_t* data, size_t size) {
  gBytes.assign(data, data + size);
  gPosition = 0;
}

int FakeOpenCsvFiles() { return gOpenFiles; }

int FileOpen(const char*) {
  gPosition = 0;
  ++gOpenFiles;
  return 1;
}
int FileReadByte(int) { return gPosition < gBytes.size() ? gBytes[gPosition++] : 0xFF; }
int FileReadError(int) { return 0; }
int FileClose(int) {
  --gOpenFiles;
  return 0;
}

void DrawLoadingStep() {}
