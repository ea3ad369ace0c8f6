// Scale9Sprite: one sprite child stretched over the content size.
#include "platform/engine/ui/Scale9Sprite.h"

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace extension {

// Shows one image stretched over the node by scaling a child sprite. Loading a file drops the
// former child, even when the new file fails, and gives the node the image's size; later size
// changes only recompute the scales. The image pointer holds its own reference besides the child
// list's.
Scale9Sprite* Scale9Sprite::create() {
  return autoreleasedIfInit(new Scale9Sprite(), [](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite::~Scale9Sprite() { CC_SAFE_RELEASE(_image); }

bool Scale9Sprite::initWithFile(const std::string& file) {
  Sprite* image = Sprite::create(file);
  if (_image != nullptr) {
    removeChild(_image);
    _image->release();
    _image = nullptr;
  }
  if (image == nullptr) return false;
  _image = image;
  _image->retain();
  _image->setAnchorPoint(Vec2(0, 0));
  addChild(_image);
  Node::setContentSize(_image->getContentSize());
  fitImage();
  return true;
}

void Scale9Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  fitImage();
}

Size Scale9Sprite::getOriginalSize() const { return _image != nullptr ? _image->getContentSize() : Size(); }

void Scale9Sprite::fitImage() {
  if (_image == nullptr) return;
  const Size original = _image->getContentSize();
  // A 50 x 20 image over a 200 x 30 node gets scales 4 and 1.5. A zero side keeps scale 1 rather
  // than dividing by zero.
  _image->setScaleX(original.width > 0 ? _contentSize.width / original.width : 1);
  _image->setScaleY(original.height > 0 ? _contentSize.height / original.height : 1);
}

}  // namespace extension
}  // namespace cocos2d
