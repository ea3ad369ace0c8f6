// The shared GL view of the rendering tests and pixel reads from it.
#include "tests/platform/engine/GLFixture.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/renderer/GLProgramCache.h"

namespace enginetest {

// Holds the GL setup and pixel access of the rendering tests. SetUp makes a view current and gives
// it to the director; a test then clears the view, renders and reads single pixels back.
void GLEnvironment::SetUp() {
  cocos2d::GLView* view = cocos2d::GLView::createWithRect("test", cocos2d::Rect(0, 0, kViewSize, kViewSize));
  ASSERT_TRUE(view->isOpenGLReady());
  cocos2d::Director::getInstance()->setOpenGLView(view);
  cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

void GLEnvironment::TearDown() {
  cocos2d::GLProgramCache::destroyInstance();
  cocos2d::Director::destroyInstance();
}

void clearView() {
  glViewport(0, 0, kViewSize, kViewSize);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

cocos2d::Color4B pixelAt(int x, int y) {
  unsigned char p[4] = {};
  glFinish();
  // One RGBA pixel in unsigned bytes fills exactly the four bytes of p; OpenGL ES 2 accepts this
  // format pair for reads.
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return cocos2d::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace enginetest
