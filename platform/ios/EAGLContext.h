// The OS's OpenGL ES context: an EGL context on Mesa's surfaceless platform with a pbuffer
// as its drawable, so that everything draws for real with no window system.
#pragma once

namespace ios {
struct EGLState;
}

class EAGLContext {
 public:
  // An OpenGL ES 2 context drawing into a width x height RGBA8 pbuffer with 24-bit depth
  // and 8-bit stencil. nullptr when EGL cannot give one.
  static EAGLContext* create(int width, int height);
  ~EAGLContext();

  bool makeCurrent();
  void presentRenderbuffer();  // finishes the frame; a pbuffer has nothing to flip
  int width() const { return _width; }
  int height() const { return _height; }
  // Reads the drawable's pixels, bottom row first, RGBA8, into out (width * height * 4 bytes).
  bool readPixels(unsigned char* out) const;

 private:
  EAGLContext() = default;
  ios::EGLState* _egl = nullptr;
  int _width = 0;
  int _height = 0;
};
