// ScrollView (ui): the inner container that holds the children, kept at the view's top left.
#include "platform/engine/ui/UIScrollView.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {
// Sends children to an inner container, a protected child, instead of the view itself. Sizes go
// through setInnerContainerSize, which keeps the container at least as large as the view and its
// top edge on the view's top. createRenderers must run before children are added, since the
// forwarding methods go straight to _innerContainer.
const int kInnerContainerZOrder = 1;
const int kInnerContainerTag = 1;
}  // namespace

ScrollView* ScrollView::create() {
  return autoreleasedIfInit(new ScrollView(), [](ScrollView* v) { return v->init(); });
}

void ScrollView::createRenderers() {
  _innerContainer = Layout::create();
  _innerContainer->setAnchorPoint(Vec2(0, 0));
  addProtectedChild(_innerContainer, kInnerContainerZOrder, kInnerContainerTag);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::removeChild(Node* child, bool cleanup) { _innerContainer->removeChild(child, cleanup); }

void ScrollView::removeAllChildren() { _innerContainer->removeAllChildren(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size grown(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
  _innerContainer->setSize(grown);
  // Since y runs upward, a container 500 high in a view of 300 stands at -200, which brings the
  // two tops together.
  _innerContainer->setPosition(0, _contentSize.height - grown.height);
}

void ScrollView::onSizeChanged() {
  // Passes the container's present size, so it grows with the view but does not shrink with it.
  if (_innerContainer != nullptr) setInnerContainerSize(_innerContainer->getContentSize());
}

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

}  // namespace ui
}  // namespace cocos2d
