// The director: the running scene, the frame loop's drawing and scheduling, pause and
// resume, the animation interval, and the shared engine objects of the frame.
#pragma once

#include <chrono>

#include "platform/engine/math/Vec2.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
 public:
  static Director* getInstance();
  // Ends the director and everything it holds (for tests and process end).
  static void destroyInstance();

  GLView* getOpenGLView() const { return _openGLView; }
  void setOpenGLView(GLView* view);

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return _runningScene; }

  // One frame of the display link: draws unless animation is stopped, then empties the
  // autorelease pool.
  void mainLoop();
  void drawScene();

  void pause();
  void resume();
  bool isPaused() const { return _paused; }
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return !_invalid; }
  void setAnimationInterval(double interval);
  double getAnimationInterval() const { return _animationInterval; }
  void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
  bool isDisplayStats() const { return _displayStats; }
  void purgeCachedData();

  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // View coordinates (design units, origin top left) to GL coordinates (origin bottom left).
  Vec2 convertToGL(const Vec2& point) const;
  Vec2 convertToUI(const Vec2& point) const;
  float getContentScaleFactor() const { return 1.0f; }
  unsigned int getTotalFrames() const { return _totalFrames; }
  // How many times cached data were purged (memory warnings), for tests.
  unsigned int getPurgeCount() const { return _purgeCount; }

  Scheduler* getScheduler() const { return _scheduler; }
  ActionManager* getActionManager() const { return _actionManager; }
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
  Renderer* getRenderer() const { return _renderer; }
  TextureCache* getTextureCache() const { return _textureCache; }

  // The projection follows the design size; the GL view calls this when it changes.
  void setGLDefaultValues();

 private:
  Director();
  ~Director();
  void setNextScene();
  float calculateDeltaTime();

  GLView* _openGLView = nullptr;
  Scene* _runningScene = nullptr;
  Scene* _nextScene = nullptr;
  Scheduler* _scheduler = nullptr;
  ActionManager* _actionManager = nullptr;
  EventDispatcher* _eventDispatcher = nullptr;
  Renderer* _renderer = nullptr;
  TextureCache* _textureCache = nullptr;

  bool _paused = false;
  bool _invalid = true;  // animation stopped
  bool _displayStats = false;
  bool _projectionDirty = true;
  double _animationInterval = 1.0 / 60;
  double _oldAnimationInterval = 1.0 / 60;
  unsigned int _totalFrames = 0;
  unsigned int _purgeCount = 0;
  bool _nextDeltaTimeZero = true;
  std::chrono::steady_clock::time_point _lastUpdate;
};

}  // namespace cocos2d
