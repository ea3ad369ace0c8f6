// Texture2D: uploading RGBA8 pixels to GL with the sampling that non-power-of-two
// textures need on OpenGL ES 2.
#include "platform/engine/renderer/Texture2D.h"

#include <cstdint>

#include "platform/engine/platform/Image.h"

namespace cocos2d {

// Turns pixels into a GL texture. Every init goes through upload, which checks the input, makes
// the GL name on first use, sets the sampling and sends the pixels; the callers record content
// size and alpha kind only once it has succeeded. A later init reuses the same name, and the
// destructor deletes it, so both need the GL context current.
Texture2D::~Texture2D() {
  if (_name != 0) glDeleteTextures(1, &_name);
}

bool Texture2D::initWithImage(Image* image) {
  if (image == nullptr || image->getData() == nullptr) return false;
  if (!upload(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(), image->getHeight())) return false;
  _contentSize = Size(float(_pixelsWide), float(_pixelsHigh));
  _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
  return true;
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
  return initWithData(data, dataLen, PixelFormat::RGBA8888, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
  if (!upload(data, dataLen, format, pixelsWide, pixelsHigh)) return false;
  _contentSize = contentSize;
  _hasPremultipliedAlpha = false;
  return true;
}

bool Texture2D::upload(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh) {
  if (data == nullptr || pixelsWide <= 0 || pixelsHigh <= 0) return false;
  const uint64_t bytesPerPixel = format == PixelFormat::RGB888 ? 3 : 4;
  // The sign is tested before the cast, which would turn a negative length into a huge one. The
  // product is taken in 64 bits, since 40000 * 30000 * 4 overflows 32. A 3 x 2 image needs 18
  // bytes as RGB888 and 24 as RGBA8888; a longer buffer is accepted.
  if (dataLen < 0 || uint64_t(dataLen) < uint64_t(pixelsWide) * uint64_t(pixelsHigh) * bytesPerPixel) return false;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (pixelsWide > maxSize || pixelsHigh > maxSize) return false;

  if (_name == 0) glGenTextures(1, &_name);
  if (_name == 0) return false;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _name);
  // Packed RGB888 rows need alignment 1: a row 3 pixels wide is 9 bytes, and with alignment 4 GL
  // would step 12 bytes to the next one.
  glPixelStorei(GL_UNPACK_ALIGNMENT, format == PixelFormat::RGB888 ? 1 : 4);
  // Without mipmaps and with edge clamping, any size samples correctly on ES 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Drains errors left by earlier calls, so that the check below reports on glTexImage2D alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  const GLenum glFormat = format == PixelFormat::RGB888 ? GL_RGB : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, glFormat, pixelsWide, pixelsHigh, 0, glFormat, GL_UNSIGNED_BYTE, data);
  if (glGetError() != GL_NO_ERROR) return false;
  _pixelsWide = pixelsWide;
  _pixelsHigh = pixelsHigh;
  return true;
}

}  // namespace cocos2d
