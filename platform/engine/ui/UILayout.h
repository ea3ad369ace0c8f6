// The engine's ui layout: a container widget, which (with the list, page and scroll views built
// on it) draws nothing, not even what it holds, while it is disabled.
#pragma once

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Layout : public Widget {
 public:
  static Layout* create();
  // A layout takes the size it is given (setSize), not a renderer's.
  bool init() override;
  bool hidesWhileDisabled() const override { return true; }
  std::string getDescription() const override { return "Layout"; }

 protected:
  Layout() = default;
  Widget* createCloneInstance() override;
};

}  // namespace ui
}  // namespace cocos2d
