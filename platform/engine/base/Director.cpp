// The director's frame loop and life-cycle operations.
#include "platform/engine/base/Director.h"

#include <GLES2/gl2.h>

#include "platform/engine/2d/ActionManager.h"
#include "platform/engine/2d/Scene.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/platform/Application.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/platform/Image.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {

namespace {
// Drives the frame: mainLoop calls drawScene unless animation is stopped, and drawScene updates
// the scheduler and actions, swaps in a waiting scene, then draws through the view. Requests for a
// new scene, a new projection or a time reset are kept in members until a later drawScene acts on
// them. Pausing freezes the updates but keeps drawing, while stopping animation leaves just the
// emptying of the autorelease pool.
Director* gDirector = nullptr;
}

Director* Director::getInstance() {
  if (gDirector == nullptr) gDirector = new Director();
  return gDirector;
}

// The pointer is cleared after the delete, so code that runs during teardown, such as a scene's
// onExit, still gets this director from getInstance instead of creating a second one.
void Director::destroyInstance() {
  delete gDirector;
  gDirector = nullptr;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()), _renderer(new Renderer()) {}

Director::~Director() {
  if (_runningScene != nullptr) {
    _runningScene->onExit();
    _runningScene->release();
  }
  CC_SAFE_RELEASE(_nextScene);
  // Emptied while the dispatcher, scheduler and action manager still exist, since objects
  // destroyed here may unregister from them.
  PoolManager::getInstance()->getCurrentPool()->clear();
  _eventDispatcher->release();
  CC_SAFE_RELEASE(_textureCache);
  _scheduler->release();
  _actionManager->release();
  delete _renderer;
  CC_SAFE_RELEASE(_openGLView);
}

void Director::setOpenGLView(GLView* view) {
  if (view == _openGLView || view == nullptr) return;
  view->retain();
  CC_SAFE_RELEASE(_openGLView);
  _openGLView = view;
  // The view's context is current here, on the GL thread; image decodes on other threads
  // read the kept value instead of asking GL.
  if (view->isOpenGLReady()) {
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Image::setMaxTextureSize(maxTextureSize);
  }
  // Textures need the view's GL context, so the cache starts with the first view.
  if (_textureCache == nullptr) _textureCache = new TextureCache();
  _projectionDirty = true;
}

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr || _runningScene != nullptr) return;
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr || scene == _nextScene) return;
  // This reference passes to _runningScene in setNextScene, which therefore retains nothing. A
  // scene replaced again before the next frame is released without being entered.
  scene->retain();
  CC_SAFE_RELEASE(_nextScene);
  _nextScene = scene;
}

// Needs a waiting scene, which drawScene checks. The old scene is still the running one during its
// onExit, and the new one already is during its onEnter.
void Director::setNextScene() {
  if (_runningScene != nullptr) {
    _runningScene->onExit();
    _runningScene->release();
  }
  _runningScene = _nextScene;
  _nextScene = nullptr;
  _runningScene->onEnter();
}

void Director::mainLoop() {
  if (!_invalid) drawScene();
  PoolManager::getInstance()->getCurrentPool()->clear();
}

float Director::calculateDeltaTime() {
  auto now = std::chrono::steady_clock::now();
  // Zero for the first frame and after a resume or restart, so that time spent stopped does not
  // reach the scheduler as one long step.
  float dt = _nextDeltaTimeZero ? 0 : std::chrono::duration<float>(now - _lastUpdate).count();
  _nextDeltaTimeZero = false;
  _lastUpdate = now;
  return dt < 0 ? 0 : dt;
}

void Director::drawScene() {
  float dt = calculateDeltaTime();
  if (!_paused) {
    _scheduler->update(dt);
    _actionManager->update(dt);
  }
  // Done after the updates, so a scene requested by a scheduled callback is drawn in this same
  // frame; it also happens while paused.
  if (_nextScene != nullptr) setNextScene();
  if (_openGLView != nullptr) {
    if (_projectionDirty) {
      Size design = getWinSize();
      _renderer->setProjection(Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024));
      _projectionDirty = false;
    }
    _renderer->clearDrawStats();
    glViewport(0, 0, static_cast<GLsizei>(_openGLView->getFrameSize().width),
               static_cast<GLsizei>(_openGLView->getFrameSize().height));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _openGLView->applyViewport();
    if (_runningScene != nullptr) _runningScene->visit(_renderer, Mat4::IDENTITY, false);
    _renderer->render();
    _openGLView->swapBuffers();
  }
  ++_totalFrames;
}

void Director::pause() {
  // A second pause would otherwise save the slow 0.25 s as the old interval, and resume would not
  // bring back, say, 1/60 s.
  if (_paused) return;
  _oldAnimationInterval = _animationInterval;
  // A paused game redraws slowly; the interval comes back with resume.
  setAnimationInterval(1.0 / 4);
  _paused = true;
}

void Director::resume() {
  if (!_paused) return;
  setAnimationInterval(_oldAnimationInterval);
  _paused = false;
  _nextDeltaTimeZero = true;
}

void Director::stopAnimation() { _invalid = true; }

void Director::startAnimation() {
  _invalid = false;
  _nextDeltaTimeZero = true;
  Application::getInstance()->setAnimationInterval(_animationInterval);
}

void Director::setAnimationInterval(double interval) {
  _animationInterval = interval;
  // The stop and start hand the interval to the application and make the next delta zero. While
  // animation is stopped the value is just stored, and startAnimation hands it on.
  if (!_invalid) {
    stopAnimation();
    startAnimation();
  }
}

void Director::purgeCachedData() {
  if (_textureCache != nullptr) _textureCache->removeUnusedTextures();
  FileUtils::getInstance()->purgeCachedEntries();
  ++_purgeCount;
}

Size Director::getWinSize() const {
  return _openGLView != nullptr ? _openGLView->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
  return _openGLView != nullptr ? _openGLView->getFrameSize() : Size::ZERO;
}

Size Director::getVisibleSize() const { return _openGLView != nullptr ? _openGLView->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const {
  return _openGLView != nullptr ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

// Flips y within the design height: at height 320, y 20 becomes 300, and the same subtraction
// turns 300 back into 20.
Vec2 Director::convertToGL(const Vec2& point) const { return Vec2(point.x, getWinSize().height - point.y); }

Vec2 Director::convertToUI(const Vec2& point) const { return Vec2(point.x, getWinSize().height - point.y); }

void Director::setGLDefaultValues() { _projectionDirty = true; }

}  // namespace cocos2d
