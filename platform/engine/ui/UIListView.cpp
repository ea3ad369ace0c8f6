// ListView: its items stacked in the inner container.
#include "platform/engine/ui/UIListView.h"

namespace cocos2d {
namespace ui {

// Stacks a scroll view's children from the top down. Adding, removing and resizing run through the
// overrides here, which let ScrollView act first and then call refreshView to sum the heights and
// place the items again.
ListView* ListView::create() {
  return autoreleasedIfInit(new ListView(), [](ListView* v) { return v->init(); });
}

void ListView::pushBackCustomItem(Widget* item) { addChild(item); }

Widget* ListView::getItem(ssize_t index) const {
  const std::vector<Node*>& items = getItems();
  if (index < 0 || size_t(index) >= items.size()) return nullptr;
  // A child that is not a Widget also gives nullptr.
  return dynamic_cast<Widget*>(items[size_t(index)]);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
  ScrollView::addChild(child, localZOrder, tag);
  refreshView();
}

void ListView::removeChild(Node* child, bool cleanup) {
  ScrollView::removeChild(child, cleanup);
  refreshView();
}

void ListView::removeAllChildren() {
  ScrollView::removeAllChildren();
  refreshView();
}

void ListView::refreshView() {
  float height = 0;
  for (Node* item : getItems()) height += item->getContentSize().height;
  setInnerContainerSize(Size(_contentSize.width, height));
  const Size inner = getInnerContainerSize();
  // Starts from the container's real height, not the sum: two items 50 high in a view of 300 give
  // a container of 300, so the first spans 250 to 300 and the second 200 to 250.
  float top = inner.height;
  for (Node* item : getItems()) {
    const Size size = item->getContentSize();
    const Vec2 anchor = item->getAnchorPoint();
    top -= size.height;
    item->setPosition((inner.width - size.width) / 2 + anchor.x * size.width, top + anchor.y * size.height);
  }
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // refreshView reads the items through the inner container, so nothing is placed until that
  // exists.
  if (_innerContainer != nullptr) refreshView();
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

}  // namespace ui
}  // namespace cocos2d
