// Layout: creation, its own size, and cloning; its draw pass is the widget's, which skips a disabled layout.
#include "platform/engine/ui/UILayout.h"

namespace cocos2d {
namespace ui {

Layout* Layout::create() {
  return autoreleasedIfInit(new Layout(), [](Layout* l) { return l->init(); });
}

bool Layout::init() {
  if (!Widget::init()) return false;
  ignoreContentAdaptWithSize(false);
  return true;
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

}  // namespace ui
}  // namespace cocos2d
