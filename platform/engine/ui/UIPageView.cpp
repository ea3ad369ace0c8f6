// PageView: its pages sized to the view and placed one view's width apart.
#include "platform/engine/ui/UIPageView.h"

namespace cocos2d {
namespace ui {

// Lays pages side by side, each as large as the view. Adding a page and resizing the view both run
// placePages, which sizes and positions all of them from the first. A page's index is its place in
// _protectedChildren, and placePages casts each entry to Layout, so no other kind of node may be a
// protected child here.
PageView* PageView::create() {
  return autoreleasedIfInit(new PageView(), [](PageView* v) { return v->init(); });
}

void PageView::addPage(Layout* page) {
  if (page == nullptr || page->getParent() != nullptr) return;
  addProtectedChild(page);
  placePages();
}

void PageView::addWidgetToPage(Widget* widget, ssize_t pageIdx, bool forceCreate) {
  if (widget == nullptr || pageIdx < 0) return;
  if (size_t(pageIdx) < getPages().size()) {
    getPages()[size_t(pageIdx)]->addChild(widget);
  } else if (forceCreate) {
    // The new page goes after the last one, whatever pageIdx was: with 2 pages, index 7 makes the
    // page at index 2.
    Layout* page = Layout::create();
    page->addChild(widget);
    addPage(page);
  }
}

void PageView::placePages() {
  float x = 0;
  for (Node* node : getPages()) {
    auto* page = static_cast<Layout*>(node);
    page->setSize(_contentSize);
    const Vec2 anchor = page->getAnchorPoint();
    page->setPosition(x + anchor.x * _contentSize.width, anchor.y * _contentSize.height);
    x += _contentSize.width;
  }
}

void PageView::onSizeChanged() { placePages(); }

Widget* PageView::createCloneInstance() { return PageView::create(); }

}  // namespace ui
}  // namespace cocos2d
