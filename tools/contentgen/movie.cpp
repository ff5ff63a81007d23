// The opening movie: a few seconds of 1280 x 720 WMV (version 8 video) in an
// ASF container, a sweeping bar and the frame number, so playback is seen.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/files.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

// 100 frames: four seconds at 25 frames a second.
constexpr int kWidth = 1280, kHeight = 720, kFps = 25, kFrames = 4 * kFps;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "movie: %s\n", what);
  std::exit(1);
}

Canvas MovieFrame(int n) {
  Canvas c(kWidth, kHeight);
  // t runs from 0 to 252 (frame 99), so red climbs from 30 to 156 while blue falls from 120 to 36.
  int t = n * 255 / kFrames;
  c.Gradient(Rgba{static_cast<uint8_t>(30 + t / 2), 40, static_cast<uint8_t>(120 - t / 3), 255}, Rgba{0, 0, 0, 255});
  // The bar enters from 200 px left of the screen and reaches x 1265 on frame 99.
  int x = n * (kWidth + 200) / kFrames - 200;
  c.FillRect(x, 0, 200, kHeight, Rgba{250, 200, 40, 255});
  // The ellipse grows 4 px wide and 2 px tall per frame while its corner moves by half that, so
  // its centre stays at (640, 360).
  c.FillEllipse(540 - n * 2, 260 - n, 200 + n * 4, 200 + n * 2, Rgba{30, 160, 170, 200});
  c.DrawLabel(80, 560, Format("%03d", n), 16, Rgba{255, 255, 255, 255});
  return c;
}

// Fills the frame from the picture with the BT.601 studio-range matrix.
void ToYuv(const Canvas& c, AVFrame* frame) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgba p = c.Pixel(x, y);
      // White gives 235 and black 16, the studio-range limits.
      frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(((66 * p.r + 129 * p.g + 25 * p.b + 128) >> 8) + 16);
    }
  }
  for (int y = 0; y < kHeight / 2; ++y) {
    for (int x = 0; x < kWidth / 2; ++x) {
      // Chroma takes the top-left pixel of each 2 x 2 block rather than an average.
      Rgba p = c.Pixel(2 * x, 2 * y);
      frame->data[1][y * frame->linesize[1] + x] = static_cast<uint8_t>(((-38 * p.r - 74 * p.g + 112 * p.b + 128) >> 8) + 128);
      frame->data[2][y * frame->linesize[2] + x] = static_cast<uint8_t>(((112 * p.r - 94 * p.g - 18 * p.b + 128) >> 8) + 128);
    }
  }
}

// Pulls every packet the encoder has ready; EAGAIN means it needs more input, and EOF comes after
// the flush.
void Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
  for (;;) {
    int r = avcodec_receive_packet(codec, packet);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
    if (r < 0) Fail("encoding failed");
    // The muxer may replace the stream time base when the header is written, so timestamps are
    // converted from the codec's 1/25.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) Fail("writing failed");
  }
}

}  // namespace

void WriteMovie(const std::string& root) {
  std::string path = root + "/img/movie/00.wmv";
  MakeDirs(root + "/img/movie");
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "asf", path.c_str()) < 0) Fail("no ASF muxer");
  // Bit-exact flags keep library version text out of the file, so repeat runs give identical
  // bytes.
  format->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_WMV2);
  if (!encoder) Fail("no WMV2 encoder");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->width = kWidth;
  codec->height = kHeight;
  codec->time_base = AVRational{1, kFps};
  codec->framerate = AVRational{kFps, 1};
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->bit_rate = 1500000;
  // A key frame every second; with no B-frames, packets come out in display order.
  codec->gop_size = kFps;
  codec->max_b_frames = 0;
  codec->thread_count = 1;
  codec->flags |= AV_CODEC_FLAG_BITEXACT;
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(codec, encoder, nullptr) < 0) Fail("cannot open the encoder");
  // Copied after the encoder is opened, so the stream gets the extradata that opening produces.
  avcodec_parameters_from_context(stream->codecpar, codec);
  stream->time_base = codec->time_base;
  if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) Fail("cannot open the output");
  if (avformat_write_header(format, nullptr) < 0) Fail("cannot write the header");

  AVFrame* frame = av_frame_alloc();
  frame->format = codec->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  if (av_frame_get_buffer(frame, 0) < 0) Fail("no frame buffer");
  AVPacket* packet = av_packet_alloc();
  for (int n = 0; n < kFrames; ++n) {
    // The encoder may still hold the previous buffer, so a shared buffer is replaced before it is
    // overwritten.
    if (av_frame_make_writable(frame) < 0) Fail("frame not writable");
    ToYuv(MovieFrame(n), frame);
    frame->pts = n;
    if (avcodec_send_frame(codec, frame) < 0) Fail("cannot send a frame");
    Drain(codec, format, stream, packet);
  }
  // A null frame starts draining, so the last Drain collects the delayed packets before the
  // trailer.
  avcodec_send_frame(codec, nullptr);
  Drain(codec, format, stream, packet);
  av_write_trailer(format);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  // The output opened with avio_open is closed here, before the context itself is freed.
  avio_closep(&format->pb);
  avformat_free_context(format);
}

}  // namespace content
