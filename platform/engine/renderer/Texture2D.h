// A GL texture made from a decoded image or from RGBA8 pixels, with the sizes and the alpha
// kind that sprites need to draw it.
#pragma once

#include <GLES2/gl2.h>

#include <sys/types.h>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Vec2.h"

namespace cocos2d {

class Image;

class Texture2D : public Ref {
 public:
  // Pixel layouts of initWithData: 4 bytes a pixel (with straight alpha), or 3 (opaque).
  enum class PixelFormat { RGBA8888, RGB888 };

  Texture2D() = default;
  ~Texture2D() override;

  bool initWithImage(Image* image);
  // data: pixelsWide * pixelsHigh RGBA8 pixels, top row first as images come; dataLen
  // must cover them. Straight (not premultiplied) alpha.
  bool initWithData(const void* data, ssize_t dataLen, int pixelsWide, int pixelsHigh, const Size& contentSize);
  // The same in the given layout; RGB888 rows are packed (no padding).
  bool initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                    const Size& contentSize);

  GLuint getName() const { return _name; }
  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  const Size& getContentSize() const { return _contentSize; }
  Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }

 private:
  bool upload(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh);

  GLuint _name = 0;
  int _pixelsWide = 0;
  int _pixelsHigh = 0;
  Size _contentSize;
  bool _hasPremultipliedAlpha = false;
};

}  // namespace cocos2d
