// FileOpen/FileReadByte/FileClose: the game's byte reader over the stream
// functions in use, and the choice of that set (plain files, or a module).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_plain.h"
#include "platform/internal.h"
#include "platform/load_report.h"

namespace {

const StreamFunctions* gStreams = &kPlainStreamFunctions;
const StreamModule* gModule = nullptr;
bool gModuleStarted = false;

// Bytes are read in chunks: CSV tables are read one byte per call.
struct OpenFile {
  StreamHandle stream = 0;
  const StreamFunctions* functions = nullptr;  // the set that opened it
  std::string path;                            // named if a read fails
  unsigned char buffer[4096];
  size_t length = 0;
  size_t position = 0;
  bool ended = false;
  bool failed = false;  // ended by a failed read
};

std::vector<std::unique_ptr<OpenFile>> gFiles;  // slot i is handle i + 1

OpenFile* Lookup(int file) {
  if (file < 1 || size_t(file) > gFiles.size()) return nullptr;
  return gFiles[file - 1].get();
}

}  // namespace

const StreamFunctions& FileStreams() { return *gStreams; }

StreamFileRead ReadStreamFile(const char* path, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  const StreamFunctions& s = FileStreams();
  StreamHandle stream = s.streamOpen(path, 0, 0, 0);
  if (stream == 0) return StreamFileRead::kNotOpened;
  StreamFileRead result = StreamFileRead::kWhole;
  uint8_t chunk[64 * 1024];
  while (bytes.size() < limit) {
    int64_t got = s.streamRead(chunk, 1, sizeof chunk, stream);
    if (got < 0) result = StreamFileRead::kReadFailed;
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + std::min<int64_t>(got, sizeof chunk));
  }
  s.streamClose(stream);
  return result;
}

void SysUseStreamModule(const StreamModule* module) { gModule = module; }

int FileStartStreamModule() {
  if (!gModule || gModuleStarted) return 0;
  if (gModule->start && gModule->start() != 0) return -1;
  gModuleStarted = true;
  if (gModule->functions) gStreams = gModule->functions;
  return 0;
}

void FileEndStreamModule() {
  if (!gModuleStarted) return;
  FileCloseAll();
  gStreams = &kPlainStreamFunctions;
  if (gModule->end) gModule->end();
  gModuleStarted = false;
}

int FileOpen(const char* path) {
  if (!path) return 0;
  StreamHandle stream = gStreams->streamOpen(path, 0, 0, 0);
  if (stream == 0) {
    ReportLoadFailure(path, LoadFailure::kNotOpened);
    return 0;
  }
  auto file = std::make_unique<OpenFile>();
  file->stream = stream;
  file->functions = gStreams;
  file->path = path;
  for (size_t i = 0; i < gFiles.size(); ++i) {
    if (!gFiles[i]) {
      gFiles[i] = std::move(file);
      return int(i + 1);
    }
  }
  gFiles.push_back(std::move(file));
  return int(gFiles.size());
}

int FileReadByte(int file) {
  OpenFile* f = Lookup(file);
  if (!f) return 0xFF;
  if (f->position == f->length) {
    if (f->ended) return 0xFF;
    int64_t got = f->functions->streamRead(f->buffer, 1, sizeof f->buffer, f->stream);
    if (got <= 0) {
      f->ended = true;
      // A stream that gives nothing short of its end could not be read.
      if (got < 0 || f->functions->streamEof(f->stream) == 0) {
        f->failed = true;
        ReportLoadFailure(f->path.c_str(), LoadFailure::kUnreadable);
      }
      return 0xFF;
    }
    f->length = size_t(got);
    f->position = 0;
  }
  return f->buffer[f->position++];
}

int FileReadError(int file) {
  OpenFile* f = Lookup(file);
  return f && f->failed ? 1 : 0;
}

int FileClose(int file) {
  OpenFile* f = Lookup(file);
  if (!f) return -1;
  f->functions->streamClose(f->stream);
  gFiles[file - 1].reset();
  return 0;
}

void FileCloseAll() {
  for (size_t i = 0; i < gFiles.size(); ++i) {
    if (gFiles[i]) FileClose(int(i + 1));
  }
}
