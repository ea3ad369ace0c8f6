// The engine's GL view: the OS view's frame, the design resolution with its policy, the
// viewport, and the entry of touches from the OS into the engine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Vec2.h"

class CCEAGLView;
class EAGLContext;

enum class ResolutionPolicy {
  EXACT_FIT = 0,
  NO_BORDER = 1,
  SHOW_ALL = 2,
  FIXED_HEIGHT = 3,
  FIXED_WIDTH = 4,
  UNKNOWN = 5,
};

namespace cocos2d {

class GLView : public Ref {
 public:
  // A view of its own, drawing into an off-screen surface of rect's size in pixels.
  static GLView* createWithRect(const std::string& viewName, Rect rect, float frameZoomFactor = 1.0f);
  // Wraps the OS's GL view; the frame is its size in points times its scale, in pixels.
  static GLView* createWithEAGLView(CCEAGLView* eaglview);
  ~GLView() override;

  bool isOpenGLReady() const { return _eaglView != nullptr || _ownContext != nullptr; }
  void swapBuffers();
  void end() {}

  const Size& getFrameSize() const { return _screenSize; }
  void setFrameSize(float width, float height);
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return _designResolutionSize; }
  ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  const Rect& getViewPortRect() const { return _viewPortRect; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  float getFrameZoomFactor() const { return _frameZoomFactor; }
  const std::string& getViewName() const { return _viewName; }
  CCEAGLView* getEAGLView() const { return _eaglView; }
  // Sets glViewport to the design area's place in the frame.
  void applyViewport() const;

  // Touches from the OS: positions in pixels of the frame, origin top left.
  void handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]);
  void handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]);
  void handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]);
  void handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]);

  // Whether the on-screen keyboard is asked for (text fields): the OS view becomes the first
  // responder, which the keyboard types into, or gives the place up.
  void setIMEKeyboardState(bool open);
  bool isIMEKeyboardOpen() const { return _imeOpen; }

 private:
  GLView() = default;
  void updateDesignResolutionSize();
  // Moves, ends or cancels the touches of ids that are down and dispatches them.
  void dispatchTouches(int code, int num, intptr_t ids[], float xs[], float ys[]);

  CCEAGLView* _eaglView = nullptr;
  EAGLContext* _ownContext = nullptr;
  std::string _viewName;
  Size _screenSize;
  Size _designResolutionSize;
  Rect _viewPortRect;
  float _scaleX = 1, _scaleY = 1;
  float _frameZoomFactor = 1;
  ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
  bool _imeOpen = false;
};

}  // namespace cocos2d
