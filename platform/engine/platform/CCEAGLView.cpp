// The engine's OpenGL ES view on the OS stand-in: its pbuffer drawable, and the touches it
// hands to the engine's GL view in the drawable's pixels.
#include "platform/engine/platform/CCEAGLView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/IMEDispatcher.h"
#include "platform/engine/platform/GLView.h"
#include "platform/ios/UIScreen.h"

// Creates the view together with its OpenGL ES context, then mostly passes things on. Touches go
// through one helper to the GL view that the director holds, typing goes to the input-method
// dispatcher, and a finished frame goes to the context. The touch overrides differ in the GL view
// handler they name, and the one for new touches first ends any native editing.
const char* const kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
const char* const kEAGLColorFormatRGB565 = "EAGLColorFormatRGB565";

namespace {

using TouchHandler = void (cocos2d::GLView::*)(int, intptr_t[], float[], float[]);

// The engine knows a finger by its touch object and wants positions in the drawable's pixels.
void forward(CCEAGLView* view, const UITouchList& touches, TouchHandler handler) {
  cocos2d::GLView* glview = cocos2d::Director::getInstance()->getOpenGLView();
  if (glview == nullptr || touches.empty()) return;
  const size_t count = touches.size();
  std::vector<intptr_t> ids(count);
  std::vector<float> xs(count), ys(count);
  for (size_t i = 0; i < count; ++i) {
    // Points become pixels here: at scale 2, a touch at (10, 20) is handed on as (20, 40).
    const CGPoint p = touches[i]->locationInView(view);
    // The object's address is the finger's id, and the GL view uses it as a map key, so a finger
    // must keep the same UITouch from begin to end.
    ids[i] = reinterpret_cast<intptr_t>(touches[i]);
    xs[i] = static_cast<float>(p.x * view->contentScaleFactor());
    ys[i] = static_cast<float>(p.y * view->contentScaleFactor());
  }
  (glview->*handler)(static_cast<int>(count), ids.data(), xs.data(), ys.data());
}

}  // namespace

CCEAGLView* CCEAGLView::viewWithFrame(const CGRect& frame, const char* pixelFormat, GLuint depthFormat,
                                      BOOL preserveBackbuffer, EAGLSharegroup* sharegroup, BOOL multiSampling,
                                      unsigned int numberOfSamples) {
  auto* view = new CCEAGLView();
  view->initWithFrame(frame);
  view->setContentScaleFactor(UIScreen::mainScreen()->scale());
  view->_pixelFormat = pixelFormat != nullptr ? pixelFormat : kEAGLColorFormatRGBA8;
  view->_depthFormat = depthFormat;
  // Rounding keeps a product that falls just below a whole number, such as 639.9999, from losing a
  // pixel.
  const int width = static_cast<int>(std::lround(frame.size.width * view->contentScaleFactor()));
  const int height = static_cast<int>(std::lround(frame.size.height * view->contentScaleFactor()));
  view->_context = EAGLContext::create(width, height);
  if (view->_context == nullptr || !view->_context->makeCurrent()) {
    std::fprintf(stderr, "qorvane: no OpenGL ES 2 context of %dx%d pixels (EGL on Mesa)\n", width, height);
    std::exit(1);
  }
  // Balances the reference from new; a caller that keeps the view must retain it.
  view->autorelease();
  return view;
}

CCEAGLView::~CCEAGLView() { delete _context; }

void CCEAGLView::swapBuffers() {
  _context->presentRenderbuffer();
  ++_swapCount;
}

void CCEAGLView::insertText(const std::string& text) {
  cocos2d::IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
}

void CCEAGLView::deleteBackward() { cocos2d::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }

void CCEAGLView::touchesBegan(const UITouchList& touches, UIEvent*) {
  // Runs before forwarding, so the field has been told to resign by the time the engine handles
  // the touch. Only direct subviews are checked, and the loop stops at the first responder.
  for (UIView* view : subviews()) {
    if (view->isFirstResponder()) {
      view->resignFirstResponder();
      break;
    }
  }
  forward(this, touches, &cocos2d::GLView::handleTouchesBegin);
}

void CCEAGLView::touchesMoved(const UITouchList& touches, UIEvent*) {
  forward(this, touches, &cocos2d::GLView::handleTouchesMove);
}

void CCEAGLView::touchesEnded(const UITouchList& touches, UIEvent*) {
  forward(this, touches, &cocos2d::GLView::handleTouchesEnd);
}

void CCEAGLView::touchesCancelled(const UITouchList& touches, UIEvent*) {
  forward(this, touches, &cocos2d::GLView::handleTouchesCancel);
}
