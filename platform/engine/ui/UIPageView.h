// The engine's ui page view: a layout of pages, each a layout of the view's size, standing
// side by side from the first, which fills the view. Like every layout it draws nothing, not
// even its pages, while it is disabled.
#pragma once

#include <vector>

#include "platform/engine/ui/UILayout.h"

namespace cocos2d {
namespace ui {

class PageView : public Layout {
 public:
  static PageView* create();

  // A page that has a parent already is refused.
  void addPage(Layout* page);
  // Into page pageIdx; beyond the last page, into a new page when forceCreate is set.
  void addWidgetToPage(Widget* widget, ssize_t pageIdx, bool forceCreate);
  // The pages are the view's protected children.
  const std::vector<Node*>& getPages() const { return _protectedChildren; }

  std::string getDescription() const override { return "PageView"; }

 protected:
  PageView() = default;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;

 private:
  void placePages();
};

}  // namespace ui
}  // namespace cocos2d
