// The format decoders behind Image: each turns whole file data into RGBA8 rows or refuses
// it, leaving nothing allocated when it refuses.
#pragma once

#include <cstddef>

namespace cocos2d {
namespace image {

struct Decoded {
  unsigned char* pixels = nullptr;  // malloc'd, width * height * 4 bytes, top row first
  int width = 0;
  int height = 0;
};

// Colour stays straight (not premultiplied); Image premultiplies PNG pixels itself.
bool decodePng(const unsigned char* data, size_t len, Decoded* out);
bool decodeJpeg(const unsigned char* data, size_t len, Decoded* out);

}  // namespace image
}  // namespace cocos2d
