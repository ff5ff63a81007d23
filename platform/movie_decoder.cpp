// libavformat over the stream functions, libavcodec for the pictures and
// libswscale to turn them into 32-bit pixels.
#include "platform/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/file.h"

namespace {

// Size of the read buffer handed to avio_alloc_context; IoDeleter later frees whatever buffer the
// context holds.
constexpr int kIoBufferBytes = 32 * 1024;
// Far beyond any movie the game plays; refuses absurd sizes from bad headers.
constexpr int kMaxDimension = 4096;
// Packets that fail to decode one after another: the file is damaged beyond use.
constexpr int kMaxDecodeErrors = 64;

// The stream handle under the I/O context, closed with it.
struct StreamSource {
  const StreamFunctions* f;
  StreamHandle handle;
};

// A failed read and the end of the stream both come back as AVERROR_EOF, so libavformat treats a
// read error as the end of the file.
int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  auto* s = static_cast<StreamSource*>(opaque);
  int64_t n = s->f->streamRead(buffer, 1, size_t(size), s->handle);
  if (n <= 0) return AVERROR_EOF;
  return int(n);
}

int64_t SeekStream(void* opaque, int64_t offset, int whence) {
  auto* s = static_cast<StreamSource*>(opaque);
  // AVSEEK_SIZE asks for the total size: seek to the end (origin 2), tell, then go back to where
  // the stream was.
  if (whence & AVSEEK_SIZE) {
    int64_t here = s->f->streamTell(s->handle);
    if (s->f->streamSeek(s->handle, 0, 2) != 0) return -1;
    int64_t size = s->f->streamTell(s->handle);
    s->f->streamSeek(s->handle, here, 0);
    return size;
  }
  // Maps SEEK_CUR to origin 1 and SEEK_END to 2, and anything else to 0 (from the start), after
  // clearing the AVSEEK_FORCE bit.
  int origin = (whence & ~AVSEEK_FORCE) == SEEK_CUR ? 1 : (whence & ~AVSEEK_FORCE) == SEEK_END ? 2 : 0;
  if (s->f->streamSeek(s->handle, offset, origin) != 0) return -1;
  return s->f->streamTell(s->handle);
}

struct IoDeleter {
  void operator()(AVIOContext* io) const {
    if (!io) return;
    // libavformat may swap in its own buffer, so the one freed is io->buffer, not necessarily the
    // one allocated in Open.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FormatDeleter {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleDeleter {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

}  // namespace

struct MovieDecoder::Impl {
  // Declared in the order they must be freed last to first.
  StreamSource source{};
  std::unique_ptr<AVIOContext, IoDeleter> io;
  std::unique_ptr<AVFormatContext, FormatDeleter> format;
  std::unique_ptr<AVCodecContext, CodecDeleter> codec;
  std::unique_ptr<AVFrame, FrameDeleter> frame;
  std::unique_ptr<AVPacket, PacketDeleter> packet;
  // Freed in ~Impl; sws_getCachedContext in DecodeNext reuses it or replaces it.
  SwsContext* scale = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1000};
  int64_t startPts = AV_NOPTS_VALUE;
  // Used only for pictures without a timestamp, by their count: at the default 30 per second, the
  // third picture (count 2) is due at 66 ms.
  double frameMs = 1000.0 / 30.0;
  int64_t decodedCount = 0;
  bool draining = false;
  // DecodeNext decodes one picture ahead into pending; AdvanceTo holds it there until its time
  // comes.
  bool hasPending = false;
  int64_t pendingMs = 0;
  std::vector<uint32_t> pending;

  ~Impl() {
    sws_freeContext(scale);
    codec.reset();
    format.reset();  // before the I/O context it reads through
    io.reset();
    // Closed last, because the I/O context reads through this handle.
    if (source.handle) source.f->streamClose(source.handle);
  }
};

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const char* path) {
  if (!path) return nullptr;
  // Each early nullptr return below destroys impl, whose destructor frees whatever was made so
  // far.
  av_log_set_level(AV_LOG_QUIET);
  auto impl = std::make_unique<Impl>();
  impl->source.f = &FileStreams();
  impl->source.handle = impl->source.f->streamOpen(path, 0, 0, 0);
  if (!impl->source.handle) return nullptr;

  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return nullptr;
  // &impl->source stays valid after impl moves into the MovieDecoder, since the Impl itself stays
  // on the heap.
  impl->io.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, &impl->source, ReadPacket, nullptr, SeekStream));
  if (!impl->io) {
    av_free(buffer);
    return nullptr;
  }
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return nullptr;
  format->pb = impl->io.get();
  // With AVFMT_FLAG_CUSTOM_IO, avformat_close_input leaves pb alone; IoDeleter frees it.
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure avformat_open_input frees the context itself.
  if (avformat_open_input(&format, nullptr, nullptr, nullptr) != 0) return nullptr;
  impl->format.reset(format);
  if (avformat_find_stream_info(format, nullptr) < 0) return nullptr;

  const AVCodec* codec = nullptr;
  impl->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (impl->stream < 0 || !codec) return nullptr;
  AVStream* stream = format->streams[impl->stream];
  impl->codec.reset(avcodec_alloc_context3(codec));
  if (!impl->codec || avcodec_parameters_to_context(impl->codec.get(), stream->codecpar) < 0) return nullptr;
  if (avcodec_open2(impl->codec.get(), codec, nullptr) < 0) return nullptr;
  int w = impl->codec->width, h = impl->codec->height;
  if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return nullptr;
  impl->timeBase = stream->time_base;
  // start_time may be AV_NOPTS_VALUE; then timestamps are used without a shift.
  impl->startPts = stream->start_time;
  AVRational rate = av_guess_frame_rate(format, stream, nullptr);
  // A 24000/1001 rate gives 1000 * 1001 / 24000 ≈ 41.7 ms a picture.
  if (rate.num > 0 && rate.den > 0) impl->frameMs = 1000.0 * rate.den / rate.num;
  impl->frame.reset(av_frame_alloc());
  impl->packet.reset(av_packet_alloc());
  if (!impl->frame || !impl->packet) return nullptr;

  std::unique_ptr<MovieDecoder> movie(new MovieDecoder(std::move(impl)));
  movie->width_ = w;
  movie->height_ = h;
  // The first picture goes straight into pixels_, so Pixels() is filled before any AdvanceTo.
  if (!movie->DecodeNext()) return nullptr;
  movie->TakePending();
  return movie;
}

bool MovieDecoder::DecodeNext() {
  Impl& m = *impl_;
  AVCodecContext* codec = m.codec.get();
  AVFrame* frame = m.frame.get();
  int errors = 0;
  // EAGAIN means the decoder wants input: packets are read until one yields a picture; packets of
  // other streams (sound) are dropped unread.
  for (;;) {
    int rc = avcodec_receive_frame(codec, frame);
    if (rc == 0) break;
    if (rc != AVERROR(EAGAIN)) return false;  // the end, or a broken decoder
    // After the flush packet nothing more can be sent, so another EAGAIN ends decoding rather than
    // looping.
    if (m.draining) return false;
    rc = av_read_frame(m.format.get(), m.packet.get());
    if (rc < 0) {
      // The end of the file: flush the pictures still inside the decoder.
      m.draining = true;
      // A null packet puts the decoder into draining: the remaining pictures come out, then
      // AVERROR_EOF, which ends decoding above.
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (m.packet->stream_index == m.stream) {
      // Failures count since the last picture; the 65th ends decoding.
      if (avcodec_send_packet(codec, m.packet.get()) < 0 && ++errors > kMaxDecodeErrors) {
        av_packet_unref(m.packet.get());
        return false;
      }
    }
    av_packet_unref(m.packet.get());
  }

  int64_t pts = frame->best_effort_timestamp;
  int64_t ms;
  if (pts == AV_NOPTS_VALUE) {
    ms = int64_t(double(m.decodedCount) * m.frameMs);
  } else {
    if (m.startPts != AV_NOPTS_VALUE) pts -= m.startPts;
    // With time base 1/90000, a shifted pts of 180000 gives 2000 ms.
    ms = av_rescale_q(pts, m.timeBase, AVRational{1, 1000});
  }
  ++m.decodedCount;

  // Every picture comes out at the movie's first size.
  m.scale = sws_getCachedContext(m.scale, frame->width, frame->height, AVPixelFormat(frame->format), width_,
                                 height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m.scale) {
    av_frame_unref(frame);
    return false;
  }
  // After TakePending's swap this is the previous picture's buffer, so the resize usually reuses
  // its memory.
  m.pending.resize(size_t(width_) * size_t(height_));
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(m.pending.data()), nullptr, nullptr, nullptr};
  int strides[4] = {width_ * 4, 0, 0, 0};
  sws_scale(m.scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
  av_frame_unref(frame);
  m.hasPending = true;
  m.pendingMs = ms;
  return true;
}

void MovieDecoder::TakePending() {
  Impl& m = *impl_;
  // A swap, not a copy: the old picture's storage becomes the next pending buffer.
  pixels_.swap(m.pending);
  m.hasPending = false;
}

bool MovieDecoder::AdvanceTo(int64_t ms) {
  bool changed = false;
  // Takes each picture due at or before ms, so a late call skips pictures: with pictures at 0, 33
  // and 66 ms, a call at 50 takes 33 and leaves 66 pending. When decoding ends, pixels_ keeps the
  // last picture taken.
  while (!ended_) {
    if (!impl_->hasPending && !DecodeNext()) {
      ended_ = true;
      break;
    }
    if (impl_->pendingMs > ms) break;
    TakePending();
    changed = true;
  }
  return changed;
}
