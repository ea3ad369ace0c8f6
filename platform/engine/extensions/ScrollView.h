// The engine extension's scroll view: a view rectangle that shows part of a container node,
// moved by one finger (with deceleration and bounce after release) and zoomed by two.
#pragma once

#include <vector>

#include "platform/engine/2d/Node.h"
#include "platform/engine/renderer/RenderCommand.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Renderer;
class Touch;

namespace extension {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) = 0;
  virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

class ScrollView : public Node {
 public:
  enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

  // A view of size over container (a new empty node for none), touches on, clipping on.
  static ScrollView* create(const Size& size, Node* container = nullptr);
  static ScrollView* create();
  ~ScrollView() override;
  virtual bool initWithViewSize(const Size& size, Node* container = nullptr);
  bool init() override;

  // The content offset is the container's position; not animated, it is kept within the
  // limits while bouncing is off, and the delegate hears of it.
  void setContentOffset(const Vec2& offset, bool animated = false);
  Vec2 getContentOffset() const;
  // Moves the container to offset in dt seconds, at an even pace.
  void setContentOffsetInDuration(const Vec2& offset, float dt);
  // The container's scale, kept within the minimum and maximum scale; zooms about the middle
  // of the touches while two fingers zoom, about the view's middle otherwise.
  void setZoomScale(float scale);
  float getZoomScale() const;
  void setMinScale(float scale) { _minScale = scale; }
  void setMaxScale(float scale) { _maxScale = scale; }

  // The offsets the container may range between: (0, 0) at most, and at least the view's
  // size less the container's scaled size.
  Vec2 maxContainerOffset() const;
  Vec2 minContainerOffset() const;
  // Whether node's bounding box, in the container, meets the view.
  bool isNodeVisible(Node* node) const;

  bool isDragging() const { return _dragging; }
  bool isTouchMoved() const { return _touchMoved; }
  bool isBounceable() const { return _bounceable; }
  void setBounceable(bool bounceable) { _bounceable = bounceable; }
  const Size& getViewSize() const { return _viewSize; }
  void setViewSize(const Size& size);
  Node* getContainer() const { return _container; }
  void setContainer(Node* container);
  Direction getDirection() const { return _direction; }
  virtual void setDirection(Direction direction) { _direction = direction; }
  ScrollViewDelegate* getDelegate() const { return _delegate; }
  void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
  bool isClippingToBounds() const { return _clippingToBounds; }
  void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchListener != nullptr; }
  // The view's rectangle in world space.
  Rect getViewRect() const;
  // Recomputes how far beyond the limits a bounce may carry the container.
  void updateInset();

  // The handlers of the view's one-by-one touch listener.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  // Drags (resisted beyond the limits) or zooms (engine_ext/extensions/ScrollViewTouchMoved.cpp).
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // The content size is the container's.
  void setContentSize(const Size& size) override;
  const Size& getContentSize() const { return _container != nullptr ? _container->getContentSize() : _contentSize; }
  // Children go into the container.
  using Node::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;

  void onExit() override;
  void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) override;

  // The last move applied to the container by a drag, from which a release decelerates.
  const Vec2& getScrollDistance() const { return _scrollDistance; }

 protected:
  ScrollView() = default;
  // One step of the slide after release: the container moves by the scroll distance, which
  // shrinks, until it is small or the container reaches the bounce limits.
  void deaccelerateScrolling(float dt);
  // Brings the container back within its limits.
  void relocateContainer(bool animated);
  // A point distance in inches of the screen.
  float convertDistanceFromPointToInch(float pointDistance) const;
  void stopDeceleration();
  void stopAnimatedScroll();

  Node* _container = nullptr;  // a child; retained by the child list
  Size _viewSize;
  Direction _direction = Direction::BOTH;
  std::vector<Touch*> _touches;  // tracked, in the order they began
  Vec2 _touchPoint;
  Vec2 _scrollDistance;
  float _touchLength = 0;
  bool _dragging = false;
  bool _touchMoved = false;
  bool _bounceable = true;
  bool _clippingToBounds = true;
  float _minScale = 1;
  float _maxScale = 1;
  Vec2 _maxInset;
  Vec2 _minInset;
  ScrollViewDelegate* _delegate = nullptr;
  EventListenerTouchOneByOne* _touchListener = nullptr;
  unsigned int _decelerationId = 0;  // scheduler entries; 0 for none
  unsigned int _animationId = 0;
  Vec2 _animationFrom, _animationTo;
  float _animationDuration = 0, _animationElapsed = 0;
  CustomCommand _beforeDraw;  // the scissor test around the children while clipping
  CustomCommand _afterDraw;
};

}  // namespace extension
}  // namespace cocos2d
