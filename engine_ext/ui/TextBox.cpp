// The text box widget: its edit box made as its renderer, the widget operations it turns into
// the edit box's, and the text operations it forwards.
#include "platform/engine/ui/UITextBox.h"

#include "platform/engine/extensions/EditBox.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace cocos2d {
namespace ui {

using extension::EditBox;

TextBox::TextBox() = default;

TextBox::~TextBox() = default;

TextBox* TextBox::create() {
  return autoreleasedIfInit(new TextBox(), [](TextBox* box) { return box->init(); });
}

TextBox* TextBox::create(const Size& size) {
  return autoreleasedIfInit(new TextBox(), [&](TextBox* box) {
    box->_editBoxSize = size;
    return box->init();
  });
}

bool TextBox::initWithSize(const Size& size) {
  _editBoxSize = size;
  return init();
}

void TextBox::createRenderers() {
  _backgroundSprite = extension::Scale9Sprite::create();
  _editBox = EditBox::create(_editBoxSize, _backgroundSprite);
  if (_editBox != nullptr) addChild(_editBox, 0, -1);
}

// The edit box is an ordinary child, so scripts can take it away; the box must not keep a
// pointer that the child list no longer holds.
void TextBox::removeChild(Node* child, bool cleanup) {
  if (child != nullptr && child == _editBox) forgetEditBox();
  Widget::removeChild(child, cleanup);
}

void TextBox::removeAllChildren() {
  forgetEditBox();
  Widget::removeAllChildren();
}

void TextBox::forgetEditBox() {
  _editBox = nullptr;
  _backgroundSprite = nullptr;
}

std::string TextBox::getDescription() const { return "TextBox"; }

void TextBox::setAnchorPoint(const Vec2& anchorPoint) {
  Node::setAnchorPoint(anchorPoint);
  if (_editBox != nullptr) _editBox->setAnchorPoint(anchorPoint);
}

void TextBox::onEnter() {
  Widget::onEnter();
  scheduleUpdate();
}

void TextBox::setColor(const Color3B& color) {
  if (_editBox != nullptr) _editBox->setFontColor(color);
}

void TextBox::setSize(const Size& size) {
  if (_editBox != nullptr) _editBox->setContentSize(size);
}

Node* TextBox::getVirtualRenderer() { return _editBox; }

Size TextBox::getVirtualRendererSize() const { return _editBox != nullptr ? _editBox->getInputSize() : Size(); }

Widget* TextBox::createCloneInstance() { return TextBox::create(); }

void TextBox::setText(const std::string& text) {
  if (_editBox != nullptr) _editBox->setText(text.c_str());
}

void TextBox::setPlaceHolder(const std::string& text) {
  if (_editBox != nullptr) _editBox->setPlaceHolder(text.c_str());
}

void TextBox::setFontName(const std::string& name) {
  if (_editBox != nullptr) _editBox->setFontName(name.c_str());
}

void TextBox::setFontSize(int size) {
  if (_editBox != nullptr) _editBox->setFontSize(size);
}

void TextBox::setMaxLength(int length) {
  if (_editBox != nullptr) _editBox->setMaxLength(length);
}

int TextBox::getMaxLength() { return _editBox != nullptr ? _editBox->getMaxLength() : 0; }

void TextBox::setInputMode(int mode) {
  if (_editBox != nullptr) _editBox->setInputMode(static_cast<EditBox::InputMode>(mode));
}

void TextBox::setInputFlag(int flag) {
  if (_editBox != nullptr) _editBox->setInputFlag(static_cast<EditBox::InputFlag>(flag));
}

void TextBox::setReturnType(int type) {
  if (_editBox != nullptr) _editBox->setReturnType(static_cast<EditBox::KeyboardReturnType>(type));
}

std::string TextBox::getStringValue() { return _editBox != nullptr ? std::string(_editBox->getText()) : std::string(); }

}  // namespace ui
}  // namespace cocos2d
