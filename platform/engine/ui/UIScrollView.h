// The engine's ui scroll view: a layout whose children live in an inner container, a layout
// of its own that is at least as large as the view and stands at the view's top left. Like
// every layout it draws nothing, not even what it holds, while it is disabled.
#pragma once

#include "platform/engine/ui/UILayout.h"

namespace cocos2d {
namespace ui {

class ScrollView : public Layout {
 public:
  static ScrollView* create();

  // Children go into the inner container.
  using Layout::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  Layout* getInnerContainer() const { return _innerContainer; }
  // Grown to the view's size where it is smaller.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return _innerContainer->getContentSize(); }

  std::string getDescription() const override { return "ScrollView"; }

 protected:
  ScrollView() = default;
  void createRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;

  Layout* _innerContainer = nullptr;  // a protected child
};

}  // namespace ui
}  // namespace cocos2d
