// The base of the engine's ui widgets, as far as its image view needs it: renderers made by
// initRenderer as protected children, a virtual renderer, and cloning through
// createCloneInstance and copySpecialProperties.
#pragma once

#include "platform/engine/2d/ProtectedNode.h"

namespace cocos2d {
namespace ui {

class Widget : public ProtectedNode {
 public:
  // Where a widget's image comes from: a file, or a sprite frame of a loaded sheet.
  enum class TextureResType { LOCAL = 0, PLIST = 1 };

  static Widget* create();
  bool init() override;

  // The node that draws the widget (a sprite, a label...); the widget itself for none.
  virtual Node* getVirtualRenderer() { return this; }
  // A new widget of the same class with this one's properties.
  Widget* clone();

 protected:
  Widget();
  // Makes the widget's renderers; run once by init.
  virtual void initRenderer() {}
  virtual Widget* createCloneInstance();
  void copyProperties(Widget* model);
  virtual void copySpecialProperties(Widget* model) {}
};

}  // namespace ui
}  // namespace cocos2d
