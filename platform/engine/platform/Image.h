// Decoded images: PNG and JPEG file data turned into RGBA8 pixels, refusing data that are
// corrupt, truncated or larger than any texture we would make of them.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Image : public Ref {
 public:
  enum class Format { PNG, JPG, UNKNOWN };
  // Neither side of a decoded image may exceed this.
  static const int MAX_SIDE = 16384;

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
