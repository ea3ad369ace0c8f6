// ScrollView: the container and its limits, touch begin, end and cancel, the slide after a
// release and the bounce back into the limits, zooming, and clipping to the view.
#include "platform/engine/extensions/ScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/EventListener.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/platform/Device.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/renderer/RenderCommand.h"
#include "platform/engine/renderer/Renderer.h"

namespace cocos2d {
namespace extension {

namespace {

// How much of the scroll distance is left after each step of the slide.
const float kDecelerationRate = 0.95f;
// Below this distance per step the slide stops.
const float kDecelerationStopDistance = 1.0f;
// The time a bounce back into the limits takes.
const float kBounceDuration = 0.15f;
// How far beyond its limits the slide may carry the container, as a part of the view.
const float kInsetRatio = 0.2f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

}  // namespace

// Initialisation runs through the virtual initWithViewSize, while the overload without arguments
// goes through init and its 200 by 200 view.
ScrollView* ScrollView::create(const Size& size, Node* container) {
  return autoreleasedIfInit(new ScrollView(), [&](ScrollView* v) { return v->initWithViewSize(size, container); });
}

ScrollView* ScrollView::create() {
  return autoreleasedIfInit(new ScrollView(), [](ScrollView* v) { return v->init(); });
}

// Both scheduled callbacks and the touch listener's handlers capture this, so they are taken down
// before the object goes. The release balances the retain in setTouchEnabled.
ScrollView::~ScrollView() {
  stopDeceleration();
  stopAnimatedScroll();
  if (_touchListener != nullptr) {
    _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& size, Node* container) {
  if (!Node::init()) return false;
  // With its own anchor point ignored, the view's position is its lower left corner.
  ignoreAnchorPointForPosition(true);
  if (container == nullptr) {
    container = Node::create();
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ZERO);
  }
  // setContainer calls setViewSize itself, here still with the initial _viewSize. The real size is
  // set afterwards, and the insets are then computed again with the container in place.
  setContainer(container);
  setViewSize(size);
  setTouchEnabled(true);
  return true;
}

// Null and the current container are ignored, so a view that has a container keeps one. The limits
// assume that the container's position is its lower left corner, which is why the anchor point is
// forced to zero even on a container the caller supplies.
void ScrollView::setContainer(Node* container) {
  if (container == nullptr || container == _container) return;
  if (_container != nullptr) Node::removeChild(_container, true);
  _container = container;
  _container->ignoreAnchorPointForPosition(false);
  _container->setAnchorPoint(Vec2::ZERO);
  Node::addChild(_container, 0, INVALID_TAG);
  // The size does not change here; the call recomputes the insets from the new container's size
  // and scale.
  setViewSize(_viewSize);
}

void ScrollView::setViewSize(const Size& size) {
  _viewSize = size;
  // The qualified call sizes the view node itself. The override in this class would resize the
  // container instead.
  Node::setContentSize(size);
  updateInset();
}

void ScrollView::setContentSize(const Size& size) {
  if (_container == nullptr) return;
  _container->setContentSize(size);
  updateInset();
}

// The container itself must become a direct child of the view, so it is the one node not
// redirected once it is set. Without a container, children go to the view.
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (_container != nullptr && child != _container) {
    _container->addChild(child, localZOrder, tag);
    return;
  }
  Node::addChild(child, localZOrder, tag);
}

void ScrollView::setTouchEnabled(bool enabled) {
  // The old listener goes first even when touches are being turned on, so repeated calls leave one
  // listener registered rather than several.
  if (_touchListener != nullptr) {
    _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
  }
  if (!enabled) {
    // With the listener gone, no end or cancel will arrive for the fingers still down, so the
    // tracked touches and the drag state are dropped here.
    _dragging = false;
    _touchMoved = false;
    _touches.clear();
    return;
  }
  _touchListener = EventListenerTouchOneByOne::create();
  // This reference belongs to the view and keeps _touchListener valid until it is removed here or
  // in the destructor.
  _touchListener->retain();
  _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// A view 200 wide over a container 500 wide at scale 1 gives -300, where the container's right
// edge meets the view's. At scale 2 it gives -800. Content smaller than the view gives a positive
// value, which is then above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
  const Size& size = _container->getContentSize();
  return Vec2(_viewSize.width - size.width * _container->getScaleX(),
              _viewSize.height - size.height * _container->getScaleY());
}

// The result is cached, so it must be called again whenever the view size, the content size or the
// scale changes. For a view 200 wide over content 500 wide, the limits -300 and 0 widen by 40 to
// -340 and 40.
void ScrollView::updateInset() {
  if (_container == nullptr) return;
  const Vec2 max = maxContainerOffset(), min = minContainerOffset();
  _maxInset = Vec2(max.x + _viewSize.width * kInsetRatio, max.y + _viewSize.height * kInsetRatio);
  _minInset = Vec2(min.x - _viewSize.width * kInsetRatio, min.y - _viewSize.height * kInsetRatio);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  // An animated move returns before the clamping below, so its target is used as given even while
  // bouncing is off.
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  Vec2 place = offset;
  if (!_bounceable) {
    const Vec2 max = maxContainerOffset(), min = minContainerOffset();
    place.x = std::max(min.x, std::min(max.x, place.x));
    place.y = std::max(min.y, std::min(max.y, place.y));
  }
  _container->setPosition(place);
  if (_delegate != nullptr) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float dt) {
  // There is one set of animation fields and one scheduler entry, so a running move is dropped and
  // the new one starts from wherever the container is now.
  stopAnimatedScroll();
  _animationFrom = _container->getPosition();
  _animationTo = offset;
  _animationDuration = dt;
  _animationElapsed = 0;
  _animationId = scheduler()->schedule(
      [this](float step) {
        _animationElapsed += step;
        // The fraction is capped at 1, so a late frame cannot overshoot the target. With a
        // duration of 0.15, a first step of 0.05 covers a third of the way. A duration of zero or
        // less arrives in the first step.
        const float t = _animationDuration > 0 ? std::min(1.0f, _animationElapsed / _animationDuration) : 1.0f;
        _container->setPosition(_animationFrom + (_animationTo - _animationFrom) * t);
        if (_delegate != nullptr) _delegate->scrollViewDidScroll(this);
        if (t >= 1) stopAnimatedScroll();
      },
      0);
}

void ScrollView::stopAnimatedScroll() {
  // Zero marks no entry, which makes repeated calls harmless, including those from onExit and the
  // destructor.
  if (_animationId == 0) return;
  scheduler()->unschedule(_animationId);
  _animationId = 0;
}

void ScrollView::stopDeceleration() {
  if (_decelerationId == 0) return;
  scheduler()->unschedule(_decelerationId);
  _decelerationId = 0;
}

float ScrollView::getZoomScale() const { return _container->getScale(); }

// Scaling happens about the container's lower left corner, so the container is moved afterwards to
// keep the centre point still. In an unscaled 200 by 200 view with the container at (0, 0), going
// from scale 1 to 2 sends the content point (100, 100) to (200, 200). The shift is (-100, -100),
// and that becomes the new offset.
void ScrollView::setZoomScale(float scale) {
  if (_container->getScale() == scale) return;
  Vec2 center;
  // _touchLength is zero after a single finger goes down and is set when a second one joins, so it
  // tells whether _touchPoint is the middle of a pinch.
  if (_touchLength == 0) {
    center = convertToWorldSpace(Vec2(_viewSize.width / 2, _viewSize.height / 2));
  } else {
    center = convertToWorldSpace(_touchPoint);
  }
  // The content point under the centre has to be read before the scale changes, since it is the
  // point to hold in place.
  const Vec2 oldCenter = _container->convertToNodeSpace(center);
  _container->setScale(std::max(_minScale, std::min(_maxScale, scale)));
  const Vec2 newCenter = _container->convertToWorldSpace(oldCenter);
  const Vec2 shift = center - newCenter;
  if (_delegate != nullptr) _delegate->scrollViewDidZoom(this);
  // The limits depend on the scale, so the insets are refreshed before the offset is applied.
  updateInset();
  setContentOffset(_container->getPosition() + shift);
}

// The view is turned into a rectangle in the container's own space. With offset -100, scale 2 and
// a view 200 wide, it spans 50 to 150. The node should be a direct child of the container, as its
// bounding box is in its parent's space. Boxes that only touch the edge count as visible.
bool ScrollView::isNodeVisible(Node* node) const {
  const Vec2 offset = getContentOffset();
  const float scale = getZoomScale();
  const Rect view(-offset.x / scale, -offset.y / scale, _viewSize.width / scale, _viewSize.height / scale);
  const Rect box = node->getBoundingBox();
  return !(view.getMaxX() < box.getMinX() || box.getMaxX() < view.getMinX() || view.getMaxY() < box.getMinY() ||
           box.getMaxY() < view.getMinY());
}

// The minimum and the absolute differences keep the size positive when a negative scale in a
// parent swaps the two corners.
Rect ScrollView::getViewRect() const {
  const Vec2 a = convertToWorldSpace(Vec2::ZERO);
  const Vec2 b = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The mean of both view scales turns points into pixels. For example, 10 points at scale 2 on a
// 160 DPI screen are 20 / 160 = 0.125 inch.
float ScrollView::convertDistanceFromPointToInch(float pointDistance) const {
  GLView* view = Director::getInstance()->getOpenGLView();
  const float factor = view != nullptr ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
  return pointDistance * factor / float(Device::getDPI());
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!isVisible()) return false;
  // While _touchMoved is set a further finger is refused, so a drag under way does not turn into a
  // zoom.
  if (_touches.size() > 2 || _touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
  if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) _touches.push_back(touch);
  if (_touches.size() == 1) {
    _touchPoint = convertTouchToNodeSpace(touch);
    _touchMoved = false;
    // This also ends a slide still running from an earlier release: its next step sees _dragging
    // and unschedules itself.
    _dragging = true;
    _scrollDistance = Vec2::ZERO;
    _touchLength = 0;
  } else if (_touches.size() == 2) {
    // The finger distance is measured in container space, so (0, 0) and (30, 40) give 50. The
    // midpoint is carried through world space into the view's space, because setZoomScale reads
    // _touchPoint there.
    const Vec2 a = _container->convertTouchToNodeSpace(_touches[0]);
    const Vec2 b = _container->convertTouchToNodeSpace(_touches[1]);
    _touchPoint = convertToNodeSpace(_container->convertToWorldSpace((a + b) * 0.5f));
    _touchLength = std::hypot(a.x - b.x, a.y - b.y);
    _dragging = false;
  }
  return true;
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (!isVisible()) return;
  auto found = std::find(_touches.begin(), _touches.end(), touch);
  if (found == _touches.end()) return;
  // The ending touch is still in the list, so a size of 1 means the last finger. The slide has to
  // be set up before the flags are cleared below, since it depends on _touchMoved. Its steps need
  // _dragging to be false by the time they run, or they cancel themselves.
  if (_touches.size() == 1 && _touchMoved) {
    stopDeceleration();
    _decelerationId = scheduler()->schedule([this](float dt) { deaccelerateScrolling(dt); }, 0);
  }
  _touches.erase(found);
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
  }
}

// Unlike an ended touch, a cancelled one starts no slide.
void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (!isVisible()) return;
  auto found = std::find(_touches.begin(), _touches.end(), touch);
  if (found == _touches.end()) return;
  _touches.erase(found);
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
  }
}

// The step length is per call and ignores the elapsed time. A release at 10 points moves 10, then
// 9.5, then 9.025, and falls below the stopping distance after 45 steps unless an edge comes
// first.
void ScrollView::deaccelerateScrolling(float) {
  if (_dragging) {
    stopDeceleration();
    return;
  }
  _container->setPosition(_container->getPosition() + _scrollDistance);
  // With bouncing off the slide is held to the plain limits; with it on, it may run into the inset
  // margin.
  const Vec2 maxInset = _bounceable ? _maxInset : maxContainerOffset();
  const Vec2 minInset = _bounceable ? _minInset : minContainerOffset();
  const float x = std::max(minInset.x, std::min(maxInset.x, _container->getPositionX()));
  const float y = std::max(minInset.y, std::min(maxInset.y, _container->getPositionY()));
  _scrollDistance = _scrollDistance * kDecelerationRate;
  // The container has already moved; this puts the clamped position in place and tells the
  // delegate.
  setContentOffset(Vec2(x, y));
  // Reaching an edge on either axis ends the slide on both. The animated relocation then brings
  // back a container left in the margin, for example from 40 to 0.
  if ((std::fabs(_scrollDistance.x) <= kDecelerationStopDistance &&
       std::fabs(_scrollDistance.y) <= kDecelerationStopDistance) ||
      y >= maxInset.y || y <= minInset.y || x >= maxInset.x || x <= minInset.x) {
    stopDeceleration();
    relocateContainer(true);
  }
}

// Only the axes the view scrolls along are corrected. With limits -300 and 0, a position of 25
// goes to 0 and -320 goes to -300. A container already within them is left alone, so no animation
// starts and the delegate hears nothing.
void ScrollView::relocateContainer(bool animated) {
  const Vec2 old = _container->getPosition();
  const Vec2 max = maxContainerOffset(), min = minContainerOffset();
  Vec2 place = old;
  if (_direction == Direction::BOTH || _direction == Direction::HORIZONTAL) {
    place.x = std::min(max.x, std::max(min.x, place.x));
  }
  if (_direction == Direction::BOTH || _direction == Direction::VERTICAL) {
    place.y = std::min(max.y, std::max(min.y, place.y));
  }
  if (place.x != old.x || place.y != old.y) setContentOffset(place, animated);
}

// A bounce in progress is cut off where it stands and is not resumed when the view enters again.
void ScrollView::onExit() {
  stopDeceleration();
  stopAnimatedScroll();
  Node::onExit();
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  if (!isVisible()) return;
  if (!_clippingToBounds) {
    Node::visit(renderer, parentTransform, parentTransformUpdated);
    return;
  }
  // The view's rectangle in the frame's pixels, for the scissor test around the children.
  const Rect world = getViewRect();
  GLView* view = Director::getInstance()->getOpenGLView();
  const float sx = view != nullptr ? view->getScaleX() : 1, sy = view != nullptr ? view->getScaleY() : 1;
  const Vec2 origin = view != nullptr ? view->getViewPortRect().origin : Vec2::ZERO;
  const GLint x = GLint(std::floor(world.origin.x * sx + origin.x));
  const GLint y = GLint(std::floor(world.origin.y * sy + origin.y));
  const GLsizei w = GLsizei(std::ceil(world.size.width * sx)), h = GLsizei(std::ceil(world.size.height * sy));
  // The renderer is handed pointers to these commands, so they are members that outlive this call.
  // Adding one before and one after the children's visit puts the children's drawing between them.
  _beforeDraw.init(_globalZOrder);
  // The rectangle is captured by value because the function runs later, when the renderer carries
  // out its commands.
  _beforeDraw.func = [x, y, w, h] {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
  };
  renderer->addCommand(&_beforeDraw);
  Node::visit(renderer, parentTransform, parentTransformUpdated);
  _afterDraw.init(_globalZOrder);
  _afterDraw.func = [] { glDisable(GL_SCISSOR_TEST); };
  renderer->addCommand(&_afterDraw);
}

}  // namespace extension
}  // namespace cocos2d
