// EditBox: its background, the touch that opens it, and the settings it passes to its platform
// implementation.
#include "platform/engine/extensions/EditBox.h"

#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/EventListener.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/extensions/EditBoxImpl.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace cocos2d {
namespace extension {

// Builds a node that looks like a text field and forwards its settings, geometry and lifecycle to
// a platform implementation that does the actual editing. Setters keep a local copy where a getter
// or a later call needs one, then pass the value on if an implementation exists. Geometry and
// lifecycle overrides update the Node first, because the implementation reads the node's transform
// back. A touch that starts and ends inside the box leads to touchDownAction, which asks the
// implementation to open the keyboard.
EditBox* EditBox::create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite*, Scale9Sprite*) {
  return autoreleasedIfInit(new EditBox(),
                            [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, normalSprite); });
}

EditBox::~EditBox() {
  delete _editBoxImpl;
  if (_touchListener != nullptr) {
    _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalSprite) {
  if (!init()) return false;
  // Node's init comes before this because the implementation adds its labels to this box as
  // children in initWithSize.
  _editBoxImpl = __createSystemEditBox(this);
  if (_editBoxImpl != nullptr) _editBoxImpl->initWithSize(size);
  if (normalSprite != nullptr) {
    _backgroundSprite = normalSprite;
    _backgroundSprite->setAnchorPoint(Vec2(0, 0));
    // The order of -1 draws the background behind the labels, which were added earlier and would
    // otherwise be covered by it.
    addChild(_backgroundSprite, -1);
  }
  // Set once the background and the implementation exist, so that this one call sizes all three.
  setContentSize(size);
  setAnchorPoint(Vec2(0.5f, 0.5f));

  // A touch that lifts inside the box opens it, as the engine's control does on touch-up-inside.
  _touchListener = EventListenerTouchOneByOne::create();
  // create returns an autoreleased listener; this reference keeps the pointer valid until the
  // destructor removes and releases it.
  _touchListener->retain();
  _touchListener->setSwallowTouches(true);
  // Tests in the box's own space, so position, scale and ancestors are accounted for. In a 200 by
  // 40 box, local (150, 30) is inside and (150, 45) is not.
  auto inside = [this](Touch* touch) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
  };
  _touchListener->onTouchBegan = [this, inside](Touch* touch, Event*) {
    // isVisible tells only of the node's own flag, so a hidden ancestor has to be looked for up
    // the parent chain. Returning false leaves the touch to other listeners.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
      if (!n->isVisible()) return false;
    }
    return inside(touch);
  };
  _touchListener->onTouchEnded = [this, inside](Touch* touch, Event*) {
    // Tested again at the end: a finger dragged off the box before lifting opens nothing.
    if (inside(touch)) touchDownAction();
  };
  _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
  return true;
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
  _delegate = delegate;
  if (_editBoxImpl != nullptr) _editBoxImpl->setDelegate(delegate);
}

void EditBox::setText(const char* text) {
  if (text != nullptr && _editBoxImpl != nullptr) _editBoxImpl->setText(text);
}

const char* EditBox::getText() {
  if (_editBoxImpl == nullptr) return "";
  const char* text = _editBoxImpl->getText();
  return text != nullptr ? text : "";
}

void EditBox::setFont(const char* fontName, int fontSize) {
  // A null name clears the stored one but is not forwarded, so the implementation keeps the font
  // it had.
  _fontName = fontName != nullptr ? fontName : "";
  _fontSize = fontSize;
  if (_editBoxImpl != nullptr && fontName != nullptr) _editBoxImpl->setFont(fontName, fontSize);
}

// Until a size is set this passes on -1, which the iOS implementation ignores, keeping its own
// size.
void EditBox::setFontName(const char* fontName) { setFont(fontName, _fontSize); }

void EditBox::setFontSize(int fontSize) {
  _fontSize = fontSize;
  if (_editBoxImpl != nullptr) _editBoxImpl->setFont(_fontName.c_str(), fontSize);
}

void EditBox::setFontColor(const Color3B& color) {
  _colText = color;
  if (_editBoxImpl != nullptr) _editBoxImpl->setFontColor(color);
}

void EditBox::setPlaceHolder(const char* text) {
  if (text == nullptr) return;
  _placeHolder = text;
  if (_editBoxImpl != nullptr) _editBoxImpl->setPlaceHolder(text);
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  _colPlaceHolder = color;
  if (_editBoxImpl != nullptr) _editBoxImpl->setPlaceholderFontColor(color);
}

void EditBox::setInputMode(InputMode inputMode) {
  if (_editBoxImpl != nullptr) _editBoxImpl->setInputMode(inputMode);
}

void EditBox::setInputFlag(InputFlag inputFlag) {
  if (_editBoxImpl != nullptr) _editBoxImpl->setInputFlag(inputFlag);
}

void EditBox::setReturnType(KeyboardReturnType returnType) {
  if (_editBoxImpl != nullptr) _editBoxImpl->setReturnType(returnType);
}

void EditBox::setMaxLength(int maxLength) {
  _maxLength = maxLength;
  if (_editBoxImpl != nullptr) _editBoxImpl->setMaxLength(maxLength);
}

void EditBox::setPosition(const Vec2& pos) {
  // The node moves first: the iOS implementation ignores pos and works out its frame from the
  // node's world transform.
  Node::setPosition(pos);
  if (_editBoxImpl != nullptr) _editBoxImpl->setPosition(pos);
}

void EditBox::setVisible(bool visible) {
  Node::setVisible(visible);
  if (_editBoxImpl != nullptr) _editBoxImpl->setVisible(visible);
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (_backgroundSprite != nullptr) _backgroundSprite->setContentSize(size);
  if (_editBoxImpl != nullptr) _editBoxImpl->setContentSize(size);
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint) {
  Node::setAnchorPoint(anchorPoint);
  if (_editBoxImpl != nullptr) _editBoxImpl->setAnchorPoint(anchorPoint);
}

void EditBox::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  Node::visit(renderer, parentTransform, parentTransformUpdated);
  if (_editBoxImpl != nullptr) _editBoxImpl->visit();
}

void EditBox::onEnter() {
  Node::onEnter();
  if (_editBoxImpl != nullptr) _editBoxImpl->onEnter();
}

void EditBox::touchDownAction() {
  if (_editBoxImpl != nullptr) _editBoxImpl->openKeyboard();
}

}  // namespace extension
}  // namespace cocos2d
