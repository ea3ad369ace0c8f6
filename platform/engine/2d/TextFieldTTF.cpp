// TextFieldTTF: the entered text, what is shown of it, and the input method's edits.
#include "platform/engine/2d/TextFieldTTF.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/platform/GLView.h"

namespace cocos2d {

namespace {

int utf8Characters(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// Bytes of the text's last UTF-8 character: a lead byte with as many continuation bytes as
// it announces; anything else (a stray continuation byte, a cut sequence) counts one byte.
size_t lastCharacterLength(const std::string& text) {
  const size_t len = text.size();
  size_t continuation = 0;
  while (continuation < 3 && continuation < len &&
         (static_cast<unsigned char>(text[len - 1 - continuation]) & 0xC0) == 0x80) {
    ++continuation;
  }
  if (continuation == len) return 1;
  const auto lead = static_cast<unsigned char>(text[len - 1 - continuation]);
  const size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return announced == continuation + 1 ? announced : 1;
}

}  // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
  return autoreleasedIfInit(new TextFieldTTF(),
                            [&](TextFieldTTF* t) { return t->initWithPlaceHolder(placeholder, fontName, fontSize); });
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
  _placeHolder = placeholder;
  // The label starts with no entered text, which shows the placeholder.
  return initWithSystemFont("", fontName, fontSize);
}

void TextFieldTTF::setString(const std::string& text) {
  _inputText = text;
  _charCount = utf8Characters(_inputText);
  showText();
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
  _placeHolder = text;
  showText();
}

void TextFieldTTF::setSecureTextEntry(bool value) {
  _secureTextEntry = value;
  showText();
}

void TextFieldTTF::showText() {
  if (_inputText.empty()) {
    Label::setString(_placeHolder);
    return;
  }
  if (!_secureTextEntry) {
    Label::setString(_inputText);
    return;
  }
  std::string bullets;
  for (int i = 0; i < _charCount; ++i) bullets += "\u2022";
  Label::setString(bullets);
}

// The keyboard comes up for the field that takes it and goes down with it.
bool TextFieldTTF::attachWithIME() {
  if (!IMEDelegate::attachWithIME()) return false;
  if (GLView* glview = Director::getInstance()->getOpenGLView()) glview->setIMEKeyboardState(true);
  return true;
}

bool TextFieldTTF::detachWithIME() {
  if (!IMEDelegate::detachWithIME()) return false;
  if (GLView* glview = Director::getInstance()->getOpenGLView()) glview->setIMEKeyboardState(false);
  return true;
}

bool TextFieldTTF::canAttachWithIME() { return _delegate == nullptr || !_delegate->onTextFieldAttachWithIME(this); }

bool TextFieldTTF::canDetachWithIME() { return _delegate == nullptr || !_delegate->onTextFieldDetachWithIME(this); }

void TextFieldTTF::insertText(const char* text, size_t len) {
  std::string insert(text, len);
  const size_t lineEnd = insert.find('\n');
  if (lineEnd != std::string::npos) insert.erase(lineEnd);
  if (!insert.empty()) {
    if (_delegate != nullptr && _delegate->onTextFieldInsertText(this, insert.c_str(), insert.size())) return;
    setString(_inputText + insert);
  }
  if (lineEnd == std::string::npos) return;
  if (_delegate != nullptr && _delegate->onTextFieldInsertText(this, "\n", 1)) return;
  detachWithIME();
}

void TextFieldTTF::deleteBackward() {
  const size_t len = _inputText.size();
  if (len == 0) return;
  const size_t deleted = lastCharacterLength(_inputText);
  if (_delegate != nullptr && _delegate->onTextFieldDeleteBackward(this, _inputText.c_str() + len - deleted, deleted)) {
    return;
  }
  setString(_inputText.substr(0, len - deleted));
}

}  // namespace cocos2d
