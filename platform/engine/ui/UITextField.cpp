// TextField and UICCTextField: the keyboard's flags, the per-frame update that turns them into
// events, the renderer's size and scale, and cloning.
#include "platform/engine/ui/UITextField.h"

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {

int utf8Characters(const std::string& text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once, at
  // its lead byte: "é" is C3 A9 and adds 1, not 2.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

UICCTextField* UICCTextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  UICCTextField* field = new UICCTextField();
  if (!field->initWithPlaceHolder(placeholder, fontName, fontSize)) {
    // Not yet autoreleased, so a field that fails to initialise has to be deleted here.
    delete field;
    return nullptr;
  }
  // The field is its own delegate; without this the onTextField... methods below would not be
  // called and no attach or detach flag would be raised.
  field->setDelegate(field);
  field->autorelease();
  return field;
}

bool UICCTextField::onTextFieldAttachWithIME(TextFieldTTF*) {
  setAttachWithIME(true);
  // In this delegate interface false lets the action go ahead; true would refuse the keyboard.
  return false;
}

bool UICCTextField::onTextFieldDetachWithIME(TextFieldTTF*) {
  setDetachWithIME(true);
  return false;
}

bool UICCTextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t nLen) {
  // A lone newline is the return key, not text, so the length limit does not apply to it.
  if (nLen == 1 && text[0] == '\n') return false;
  // True refuses the whole piece; it is not cut to fit. With a limit of 5 and 4 characters
  // present, "é" makes 5 and is accepted, while "ab" makes 6 and is dropped entirely.
  return _maxLengthEnabled && getCharCount() + utf8Characters(std::string(text, nLen)) > _maxLength;
}

void UICCTextField::insertText(const char* text, size_t len) {
  const std::string before = getString();
  TextFieldTTF::insertText(text, len);
  // The base may refuse the text, so the flag depends on whether the string really changed. A
  // refused insert thus causes no event.
  if (getString() != before) setInsertText(true);
}

void UICCTextField::deleteBackward() {
  const std::string before = getString();
  TextFieldTTF::deleteBackward();
  // Deleting in an empty field changes nothing and so raises no flag.
  if (getString() != before) setDeleteBackward(true);
}

TextField* TextField::create() {
  return autoreleasedIfInit(new TextField(), [](TextField* f) { return f->init(); });
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
  TextField* field = create();
  if (field == nullptr) return nullptr;
  field->_textFieldRenderer->setPlaceHolder(placeholder);
  field->setFontSize(fontSize);
  (void)fontName;  // every system font name is served by the one system font here
  return field;
}

bool TextField::init() {
  if (!Widget::init()) return false;
  // On by default, because a touch is what brings up the keyboard. Widget::init() has to run
  // first: it creates the renderer that onTouchBegan() uses without a check.
  setTouchEnabled(true);
  return true;
}

void TextField::setText(const std::string& text) {
  _textFieldRenderer->setString(text);
  rendererChanged();
}

const std::string& TextField::getStringValue() const { return _textFieldRenderer->getString(); }

void TextField::setPlaceHolder(const std::string& value) {
  _textFieldRenderer->setPlaceHolder(value);
  rendererChanged();
}

const std::string& TextField::getPlaceHolder() const { return _textFieldRenderer->getPlaceHolder(); }

Node* TextField::getVirtualRenderer() { return _textFieldRenderer; }

Size TextField::getVirtualRendererSize() const {
  return _textFieldRenderer != nullptr ? _textFieldRenderer->getContentSize() : Size();
}

void TextField::onEnter() {
  Widget::onEnter();
  // The flags become events only in update(), so the field must be scheduled to report anything.
  scheduleUpdate();
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
  const bool pass = Widget::onTouchBegan(touch, event);
  // Only a touch the widget accepted asks for the keyboard. The attach event does not come from
  // here but from the next update(), once the renderer has raised its flag.
  if (pass) _textFieldRenderer->attachWithIME();
  return pass;
}

void TextField::update(float) {
  if (_textFieldRenderer->getAttachWithIME()) {
    // Each flag is lowered before its handler runs, so one raised again by the handler is kept for
    // the next frame. A flag holds no count: several inserts between two updates give one event.
    _textFieldRenderer->setAttachWithIME(false);
    onAttachWithIME();
  }
  if (_textFieldRenderer->getDetachWithIME()) {
    _textFieldRenderer->setDetachWithIME(false);
    onDetachWithIME();
  }
  if (_textFieldRenderer->getInsertText()) {
    _textFieldRenderer->setInsertText(false);
    onInsertText();
    // Typing changes the label without going through setText(), so the field has to be measured
    // again here.
    rendererChanged();
  }
  if (_textFieldRenderer->getDeleteBackward()) {
    _textFieldRenderer->setDeleteBackward(false);
    onDeleteBackward();
    rendererChanged();
  }
}

void TextField::notify(EventType type) {
  if (_eventCallback) _eventCallback(this, type);
}

void TextField::rendererChanged() {
  _textFieldRendererAdaptDirty = true;
  updateSizeFromRenderer(_textFieldRenderer->getContentSize());
}

void TextField::onSizeChanged() {
  _textFieldRendererAdaptDirty = true;
  if (_textFieldRenderer == nullptr) return;
  _textFieldRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void TextField::adaptRenderers() {
  if (!_textFieldRendererAdaptDirty) return;
  _textFieldRendererAdaptDirty = false;
  // Following the renderer, it keeps its own size; otherwise it is stretched over the field.
  const Size own = _textFieldRenderer->getContentSize();
  // Content size does not include scale, so repeated passes do not add up. A label of 100 x 20 in
  // a field of 200 x 60 gets scales 2 and 3. An empty label can measure zero, and the test keeps
  // that from being a divisor.
  if (_ignoreSize || own.width <= 0 || own.height <= 0) {
    _textFieldRenderer->setScale(1.0f);
  } else {
    _textFieldRenderer->setScaleX(_size.width / own.width);
    _textFieldRenderer->setScaleY(_size.height / own.height);
  }
  _textFieldRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
  auto* field = dynamic_cast<TextField*>(model);
  if (field == nullptr) return;
  setText(field->getStringValue());
  setPlaceHolder(field->getPlaceHolder());
  setFontSize(field->_fontSize);
  // The limit and the password setting are read from the model's renderer, as the field holds no
  // copy of them.
  setMaxLengthEnabled(field->_textFieldRenderer->isMaxLengthEnabled());
  setMaxLength(field->getMaxLength());
  setPasswordEnabled(field->_textFieldRenderer->isSecureTextEntry());
}

}  // namespace ui
}  // namespace cocos2d
