// The engine's ui list view: a scroll view whose children are its items, stacked from the top
// of the inner container downward, each centred across it.
#pragma once

#include <vector>

#include "platform/engine/ui/UIScrollView.h"

namespace cocos2d {
namespace ui {

class ListView : public ScrollView {
 public:
  static ListView* create();

  void pushBackCustomItem(Widget* item);
  // The inner container's children, in the order they were added.
  const std::vector<Node*>& getItems() const { return _innerContainer->getChildren(); }
  // nullptr for an index beyond the items.
  Widget* getItem(ssize_t index) const;
  // Places the items again; the inner container grows to hold them.
  void refreshView();

  using ScrollView::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  std::string getDescription() const override { return "ListView"; }

 protected:
  ListView() = default;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
};

}  // namespace ui
}  // namespace cocos2d
