// PNG decoding through the stream functions (every asset read goes through
// them) and PNG writing for screenshots.
#include <png.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/image_loader.h"
#include "platform/internal.h"

LoadFailure ImageReadBytes(const char* path, std::vector<unsigned char>& bytes) {
  switch (ReadStreamFile(path, bytes)) {
    case StreamFileRead::kNotOpened: return LoadFailure::kNotOpened;
    case StreamFileRead::kReadFailed: return LoadFailure::kUnreadable;
    case StreamFileRead::kWhole: break;
  }
  return LoadFailure::kNone;
}

DecodedImage ImageDecodePng(const std::vector<unsigned char>& bytes) {
  DecodedImage out;
  // A file cut inside the signature is not told from another kind of file.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    out.failure = LoadFailure::kNotPng;
    return out;
  }
  out.failure = LoadFailure::kBadData;
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
    png_image_free(&image);
    return out;
  }
  // Every pixel is written by the decoder: no fill before.
  auto pixels = std::make_unique_for_overwrite<uint32_t[]>(size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
    png_image_free(&image);
    return out;
  }
  out.failure = LoadFailure::kNone;
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels = std::move(pixels);
  return out;
}

int VidDecodePng(const char* path, std::vector<uint32_t>& pixels, int& width, int& height) {
  std::vector<unsigned char> bytes;
  if (ImageReadBytes(path, bytes) != LoadFailure::kNone) return -1;
  DecodedImage image = ImageDecodePng(bytes);
  if (!image.pixels) return -1;
  pixels.assign(image.pixels.get(), image.pixels.get() + size_t(image.width) * image.height);
  width = image.width;
  height = image.height;
  return 0;
}

int VidWritePng(int from, const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  if (!path || width < 1 || height < 1 || pixels.size() < size_t(width) * height) {
    errno = EINVAL;
    return -1;
  }
  // Screenshots are opaque: RGB rows, no alpha.
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    rgb[i * 3 + 0] = (pixels[i] >> 16) & 0xFF;
    rgb[i * 3 + 1] = (pixels[i] >> 8) & 0xFF;
    rgb[i * 3 + 2] = pixels[i] & 0xFF;
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // Encoded in memory first, so that the file is written whole or not at all.
  png_alloc_size_t size = 0;
  std::vector<unsigned char> png;
  bool encoded = png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr);
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr);
  }
  if (!encoded) {
    errno = ENOMEM;  // with the arguments checked above, only memory is left to fail
    return -1;
  }
  return FileWriteOutput(from, path, png.data(), size);
}
