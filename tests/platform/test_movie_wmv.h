// Test fixture: a small WMV movie made with libavcodec's wmv2 encoder in an
// ASF file. Picture i is a flat grey of luma 40 + 20 x i.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <string>

inline bool WriteTestWmv(const std::string& path, int frames, int fps, int width = 64, int height = 48) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMV2);
  if (!codec) return false;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "asf", path.c_str()) < 0) return false;
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->width = width;
  c->height = height;
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  // A time base of 1/fps makes pts i mean picture i, so with fps 10 picture 4 starts at 400 ms.
  c->time_base = AVRational{1, fps};
  c->framerate = AVRational{fps, 1};
  // A key frame every five pictures, so a ten-picture movie has two, at pictures 0 and 5.
  c->gop_size = 5;
  c->bit_rate = 400000;
  if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool ok = avcodec_open2(c, codec, nullptr) == 0 &&
            avcodec_parameters_from_context(stream->codecpar, c) >= 0 &&
            avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  // The muxer may replace this time base in avformat_write_header, which is why drain rescales
  // each packet from the codec's time base to the stream's.
  stream->time_base = c->time_base;
  ok = ok && avformat_write_header(out, nullptr) >= 0;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  frame->format = c->pix_fmt;
  frame->width = width;
  frame->height = height;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  auto drain = [&] {
    while (avcodec_receive_packet(c, packet) == 0) {
      av_packet_rescale_ts(packet, c->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  // The loop makes frames + 1 passes: the last one sends a null frame so the encoder flushes its
  // held packets before the trailer.
  for (int i = 0; ok && i <= frames; ++i) {
    if (i == frames) {
      avcodec_send_frame(c, nullptr);
    } else {
      // The encoder may still hold a reference to the buffer, so it is made writable before each
      // picture is drawn.
      av_frame_make_writable(frame);
      // Rows are filled one at a time because linesize can exceed the width; picture 9 gets luma
      // 40 + 180 = 220, and chroma 128 keeps every picture grey.
      for (int y = 0; y < height; ++y) std::memset(frame->data[0] + y * frame->linesize[0], 40 + 20 * i, size_t(width));
      for (int y = 0; y < height / 2; ++y) {
        std::memset(frame->data[1] + y * frame->linesize[1], 128, size_t(width / 2));
        std::memset(frame->data[2] + y * frame->linesize[2], 128, size_t(width / 2));
      }
      frame->pts = i;
      avcodec_send_frame(c, frame);
    }
    drain();
  }
  // Cleanup runs whatever ok is, freeing the packet, frame, codec and format contexts and closing
  // the file.
  if (ok) av_write_trailer(out);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}
