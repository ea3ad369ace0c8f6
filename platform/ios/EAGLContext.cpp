// OpenGL ES contexts on Mesa's surfaceless EGL platform.
#include "platform/ios/EAGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace ios {
// Wraps an EGL display, context and pbuffer surface behind EAGLContext. create builds the context
// and surface but leaves them unbound, so makeCurrent has to succeed before drawing or readPixels.
// The display is opened once and shared by all contexts, while each EAGLContext owns its context
// and surface and destroys them with itself, leaving the display initialised.
struct EGLState {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
};

namespace {
EGLDisplay sharedDisplay() {
  // The initialiser runs once, so a failure is remembered too: every later create then returns
  // nullptr.
  static EGLDisplay display = [] {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d = EGL_NO_DISPLAY;
    if (getPlatformDisplay != nullptr) d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The default display is the fallback when the extension's entry point is missing or gives no
    // display.
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor)) d = EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}
}  // namespace
}  // namespace ios

EAGLContext* EAGLContext::create(int width, int height) {
  EGLDisplay display = ios::sharedDisplay();
  if (display == EGL_NO_DISPLAY || width <= 0 || height <= 0) return nullptr;
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  // EGL takes the sizes as minimums and can succeed with no match at all, so count is checked as
  // well as the result.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return nullptr;
  // eglCreateContext makes a context for the API bound at that moment, so this must come before
  // it.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return nullptr;
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE) {
    // No EAGLContext owns the context yet, so it has to be destroyed by hand here.
    eglDestroyContext(display, context);
    return nullptr;
  }
  auto* result = new EAGLContext();
  result->_egl = new ios::EGLState{display, context, surface};
  result->_width = width;
  result->_height = height;
  return result;
}

EAGLContext::~EAGLContext() {
  if (_egl == nullptr) return;
  // EGL puts off destroying a context that is still current, so it is unbound first. Another
  // context that is current is left alone.
  if (eglGetCurrentContext() == _egl->context) {
    eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglDestroySurface(_egl->display, _egl->surface);
  eglDestroyContext(_egl->display, _egl->context);
  delete _egl;
}

bool EAGLContext::makeCurrent() {
  return eglMakeCurrent(_egl->display, _egl->surface, _egl->surface, _egl->context) == EGL_TRUE;
}

void EAGLContext::presentRenderbuffer() {
  glFinish();
  eglSwapBuffers(_egl->display, _egl->surface);
}

bool EAGLContext::readPixels(unsigned char* out) const {
  // glReadPixels reads from whichever context is current, so without this check the pixels could
  // come from another drawable.
  if (eglGetCurrentContext() != _egl->context) return false;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  return glGetError() == GL_NO_ERROR;
}
