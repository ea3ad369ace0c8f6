// Fuzz target of the engine's image decoders: downloaded patches can carry any bytes under
// an image's name, and decoding must refuse what it cannot read.
#include <cstddef>
#include <cstdint>

#include "platform/engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* image = new cocos2d::Image();
  if (image->initWithImageData(data, static_cast<ssize_t>(size))) {
    // A decoded image holds exactly its pixels.
    if (image->getDataLen() != static_cast<ssize_t>(image->getWidth()) * image->getHeight() * 4) __builtin_trap();
  }
  image->release();
  return 0;
}
