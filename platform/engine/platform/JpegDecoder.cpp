// JPEG data to RGBA8 with libjpeg, read from memory. libjpeg reports errors by longjmp, so
// the frame that calls setjmp holds no C++ objects and changes only what its caller owns.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/engine/platform/Image.h"
#include "platform/engine/platform/ImageDecoders.h"

namespace cocos2d {
namespace image {

namespace {

struct JpegErrors {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// Progressive files keep every coefficient in memory; a few bytes declaring a huge image
// must not make libjpeg take gigabytes for them.
const long kMaxDecoderMemory = 256L << 20;

[[noreturn]] void onError(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1); }

// libjpeg warns and then papers over missing or corrupt data with grey; we refuse instead.
void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0) longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void silent(j_common_ptr) {}

bool readImage(jpeg_decompress_struct* cinfo, JpegErrors* errors, const unsigned char* data, size_t len,
               Decoded* out) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(cinfo);
  cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(len));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!Image::fitsDecodeBounds(cinfo->image_width, cinfo->image_height)) return false;
  cinfo->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(cinfo);

  // The buffer grows with the rows actually decoded, so a short file declaring a large
  // image fails before it costs the memory of the whole image.
  size_t stride = size_t(cinfo->output_width) * 4;
  size_t capacity = 0;
  while (cinfo->output_scanline < cinfo->output_height) {
    size_t y = cinfo->output_scanline;
    if (y == capacity) {
      size_t grown = capacity == 0 ? 64 : capacity * 2;
      if (grown > cinfo->output_height) grown = cinfo->output_height;
      auto* bigger = static_cast<unsigned char*>(std::realloc(out->pixels, grown * stride));
      if (bigger == nullptr) return false;
      out->pixels = bigger;
      capacity = grown;
    }
    JSAMPROW row = out->pixels + y * stride;
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  out->width = int(cinfo->output_width);
  out->height = int(cinfo->output_height);
  return true;
}

}  // namespace

bool decodeJpeg(const unsigned char* data, size_t len, Decoded* out) {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = onError;
  errors.mgr.emit_message = onMessage;
  errors.mgr.output_message = silent;
  *out = Decoded();
  bool ok = readImage(&cinfo, &errors, data, len, out);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) {
    std::free(out->pixels);
    *out = Decoded();
  }
  return ok;
}

}  // namespace image
}  // namespace cocos2d
