// Movies played into an image: the image shows the picture due at the time
// since GfxPlayImageMovie (the virtual clock when headless), and keeps the
// last picture once the movie has ended.
#include <memory>

#include "platform/movie_decoder.h"
#include "platform/file.h"
#include "platform/gfx.h"
#include "platform/load_report.h"
#include "platform/sys.h"
#include "platform/video_internal.h"

namespace {

// Whether the stream functions open the file: a movie that opens but does
// not play holds bad data.
bool OpensAsStream(const char* path) {
  const StreamFunctions& s = FileStreams();
  StreamHandle stream = s.streamOpen(path, 0, 0, 0);
  if (stream == 0) return false;
  s.streamClose(stream);
  return true;
}

class MovieSource : public ImageSource {
 public:
  explicit MovieSource(std::unique_ptr<MovieDecoder> decoder) : decoder_(std::move(decoder)) {}
  void Start() override {
    started_ = true;
    startTick_ = SysGetTickMs();
  }
  void Refresh(int image) override {
    if (!started_) return;
    uint32_t elapsed = SysGetTickMs() - startTick_;
    if (decoder_->AdvanceTo(int64_t{elapsed})) {
      VidUploadImage(image, decoder_->Pixels().data(), decoder_->Width());
    }
  }

 private:
  std::unique_ptr<MovieDecoder> decoder_;
  bool started_ = false;
  uint32_t startTick_ = 0;
};

}  // namespace

int MovieLoadImage(const char* path) {
  auto decoder = MovieDecoder::Open(path);
  if (!decoder) {
    ReportLoadFailure(path, OpensAsStream(path) ? LoadFailure::kBadData : LoadFailure::kNotOpened);
    return -1;
  }
  int image = VidCreateImage(decoder->Width(), decoder->Height());
  if (image <= 0) return -1;
  // Until it starts, the image shows the first picture.
  VidUploadImage(image, decoder->Pixels().data(), decoder->Width());
  if (VidAttachImageSource(image, std::make_unique<MovieSource>(std::move(decoder))) < 0) {
    GfxDeleteImage(image);
    return -1;
  }
  return image;
}
