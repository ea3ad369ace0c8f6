// PNG data to RGBA8 with libpng, read from memory. libpng reports errors by longjmp, so the
// frame that calls setjmp holds no C++ objects and changes only what its caller owns.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/engine/platform/Image.h"
#include "platform/engine/platform/ImageDecoders.h"

namespace cocos2d {
namespace image {

namespace {

struct PngSource {
  const unsigned char* data;
  size_t len;
  size_t pos;
};

// Whatever is allocated while libpng may still jump; freed by decodePng in every case.
struct PngBuffers {
  unsigned char* pixels = nullptr;
  png_bytep* rows = nullptr;
};

// Deflate cannot expand one input byte into more than about 1032 output bytes, so a file
// this short cannot hold the pixels its header declares: refuse before allocating them.
const uint64_t kDeflateMaxRatio = 1032;

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > src->len - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

bool readImage(png_structp png, png_infop info, PngSource* src, PngBuffers* buffers, Decoded* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, src, readFromMemory);
  png_set_user_limits(png, Image::MAX_SIDE, Image::MAX_SIDE);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (!Image::fitsDecodeBounds(width, height)) return false;
  int depth = png_get_bit_depth(png, info);
  int colorType = png_get_color_type(png, info);
  uint64_t packedBytes = uint64_t(width) * height * depth * png_get_channels(png, info) / 8;
  if (packedBytes > uint64_t(src->len) * kDeflateMaxRatio) return false;

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  size_t stride = size_t(width) * 4;
  if (png_get_rowbytes(png, info) != stride) return false;

  buffers->pixels = static_cast<unsigned char*>(std::malloc(stride * height));
  buffers->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (buffers->pixels == nullptr || buffers->rows == nullptr) return false;
  for (png_uint_32 y = 0; y < height; ++y) buffers->rows[y] = buffers->pixels + y * stride;
  png_read_image(png, buffers->rows);
  // Up to IEND, so that a file cut short after its pixel data is refused too.
  png_read_end(png, nullptr);

  out->width = int(width);
  out->height = int(height);
  return true;
}

}  // namespace

bool decodePng(const unsigned char* data, size_t len, Decoded* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  PngSource src{data, len, 0};
  PngBuffers buffers;
  bool ok = info != nullptr && readImage(png, info, &src, &buffers, out);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  std::free(buffers.rows);
  if (!ok) {
    std::free(buffers.pixels);
    *out = Decoded();
    return false;
  }
  out->pixels = buffers.pixels;
  return true;
}

}  // namespace image
}  // namespace cocos2d
