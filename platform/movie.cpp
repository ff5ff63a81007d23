// Movies played into an image: the image shows the picture due at the time
// since GfxPlayImageMovie (the virtual clock when headless), and keeps the
// last picture once the movie has ended.
#include <memory>

#include "platform/movie_decoder.h"
#include "platform/gfx.h"
#include "platform/sys.h"
#include "platform/video_internal.h"

namespace {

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
  if (!decoder) return -1;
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
