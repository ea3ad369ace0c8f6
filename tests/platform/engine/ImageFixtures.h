// Image files made by the tests with libpng and libjpeg themselves, so that the engine's
// decoders meet what real encoders write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

using Bytes = std::vector<uint8_t>;

// pixels: width * height * channels bytes, top row first. colorType is libpng's.
Bytes encodePng(int width, int height, int colorType, int bitDepth, const Bytes& pixels);
// An RGBA PNG filled with one colour.
Bytes solidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// pixels: width * height * components bytes (3 RGB or 1 grey).
Bytes encodeJpeg(int width, int height, int components, const Bytes& pixels, bool progressive = false);
Bytes solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);
// Black 1-bit grey PNG and mid-grey JPEG: the fewest file bytes for the most pixels, as a
// hostile file declaring a huge image would be.
Bytes blankPng(int width, int height);
Bytes blankJpeg(int width, int height);

}  // namespace enginetest
