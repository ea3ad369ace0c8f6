// Widget: creation, the renderer step of init, and cloning.
#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace ui {

Widget::Widget() = default;

Widget* Widget::create() {
  return autoreleasedIfInit(new Widget(), [](Widget* w) { return w->init(); });
}

bool Widget::init() {
  if (!ProtectedNode::init()) return false;
  initRenderer();
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone() {
  Widget* clone = createCloneInstance();
  if (clone == nullptr) return nullptr;
  clone->copyProperties(this);
  return clone;
}

void Widget::copyProperties(Widget* model) {
  setVisible(model->isVisible());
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
  copySpecialProperties(model);
}

}  // namespace ui
}  // namespace cocos2d
