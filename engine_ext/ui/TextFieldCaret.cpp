// The text field's caret: a thin white sprite at the end of the entered text that blinks
// while the field has the keyboard and grows with the font size; and the label's scale when
// its system font size is set.
#include "platform/engine/2d/Action.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/ui/UITextField.h"

namespace cocos2d {
namespace ui {

namespace {
const int kCursorWidth = 2;
const int kCursorHeight = 20;
const int kCursorBytes = kCursorWidth * kCursorHeight * 3;  // RGB888
const double kCursorFontSize = 20.0;                        // the font size at which it is 2 x 20
const float kBlinkSeconds = 10.0f;
const int kBlinks = 10;
}  // namespace

TextField::~TextField() {
  // The caret may outlive the field (whoever else holds it); its blink must not.
  if (_cursorSprite != nullptr) _cursorSprite->stopAllActions();
}

void TextField::createRenderers() {
  _textFieldRenderer = UICCTextField::create("input words here", "Thonburi", 20);
  addProtectedChild(_textFieldRenderer, -1, -1);
  createCursor();
}

void TextField::createCursor() {
  unsigned char pixels[kCursorBytes];
  for (unsigned char& p : pixels) p = 255;
  auto* texture = new Texture2D();
  if (!texture->initWithData(pixels, kCursorBytes, Texture2D::PixelFormat::RGB888, kCursorWidth, kCursorHeight,
                             Size(kCursorWidth, kCursorHeight))) {
    texture->release();
    return;
  }
  _cursorSprite = Sprite::createWithTexture(texture);
  texture->release();  // the sprite holds it now
  if (_cursorSprite == nullptr) return;
  _cursorSprite->setVisible(false);
  _cursorSprite->setAnchorPoint(Vec2(0.5f, 0));
  addProtectedChild(_cursorSprite, -1, -1);
}

void TextField::updateCursorPosition() {
  if (_cursorSprite == nullptr) return;
  _cursorSprite->setPositionX(_textFieldRenderer->getString().empty() ? 0
                                                                      : _textFieldRenderer->getContentSize().width);
}

void TextField::setFontSize(int size) {
  _fontSize = size;
  _textFieldRenderer->setSystemFontSize(float(size));
  _textFieldRendererAdaptDirty = true;
  if (_cursorSprite != nullptr) _cursorSprite->setScale(float(size / kCursorFontSize));
  updateSizeFromRenderer(_textFieldRenderer->getContentSize());
}

void TextField::onAttachWithIME() {
  if (_cursorSprite != nullptr) _cursorSprite->runAction(RepeatForever::create(Blink::create(kBlinkSeconds, kBlinks)));
  notify(EventType::ATTACH_WITH_IME);
}

void TextField::onDetachWithIME() {
  if (_cursorSprite != nullptr) {
    // Stopping ends the blink's hold on the sprite; the blink gives back the visibility it
    // found, so the caret is hidden after it.
    _cursorSprite->stopAllActions();
    _cursorSprite->setVisible(false);
  }
  notify(EventType::DETACH_WITH_IME);
}

void TextField::onInsertText() {
  updateCursorPosition();
  notify(EventType::INSERT_TEXT);
}

void TextField::onDeleteBackward() {
  updateCursorPosition();
  notify(EventType::DELETE_BACKWARD);
}

void UICCTextField::setSystemFontSize(float size) {
  setScale(size / 10);
  TextFieldTTF::setSystemFontSize(size);
}

}  // namespace ui
}  // namespace cocos2d
