// PNG screenshots of the GL view, written with libpng from the pixels that OpenGL ES reads
// bottom row first.
#include "platform/ios/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ios/EAGLContext.h"
#include "platform/ios/UIView.h"

namespace ios {

namespace {

// Turns the GL view's last frame into a PNG file. writeScreenshot checks the view, reads its
// pixels into memory and opens the file, then this function encodes them through libpng, and the
// file is closed by the caller whether or not that worked. Rows are flipped through a table of
// pointers, so no pixels are copied.
bool writePng(FILE* file, int width, int height, const std::vector<unsigned char>& bottomUp) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // GL gives the bottom row first; PNG wants the top row first.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // With a height of 3, rows 0, 1 and 2 point at stored rows 2, 1 and 0, each width * 4 bytes
  // long.
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(bottomUp.data()) + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
  }
  // libpng reports an error in the calls below by jumping back here, where setjmp then gives a
  // nonzero value. rows is built before this point so that the jump does not pass over its
  // construction.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

EAGLContext* findDrawable(UIView* view) {
  if (view == nullptr) return nullptr;
  if (EAGLContext* context = view->drawableContext()) return context;
  for (UIView* subview : view->subviews()) {
    if (EAGLContext* context = findDrawable(subview)) return context;
  }
  return nullptr;
}

}  // namespace

Replacement writeScreenshot(UIView* root, const std::string& path, std::string& error) {
  EAGLContext* context = findDrawable(root);
  if (context == nullptr) {
    error = "no GL view to take a screenshot of";
    return Replacement::Failed;
  }
  const int width = context->width();
  const int height = context->height();
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!context->makeCurrent() || !context->readPixels(pixels.data())) {
    error = "cannot read the GL view's pixels";
    return Replacement::Failed;
  }
  // A full disk leaves the former file (or none), never a cut PNG.
  FileReplacement file;
  const Replacement opened = file.open(path, error);
  if (opened != Replacement::Done) return opened;
  if (!writePng(file.file(), width, height, pixels)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return Replacement::Failed;
  }
  return file.commit(error);
}

}  // namespace ios
