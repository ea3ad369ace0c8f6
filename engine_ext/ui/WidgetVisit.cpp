// The widgets' draw pass: a disabled widget stays on screen (layouts and rich text have draw
// passes of their own that still hide it).
#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace ui {

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  // Only the classes that ask for it keep the engine's hiding of disabled widgets.
  if (!_enabled && hidesWhileDisabled()) return;
  adaptRenderers();
  ProtectedNode::visit(renderer, parentTransform, parentTransformUpdated);
}

}  // namespace ui
}  // namespace cocos2d
