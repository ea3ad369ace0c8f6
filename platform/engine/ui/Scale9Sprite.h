// The engine's scale-9 sprite, as far as the image view's scale-9 rendering needs it here: it
// shows its image stretched whole over its content size (the nine-slice is not built).
#pragma once

#include <string>

#include "platform/engine/2d/Node.h"

namespace cocos2d {

class Sprite;

namespace extension {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create();
  ~Scale9Sprite() override;

  // false when the file will not load; the sprite then shows nothing.
  bool initWithFile(const std::string& file);
  void setContentSize(const Size& size) override;
  // The image's own size.
  Size getOriginalSize() const;

 private:
  Scale9Sprite() = default;
  void fitImage();
  Sprite* _image = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
