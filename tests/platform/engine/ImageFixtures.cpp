// The test-side encoders of ImageFixtures.h.
#include "tests/platform/engine/ImageFixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace enginetest {

namespace {

// Turns raw pixel arrays into PNG and JPEG files held in memory. The solid and blank helpers build
// the pixels and pass them to encodePng or encodeJpeg. libpng delivers its output piece by piece
// through appendToBytes, which extends the caller's vector, while libjpeg fills a buffer of its
// own that is copied out at the end.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

int pngChannels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
  }
}

}  // namespace

Bytes encodePng(int width, int height, int colorType, int bitDepth, const Bytes& pixels) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error callback was given above, so libpng reports a failure by jumping back here, and the
  // caller gets an exception.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png encode failed");
  png_set_write_fn(png, &out, appendToBytes, nullptr);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    // Index i is grey level 85 * i; index 0 is fully transparent, index 1 half.
    png_color palette[4] = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
    // Two alpha entries for four colours: PNG treats palette entries without one as opaque, so
    // indices 2 and 3 stay solid.
    png_byte alpha[2] = {0, 128};
    png_set_PLTE(png, info, palette, 4);
    png_set_tRNS(png, info, alpha, 2, nullptr);
  }
  png_write_info(png, info);
  size_t stride = size_t(width) * pngChannels(colorType) * bitDepth / 8;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels.data() + y * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes solidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Bytes pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, a});
  return encodePng(width, height, PNG_COLOR_TYPE_RGBA, 8, pixels);
}

Bytes encodeJpeg(int width, int height, int components, const Bytes& pixels, bool progressive) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard handler prints a fatal error and exits the process, so no failure is returned to
  // the caller.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer and size 0 makes libjpeg allocate the output itself; it is ours to
  // free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so it is set first; quality and progression come after,
  // or the defaults would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(cinfo.next_scanline) * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // buffer and size are final once jpeg_finish_compress has flushed the output.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  Bytes pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
  return encodeJpeg(width, height, 3, pixels);
}

Bytes blankPng(int width, int height) {
  // Each row is padded to whole bytes: 8193 one-bit pixels take (8193 + 7) / 8 = 1025 bytes.
  return encodePng(width, height, PNG_COLOR_TYPE_GRAY, 1, Bytes(size_t(width + 7) / 8 * height, 0));
}

Bytes blankJpeg(int width, int height) { return encodeJpeg(width, height, 1, Bytes(size_t(width) * height, 128)); }

}  // namespace enginetest
