// MP3 decoding with libmpg123 over bytes held in memory.
#include "platform/sound_decode.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

// A read position over bytes owned elsewhere; mpg123 reads through it.
struct MemoryCursor {
  const uint8_t* data;
  size_t size;
  size_t position;
};

mpg123_ssize_t CursorRead(void* handle, void* buffer, size_t count) {
  auto* c = static_cast<MemoryCursor*>(handle);
  size_t n = std::min(count, c->size - c->position);
  std::memcpy(buffer, c->data + c->position, n);
  c->position += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t CursorSeek(void* handle, off_t offset, int whence) {
  auto* c = static_cast<MemoryCursor*>(handle);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(c->position) : int64_t(c->size);
  int64_t target = base + int64_t{offset};
  if (target < 0 || target > int64_t(c->size)) return -1;
  c->position = size_t(target);
  return off_t(target);
}

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

// Repeated calls that neither produce samples nor end mean damaged data.
constexpr int kMaxEmptyReads = 64;

}  // namespace

struct Mp3Stream::Impl {
  MemoryCursor cursor;
  std::unique_ptr<mpg123_handle, HandleDeleter> handle;
  int64_t length = 0;
  bool ended = false;
};

Mp3Stream::Mp3Stream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Mp3Stream::~Mp3Stream() = default;

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::vector<uint8_t>& bytes) {
  InitLibrary();
  if (bytes.empty()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->cursor = {bytes.data(), bytes.size(), 0};
  int error = 0;
  impl->handle.reset(mpg123_new(nullptr, &error));
  mpg123_handle* h = impl->handle.get();
  if (!h) return nullptr;
  // One output format for every file; mpg123 converts rate and channels.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO, 0.0);
  mpg123_format_none(h);
  if (mpg123_format(h, kMixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) return nullptr;
  if (mpg123_replace_reader_handle(h, CursorRead, CursorSeek, nullptr) != MPG123_OK) return nullptr;
  if (mpg123_open_handle(h, &impl->cursor) != MPG123_OK) return nullptr;
  // The scan indexes every frame, which makes lengths and seeks exact.
  if (mpg123_scan(h) != MPG123_OK) return nullptr;
  off_t length = mpg123_length(h);
  if (length <= 0) return nullptr;
  impl->length = length;
  return std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(impl)));
}

int64_t Mp3Stream::Length() const { return impl_->length; }

bool Mp3Stream::Seek(int64_t frame) {
  off_t at = mpg123_seek(impl_->handle.get(), off_t(frame), SEEK_SET);
  if (at < 0) {
    impl_->ended = true;
    return false;
  }
  impl_->ended = false;
  position_ = at;
  return true;
}

size_t Mp3Stream::Read(int16_t* stereo, size_t frames) {
  size_t total = 0;
  int empty = 0;
  while (total < frames && !impl_->ended) {
    size_t done = 0;
    int rc = mpg123_read(impl_->handle.get(), reinterpret_cast<unsigned char*>(stereo + total * 2),
                         (frames - total) * 2 * sizeof(int16_t), &done);
    total += done / (2 * sizeof(int16_t));
    if (rc == MPG123_DONE || (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)) {
      impl_->ended = true;
    } else if (done == 0 && ++empty > kMaxEmptyReads) {
      impl_->ended = true;
    }
  }
  position_ += int64_t(total);
  return total;
}

std::shared_ptr<const SoundData> LoadSoundData(std::vector<uint8_t> bytes,
                                               int64_t wholeDecodeLimitFrames) {
  auto data = std::make_shared<SoundData>();
  data->mp3 = std::move(bytes);
  auto stream = Mp3Stream::Open(data->mp3);
  if (!stream) return nullptr;
  int64_t length = stream->Length();
  if (length <= wholeDecodeLimitFrames) {
    // Decode whole; the true length is what decodes (a damaged tail ends it).
    data->pcm.resize(size_t(length) * 2);
    size_t got = stream->Read(data->pcm.data(), size_t(length));
    if (got == 0) return nullptr;
    data->pcm.resize(got * 2);
    data->pcm.shrink_to_fit();
    data->frames = int64_t(got);
    stream.reset();
    std::vector<uint8_t>().swap(data->mp3);
  } else {
    // Check that the start decodes; the rest is decoded while playing and any
    // shortfall is heard as silence.
    int16_t probe[1152 * 2];
    if (stream->Read(probe, 1152) == 0) return nullptr;
    data->frames = length;
  }
  return data;
}
