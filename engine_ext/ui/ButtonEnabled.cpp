// The button shows its state: enabling it brings back its normal look, disabling it switches to
// its disabled look.
#include "platform/engine/ui/UIButton.h"

namespace cocos2d {
namespace ui {

void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  if (enabled) {
    onPressStateChangedToNormal();
  } else {
    onPressStateChangedToDisabled();
  }
}

}  // namespace ui
}  // namespace cocos2d
