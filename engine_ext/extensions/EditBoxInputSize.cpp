// The edit box's input size: the size of what it shows of its text, which the text box reports
// as its renderer's size.
#include "platform/engine/2d/Label.h"
#include "platform/engine/extensions/EditBox.h"
#include "platform/engine/extensions/EditBoxImplIOS.h"

namespace cocos2d {
namespace extension {

const Size& EditBox::getInputSize() {
  if (_editBoxImpl != nullptr) return _editBoxImpl->getInputSize();
  return getContentSize();
}

const Size& EditBoxImplIOS::getInputSize() { return _label->getContentSize(); }

}  // namespace extension
}  // namespace cocos2d
