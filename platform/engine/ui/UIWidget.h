// The base of the engine's ui widgets: renderers made by createRenderers as protected children, a
// virtual renderer whose size the widget may follow, the enabled flag, the draw pass, touch
// with the pressed look, and cloning through createCloneInstance and copySpecialProperties.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/2d/ProtectedNode.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;

namespace ui {

class Widget : public ProtectedNode {
 public:
  // Where a widget's image comes from: a file, or a sprite frame of a loaded sheet.
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;

  static Widget* create();
  ~Widget() override;
  // Runs createRenderers, makes the widget follow its renderer's size, anchors it at its middle.
  bool init() override;

  // The node that draws the widget (a sprite, a label...); the widget itself for none.
  virtual Node* getVirtualRenderer() { return this; }
  // The size of what the renderer shows; the widget's content size for a plain widget.
  virtual Size getVirtualRendererSize() const { return _contentSize; }
  // A new widget of the same class with this one's properties.
  Widget* clone();

  // Stored, and passed on to every child and protected child that is a widget.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }

  // The size asked for; the widget keeps it while it does not follow its renderer's size.
  virtual void setSize(const Size& size);
  const Size& getSize() const { return _size; }
  const Size& getCustomSize() const { return _customSize; }
  // true: the widget's size is its renderer's size whatever was asked.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

  // Touches inside the widget's rectangle, while it is visible and enabled, press it.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  bool isHighlighted() const { return _highlight; }
  // The pressed look on or off (the disabled look while the widget is not bright).
  void setHighlighted(bool highlight);
  void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
  // pt in world (GL) coordinates.
  virtual bool hitTest(const Vec2& pt) const;

  void onEnter() override;
  // adaptRenderers, then the protected node's draw pass; a disabled widget is drawn unless its
  // class hides disabled widgets. Changed by the client (engine_ext/ui/WidgetVisit.cpp).
  void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) override;
  // Whether the draw pass skips this widget, and all it holds, while it is disabled: true for
  // the containers (layouts and the views built on them) and for rich text.
  virtual bool hidesWhileDisabled() const { return false; }
  virtual std::string getDescription() const { return "Widget"; }

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

 protected:
  Widget();
  // Makes the widget's renderers; run once by init.
  virtual void createRenderers() {}
  virtual Widget* createCloneInstance();
  void copyProperties(Widget* model);
  virtual void copySpecialProperties(Widget* model) {}
  // Fits the renderers to the widget before it is drawn.
  virtual void adaptRenderers() {}
  virtual void onSizeChanged() {}
  // The looks of the three press states; the widget itself has none.
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  // The widget's own size: the renderer's while it follows it, otherwise the custom size.
  void updateSizeFromRenderer(const Size& rendererSize);
  // Loads a file's image into one of the widget's sprites; the image's size, or zero when it
  // does not load (sprite frames are not loaded here).
  static Size loadTextureInto(Sprite* sprite, const std::string& file, TextureResType texType);

  bool _enabled = true;
  bool _bright = true;
  bool _touchEnabled = false;
  bool _highlight = false;
  bool _ignoreSize = false;
  Size _size;
  Size _customSize;
  EventListenerTouchOneByOne* _touchListener = nullptr;
  TouchCallback _touchCallback;
};

}  // namespace ui
}  // namespace cocos2d
