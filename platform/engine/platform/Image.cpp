// Image: format detection, the decoders' results, and the engine's premultiplied PNG colour.
#include "platform/engine/platform/Image.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/ImageDecoders.h"

namespace cocos2d {

namespace {

// Turns file bytes into RGBA8 pixels that the Image owns. initWithImageFile loads the bytes and
// passes them to initWithImageData, which drops the old result, picks a decoder by the leading
// bytes and takes over its buffer. Both decoders ask fitsDecodeBounds before they allocate pixels,
// so the shared limit kept here governs PNG and JPEG alike.
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The engine's rounding: c * (a + 1) / 256, so that opaque pixels keep their colour.
void premultiplyAlpha(unsigned char* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i, pixels += 4) {
    // Colour 200 with alpha 127 gives 200 * 128 >> 8 = 100; alpha 255 multiplies by 256 and
    // changes nothing, and alpha 0 gives 0.
    unsigned a = pixels[3] + 1u;
    pixels[0] = static_cast<unsigned char>((pixels[0] * a) >> 8);
    pixels[1] = static_cast<unsigned char>((pixels[1] * a) >> 8);
    pixels[2] = static_cast<unsigned char>((pixels[2] * a) >> 8);
  }
}

std::atomic<int> gMaxTextureSize{Image::DEFAULT_MAX_TEXTURE_SIZE};

}  // namespace

void Image::setMaxTextureSize(int size) {
  if (size > 0) gMaxTextureSize = std::min(size, MAX_SIDE);
}

int Image::getMaxTextureSize() { return gMaxTextureSize; }

bool Image::fitsDecodeBounds(uint64_t width, uint64_t height) {
  const uint64_t side = uint64_t(getMaxTextureSize());
  // The sides are tested first, so the product cannot overflow. With a side limit of 8192, 8192 x
  // 2048 just passes MAX_PIXELS and 8192 x 4096 does not.
  return width <= side && height <= side && width * height <= uint64_t(MAX_PIXELS);
}

Image::~Image() { std::free(_data); }

bool Image::initWithImageFile(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  _filePath = files->fullPathForFilename(path);
  Data data = files->getDataFromFile(_filePath);
  return !data.isNull() && initWithImageData(data.getBytes(), data.getSize());
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
  // The old image goes before any check, so a failed call leaves an empty Image, not the previous
  // picture.
  std::free(_data);
  _data = nullptr;
  _dataLen = 0;
  _width = _height = 0;
  _fileType = Format::UNKNOWN;
  _hasPremultipliedAlpha = false;
  if (data == nullptr || dataLen <= 0) return false;

  image::Decoded decoded;
  size_t len = static_cast<size_t>(dataLen);
  if (len >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
    if (!image::decodePng(data, len, &decoded)) return false;
    _fileType = Format::PNG;
    premultiplyAlpha(decoded.pixels, size_t(decoded.width) * decoded.height);
    _hasPremultipliedAlpha = true;
  } else if (len >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    if (!image::decodeJpeg(data, len, &decoded)) return false;
    _fileType = Format::JPG;
  } else {
    return false;
  }
  _data = decoded.pixels;
  _width = decoded.width;
  _height = decoded.height;
  _dataLen = static_cast<ssize_t>(size_t(_width) * _height * 4);
  return true;
}

}  // namespace cocos2d
