// The engine's GL view: design resolution policies, viewport and touch entry.
#include "platform/engine/platform/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/ios/EAGLContext.h"

namespace cocos2d {

namespace {

// Touches in progress, by the OS's touch id; the slot index is the engine's touch id.
Touch* gTouches[EventTouch::MAX_TOUCHES] = {};
// Changes together with gTouches: an id is listed here exactly while its slot holds a touch.
std::map<intptr_t, int> gTouchSlots;

// The lowest free slot wins: with fingers in 0 and 1, lifting the first lets the next finger take
// 0. The result is -1 when all slots are taken.
int freeSlot() {
  for (int i = 0; i < EventTouch::MAX_TOUCHES; ++i) {
    if (gTouches[i] == nullptr) return i;
  }
  return -1;
}

}  // namespace

GLView* GLView::createWithRect(const std::string& viewName, Rect rect, float frameZoomFactor) {
  auto* view = new GLView();
  view->_viewName = viewName;
  view->_frameZoomFactor = frameZoomFactor;
  int w = static_cast<int>(rect.size.width * frameZoomFactor), h = static_cast<int>(rect.size.height * frameZoomFactor);
  view->_ownContext = EAGLContext::create(w, h);
  if (view->_ownContext != nullptr) view->_ownContext->makeCurrent();
  view->_screenSize = view->_designResolutionSize = Size(rect.size.width, rect.size.height);
  view->_viewPortRect = Rect(0, 0, rect.size.width, rect.size.height);
  view->autorelease();
  return view;
}

// Nothing here retains eaglview, so it must live as long as this view uses it.
GLView* GLView::createWithEAGLView(CCEAGLView* eaglview) {
  auto* view = new GLView();
  view->_eaglView = eaglview;
  view->_viewName = "Qorvane";
  float scale = eaglview->contentScaleFactor();
  // The screen size is in pixels, the unit in which CCEAGLView forwards touches: 375x667 points at
  // scale 2 give 750x1334. Design and screen size are equal until a design resolution is set.
  view->_screenSize = view->_designResolutionSize =
      Size(static_cast<float>(eaglview->getWidth()) * scale, static_cast<float>(eaglview->getHeight()) * scale);
  view->_viewPortRect = Rect(0, 0, view->_screenSize.width, view->_screenSize.height);
  view->autorelease();
  return view;
}

GLView::~GLView() { delete _ownContext; }

void GLView::swapBuffers() {
  if (_eaglView != nullptr) {
    _eaglView->swapBuffers();
  } else if (_ownContext != nullptr) {
    _ownContext->presentRenderbuffer();
  }
}

void GLView::setFrameSize(float width, float height) {
  _screenSize = Size(width, height);
  if (_resolutionPolicy != ResolutionPolicy::UNKNOWN) updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // Both values become divisors in updateDesignResolutionSize, so zero or less leaves the old
  // settings in place.
  if (width <= 0 || height <= 0) return;
  _designResolutionSize = Size(width, height);
  _resolutionPolicy = policy;
  updateDesignResolutionSize();
}

// Derives the scales and the centred viewport from screen and design size. For a 1136x640 screen
// and a 480x320 design the raw scales are about 2.37 and 2. SHOW_ALL takes 2, giving a 960x640
// viewport at x = 88 with bars at the sides. NO_BORDER takes 2.37, giving a viewport about 757
// high that starts near y = -59, so top and bottom are cut off.
void GLView::updateDesignResolutionSize() {
  if (_screenSize.width <= 0 || _screenSize.height <= 0) return;
  _scaleX = _screenSize.width / _designResolutionSize.width;
  _scaleY = _screenSize.height / _designResolutionSize.height;
  switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
      _scaleX = _scaleY = std::max(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      _scaleX = _scaleY = std::min(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      _scaleX = _scaleY;
      // Widens the design to fill the screen: 1136 / 2 = 568 in the example above. Rounding up
      // avoids an uncovered strip at the edge. A later frame change can start from this altered
      // width, as the scale here depends on the height alone.
      _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      _scaleY = _scaleX;
      _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
      break;
    // Other policies keep separate scales, so the design is stretched to fill the screen.
    default:
      break;
  }
  float viewW = _designResolutionSize.width * _scaleX, viewH = _designResolutionSize.height * _scaleY;
  _viewPortRect = Rect((_screenSize.width - viewW) / 2, (_screenSize.height - viewH) / 2, viewW, viewH);
  Director::getInstance()->setGLDefaultValues();
}

Size GLView::getVisibleSize() const {
  // Only NO_BORDER hides part of the design. In the 1136x640 example about 480x270 of 480x320
  // stays visible, and getVisibleOrigin puts its corner near (0, 25).
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
    return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
  }
  return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
    return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
  }
  return Vec2::ZERO;
}

void GLView::applyViewport() const {
  glViewport(static_cast<GLint>(_viewPortRect.origin.x), static_cast<GLint>(_viewPortRect.origin.y),
             static_cast<GLsizei>(_viewPortRect.size.width), static_cast<GLsizei>(_viewPortRect.size.height));
}

void GLView::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]) {
  EventTouch event;
  event.setEventCode(EventTouch::EventCode::BEGAN);
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    if (gTouchSlots.count(ids[i]) != 0) continue;  // already down
    int slot = freeSlot();
    if (slot < 0) break;  // more fingers than the engine tracks
    auto* touch = new Touch();
    // Undoes the viewport: remove its offset, then divide by the scale. With x offset 88 and scale
    // 2, pixel 1048 becomes design x 480.
    touch->setTouchInfo(slot, (xs[i] - _viewPortRect.origin.x) / _scaleX, (ys[i] - _viewPortRect.origin.y) / _scaleY);
    // The table keeps the reference from new until dispatchTouches sees the finger lift.
    gTouches[slot] = touch;
    gTouchSlots[ids[i]] = slot;
    touches.push_back(touch);
  }
  if (touches.empty()) return;
  event.setTouches(touches);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]) {
  dispatchTouches(static_cast<int>(EventTouch::EventCode::MOVED), num, ids, xs, ys);
}

// Shared path for move, end and cancel; any code other than MOVED also retires the touch.
void GLView::dispatchTouches(int code, int num, intptr_t ids[], float xs[], float ys[]) {
  const bool lifting = code != static_cast<int>(EventTouch::EventCode::MOVED);
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    auto at = gTouchSlots.find(ids[i]);
    if (at == gTouchSlots.end()) continue;  // not down: the engine never heard it begin
    Touch* touch = gTouches[at->second];
    touch->setTouchInfo(at->second, (xs[i] - _viewPortRect.origin.x) / _scaleX,
                        (ys[i] - _viewPortRect.origin.y) / _scaleY);
    touches.push_back(touch);
    if (lifting) {
      // The slot is freed before the dispatch, so it can already be reused while handlers run. The
      // map entry goes last because at->second is still needed for the line before.
      gTouches[at->second] = nullptr;
      gTouchSlots.erase(at);
    }
  }
  if (touches.empty()) return;
  EventTouch event;
  event.setEventCode(static_cast<EventTouch::EventCode>(code));
  event.setTouches(touches);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  if (lifting) {
    // Must follow the dispatch, because the event carries these plain pointers to its handlers.
    for (Touch* t : touches) t->release();
  }
}

void GLView::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]) {
  dispatchTouches(static_cast<int>(EventTouch::EventCode::ENDED), num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]) {
  dispatchTouches(static_cast<int>(EventTouch::EventCode::CANCELLED), num, ids, xs, ys);
}

void GLView::setIMEKeyboardState(bool open) {
  // The state is recorded even when there is no native view whose keyboard could be opened.
  _imeOpen = open;
  if (_eaglView == nullptr) return;
  if (open) {
    _eaglView->becomeFirstResponder();
  } else {
    _eaglView->resignFirstResponder();
  }
}

}  // namespace cocos2d
