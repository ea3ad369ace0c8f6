// Widget: creation, sizes, the enabled flag and draw pass, touch, and cloning.
#include "platform/engine/ui/UIWidget.h"

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/EventListener.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {
namespace ui {

Widget::Widget() = default;

// The listener's callbacks capture this, so it must leave the dispatcher before the widget is
// gone.
Widget::~Widget() { setTouchEnabled(false); }

Widget* Widget::create() {
  return autoreleasedIfInit(new Widget(), [](Widget* w) { return w->init(); });
}

bool Widget::init() {
  if (!ProtectedNode::init()) return false;
  // The renderers come before the sizing call, which measures them through
  // getVirtualRendererSize(); some subclasses use their renderer there without a null check.
  createRenderers();
  ignoreContentAdaptWithSize(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Widget::onEnter() {
  // The renderer may have changed its size while the widget was away.
  if (_ignoreSize) updateSizeFromRenderer(getVirtualRendererSize());
  ProtectedNode::onEnter();
}

// The value is pushed down to child widgets of both lists and replaces whatever each had. Children
// that are not widgets are passed over.
void Widget::setEnabled(bool enabled) {
  _enabled = enabled;
  for (Node* child : _children) {
    if (auto* widget = dynamic_cast<Widget*>(child)) widget->setEnabled(enabled);
  }
  for (Node* child : _protectedChildren) {
    if (auto* widget = dynamic_cast<Widget*>(child)) widget->setEnabled(enabled);
  }
}

void Widget::setSize(const Size& size) {
  // Stored even while the widget follows its renderer; it then takes effect once
  // ignoreContentAdaptWithSize(false) is called.
  _customSize = size;
  updateSizeFromRenderer(getVirtualRendererSize());
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  _ignoreSize = ignore;
  updateSizeFromRenderer(getVirtualRendererSize());
}

// Every size change made here ends in this method. With a renderer of 80 x 20 and a custom size of
// 200 x 50, the widget is 80 x 20 while _ignoreSize is set and 200 x 50 otherwise. onSizeChanged()
// comes last because subclasses place their renderers by the new _contentSize.
void Widget::updateSizeFromRenderer(const Size& rendererSize) {
  _size = _ignoreSize ? rendererSize : _customSize;
  setContentSize(_size);
  onSizeChanged();
}

Size Widget::loadTextureInto(Sprite* sprite, const std::string& file, TextureResType texType) {
  // A zero size tells the caller that nothing was loaded; the sprite then keeps its present
  // texture. Only LOCAL files are handled.
  if (file.empty() || texType != TextureResType::LOCAL) return Size();
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache != nullptr ? cache->addImage(file) : nullptr;
  if (texture == nullptr) return Size();
  sprite->setTexture(texture);
  const Size size = texture->getContentSize();
  // The rectangle is set as well, since one left from an earlier image of another size would show
  // the wrong part.
  sprite->setTextureRect(Rect(0, 0, size.width, size.height));
  return size;
}

void Widget::setTouchEnabled(bool enabled) {
  // Repeated calls with the same value stop here, so there is at most one listener to remove
  // later.
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  if (enabled) {
    _touchListener = EventListenerTouchOneByOne::create();
    // The widget's own reference keeps the pointer valid whatever the dispatcher does with its
    // own; the release() below pairs with it.
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
  } else if (_touchListener != nullptr) {
    _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
  }
}

bool Widget::hitTest(const Vec2& pt) const {
  // In node space the widget is an upright rectangle from (0, 0), so its position, scale and
  // rotation need no handling of their own.
  const Vec2 local = convertToNodeSpace(pt);
  return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

void Widget::setHighlighted(bool highlight) {
  // Moves within the widget call this again and again; the look changes only when the state does.
  if (highlight == _highlight) return;
  _highlight = highlight;
  // A widget that is not bright keeps its disabled look, though _highlight still follows the
  // touch.
  if (!_bright) {
    onPressStateChangedToDisabled();
  } else if (highlight) {
    onPressStateChangedToPressed();
  } else {
    onPressStateChangedToNormal();
  }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // Returning false leaves the touch to other listeners, and this widget gets no move or end for
  // it.
  if (!isVisible() || !_enabled || !hitTest(touch->getLocation())) return false;
  setHighlighted(true);
  if (_touchCallback) _touchCallback(this, TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  // Sliding off drops the highlight and sliding back restores it; onTouchEnded() relies on this
  // state.
  setHighlighted(hitTest(touch->getLocation()));
  if (_touchCallback) _touchCallback(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch*, Event*) {
  // Read before it is cleared: it tells whether the finger was last over the widget. Released
  // there the touch is ENDED, released after sliding off it is CANCELED.
  const bool pressed = _highlight;
  setHighlighted(false);
  if (_touchCallback) _touchCallback(this, pressed ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
  setHighlighted(false);
  if (_touchCallback) _touchCallback(this, TouchEventType::CANCELED);
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone() {
  // Virtual, so the copy has the subclass's own type even when clone() is called through a Widget
  // pointer.
  Widget* clone = createCloneInstance();
  if (clone == nullptr) return nullptr;
  clone->copyProperties(this);
  return clone;
}

void Widget::copyProperties(Widget* model) {
  setEnabled(model->isEnabled());
  setVisible(model->isVisible());
  setTouchEnabled(model->isTouchEnabled());
  setName(model->getName());
  setTag(model->getTag());
  setLocalZOrder(model->getLocalZOrder());
  setPosition(model->getPosition());
  setAnchorPoint(model->getAnchorPoint());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  // Comes last, after the common properties, so a subclass's own setters work on a widget that
  // already has them.
  copySpecialProperties(model);
}

}  // namespace ui
}  // namespace cocos2d
