// Decoded images: PNG and JPEG file data turned into RGBA8 pixels, refusing data that are
// corrupt, truncated or larger than any texture we would make of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Image : public Ref {
 public:
  enum class Format { PNG, JPG, UNKNOWN };
  // Neither side of a decoded image or a label's bitmap exceeds this, whatever the GL
  // context takes.
  static constexpr int MAX_SIDE = 16384;
  // Images arrive in patches, which are downloads: a few kilobytes may declare gigabytes of
  // pixels. So a decode is refused, before its pixels are allocated, when a side passes the
  // largest texture the GL context takes or the whole passes MAX_PIXELS, the pixels of the
  // largest texture (4096 x 4096, 64 MiB of RGBA8) that the devices we ship on take.
  static constexpr int64_t MAX_PIXELS = int64_t(4096) * 4096;
  // The largest texture side until a context has told its own: what those devices take.
  static constexpr int DEFAULT_MAX_TEXTURE_SIZE = 4096;
  // Kept from the context on the GL thread (the director does it when it gets its view), so
  // that decodes on any thread, the texture cache's loading thread among them, can read it.
  static void setMaxTextureSize(int size);
  static int getMaxTextureSize();
  // Whether an image of these sides may be decoded at all.
  static bool fitsDecodeBounds(uint64_t width, uint64_t height);

  Image() = default;
  ~Image() override;

  // Reads the file through FileUtils (so protected images arrive deciphered) and decodes it.
  bool initWithImageFile(const std::string& path);
  // Detects the format by its signature; false for anything but a whole, valid image.
  bool initWithImageData(const unsigned char* data, ssize_t dataLen);

  // RGBA8 rows, top row first; PNG pixels have their colour premultiplied by alpha.
  unsigned char* getData() const { return _data; }
  ssize_t getDataLen() const { return _dataLen; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  Format getFileType() const { return _fileType; }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
  const std::string& getFilePath() const { return _filePath; }

 private:
  unsigned char* _data = nullptr;  // malloc'd
  ssize_t _dataLen = 0;
  int _width = 0;
  int _height = 0;
  Format _fileType = Format::UNKNOWN;
  bool _hasPremultipliedAlpha = false;
  std::string _filePath;
};

}  // namespace cocos2d
