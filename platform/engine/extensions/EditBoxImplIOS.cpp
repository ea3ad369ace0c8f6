// EditBoxImplIOS: the native field over the GL view and its delegate, the inactive text label
// and placeholder, and the keyboard settings of the edit box turned into the field's.
#include "platform/engine/extensions/EditBoxImplIOS.h"

#include "platform/engine/2d/Label.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/engine/platform/GLView.h"

namespace cocos2d {
namespace extension {

namespace {
// Shows an edit box's text in two engine labels while idle and in a native UITextField laid over
// the GL view while editing. The field holds the text; the labels are refreshed from it by
// setInactiveText whenever the text or the secure flag is set and when editing ends. openKeyboard
// hides the labels, aligns the field with the box and makes it first responder; the field's
// delegate callbacks then bring the labels back and inform the edit box's delegate. initWithSize
// must run before the setters, which use the field and labels without checking for them.
const float kEditBoxPadding = 5;
const char kSecureDot[] = "\u25CF";

int utf8Characters(const std::string& text) {
  int count = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one for each code point:
  // "é" is two bytes, of which only the first counts.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}
}  // namespace

EditBoxImpl* __createSystemEditBox(EditBox* editBox) { return new EditBoxImplIOS(editBox); }

EditBoxImplIOS::~EditBoxImplIOS() {
  // Null when initWithSize was not run, which leaves nothing to take down.
  if (_systemControl == nullptr) return;
  // The field outlives nothing of ours: no word of its end may reach a freed box.
  _systemControl->setDelegate(nullptr);
  _systemControl->removeFromSuperview();
  // Gives up the reference held since the field was created; the superview's own went with
  // removeFromSuperview.
  _systemControl->release();
}

bool EditBoxImplIOS::initWithSize(const Size& size) {
  _contentSize = size;
  _systemControl = new UITextField();
  _systemControl->initWithFrame(CGRectMake(0, 0, size.width, size.height));
  _systemControl->setDelegate(this);
  // Stays hidden until openKeyboard, as the labels stand in for it while idle.
  _systemControl->setHidden(YES);
  GLView* glview = Director::getInstance()->getOpenGLView();
  if (glview != nullptr && glview->getEAGLView() != nullptr) glview->getEAGLView()->addSubview(_systemControl);

  _label = Label::createWithSystemFont("", "", _fontSize);
  _labelPlaceHolder = Label::createWithSystemFont("", "", _fontSize);
  if (_label == nullptr || _labelPlaceHolder == nullptr) return false;
  _labelPlaceHolder->setColor(Color3B(166, 166, 166));
  // As children of the edit box the labels are kept alive by it; the pointers here hold no
  // reference of their own.
  _editBox->addChild(_label);
  _editBox->addChild(_labelPlaceHolder);
  placeInactiveLabels();
  setInactiveText("");
  return true;
}

void EditBoxImplIOS::placeInactiveLabels() {
  for (Label* label : {_label, _labelPlaceHolder}) {
    if (label == nullptr) continue;
    // Anchored at the middle of the left edge, so text starts at the padding and is centred
    // vertically: in a box 40 high the labels sit at (5, 20).
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(kEditBoxPadding, _contentSize.height / 2);
  }
}

// Chooses which label shows: the text label if there is text, the placeholder if there is none,
// neither during editing, when the native field draws both. Secure text becomes one dot per code
// point, so "abc" shows three dots and the real characters never reach the label.
void EditBoxImplIOS::setInactiveText(const char* text) {
  const std::string shown = text != nullptr ? text : "";
  if (_systemControl->isSecureTextEntry()) {
    std::string dots;
    for (int i = utf8Characters(shown); i > 0; --i) dots += kSecureDot;
    _label->setString(dots);
  } else {
    _label->setString(shown);
  }
  const bool editing = isEditing();
  _label->setVisible(!editing && !shown.empty());
  _labelPlaceHolder->setVisible(!editing && shown.empty());
}

void EditBoxImplIOS::setFont(const char* fontName, int fontSize) {
  if (fontName != nullptr) _fontName = fontName;
  // A size of zero or less keeps the current one, so the edit box's initial -1 changes nothing.
  if (fontSize > 0) {
    _fontSize = float(fontSize);
    _label->setSystemFontSize(_fontSize);
    _labelPlaceHolder->setSystemFontSize(_fontSize);
  }
}

void EditBoxImplIOS::setFontColor(const Color3B& color) { _label->setColor(color); }

void EditBoxImplIOS::setPlaceholderFont(const char* fontName, int fontSize) {
  if (fontSize > 0) _labelPlaceHolder->setSystemFontSize(float(fontSize));
  (void)fontName;  // the one system font serves every name here
}

void EditBoxImplIOS::setPlaceholderFontColor(const Color3B& color) { _labelPlaceHolder->setColor(color); }

void EditBoxImplIOS::setInputMode(EditBox::InputMode inputMode) {
  // NUMERIC and DECIMAL share the decimal pad; ANY and SINGLE_LINE fall to the default keyboard.
  switch (inputMode) {
    case EditBox::InputMode::EMAIL_ADDRESS: _systemControl->setKeyboardType(UIKeyboardTypeEmailAddress); break;
    case EditBox::InputMode::NUMERIC: _systemControl->setKeyboardType(UIKeyboardTypeDecimalPad); break;
    case EditBox::InputMode::PHONE_NUMBER: _systemControl->setKeyboardType(UIKeyboardTypePhonePad); break;
    case EditBox::InputMode::URL: _systemControl->setKeyboardType(UIKeyboardTypeURL); break;
    case EditBox::InputMode::DECIMAL: _systemControl->setKeyboardType(UIKeyboardTypeDecimalPad); break;
    default: _systemControl->setKeyboardType(UIKeyboardTypeDefault); break;
  }
}

void EditBoxImplIOS::setInputFlag(EditBox::InputFlag inputFlag) {
  // Flags add up over calls: PASSWORD touches only secure entry and the others only
  // capitalization, so each leaves the other setting as it was.
  switch (inputFlag) {
    case EditBox::InputFlag::PASSWORD: _systemControl->setSecureTextEntry(YES); break;
    case EditBox::InputFlag::INITIAL_CAPS_WORD:
      _systemControl->setAutocapitalizationType(UITextAutocapitalizationTypeWords);
      break;
    case EditBox::InputFlag::INITIAL_CAPS_SENTENCE:
      _systemControl->setAutocapitalizationType(UITextAutocapitalizationTypeSentences);
      break;
    case EditBox::InputFlag::INTIAL_CAPS_ALL_CHARACTERS:
      _systemControl->setAutocapitalizationType(UITextAutocapitalizationTypeAllCharacters);
      break;
    case EditBox::InputFlag::SENSITIVE:
      _systemControl->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
      break;
  }
  // Secure entry may just have been turned on, so the label must change from plain text to dots.
  setInactiveText(getText());
}

void EditBoxImplIOS::setReturnType(EditBox::KeyboardReturnType returnType) {
  switch (returnType) {
    case EditBox::KeyboardReturnType::DONE: _systemControl->setReturnKeyType(UIReturnKeyDone); break;
    case EditBox::KeyboardReturnType::SEND: _systemControl->setReturnKeyType(UIReturnKeySend); break;
    case EditBox::KeyboardReturnType::SEARCH: _systemControl->setReturnKeyType(UIReturnKeySearch); break;
    case EditBox::KeyboardReturnType::GO: _systemControl->setReturnKeyType(UIReturnKeyGo); break;
    default: _systemControl->setReturnKeyType(UIReturnKeyDefault); break;
  }
}

void EditBoxImplIOS::setText(const char* text) {
  _systemControl->setText(text != nullptr ? text : "");
  setInactiveText(getText());
}

void EditBoxImplIOS::setPlaceHolder(const char* text) {
  _systemControl->setPlaceholder(text != nullptr ? text : "");
  // Set in both places: the field shows its placeholder while editing, the label while idle.
  _labelPlaceHolder->setString(text != nullptr ? text : "");
}

// The argument is not needed, since the frame comes from the edit box's world transform; the node
// must therefore have moved already.
void EditBoxImplIOS::setPosition(const Vec2&) { adjustTextFieldPosition(); }

void EditBoxImplIOS::setVisible(bool visible) {
  // Only hides. Making the box visible must not reveal the native field, which openKeyboard alone
  // shows.
  if (!visible) _systemControl->setHidden(YES);
}

void EditBoxImplIOS::setContentSize(const Size& size) {
  _contentSize = size;
  placeInactiveLabels();
  adjustTextFieldPosition();
}

void EditBoxImplIOS::setAnchorPoint(const Vec2& anchorPoint) {
  _anchorPoint = anchorPoint;
  adjustTextFieldPosition();
}

void EditBoxImplIOS::onEnter() { adjustTextFieldPosition(); }

void EditBoxImplIOS::adjustTextFieldPosition() {
  if (_systemControl == nullptr) return;
  GLView* glview = Director::getInstance()->getOpenGLView();
  CCEAGLView* view = glview != nullptr ? glview->getEAGLView() : nullptr;
  if (view == nullptr) return;
  // The box's world rectangle in design points, then the frame's pixels, then view points
  // (origin top left).
  const Vec2 bottomLeft = _editBox->convertToWorldSpace(Vec2(0, 0));
  const Vec2 topRight = _editBox->convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height));
  const Rect& port = glview->getViewPortRect();
  const float scale = float(view->contentScaleFactor());
  // Design units times the view scale plus the viewport origin give pixels; dividing by the
  // content scale factor gives UIKit points.
  const float left = (bottomLeft.x * glview->getScaleX() + port.origin.x) / scale;
  const float right = (topRight.x * glview->getScaleX() + port.origin.x) / scale;
  const float bottom = (bottomLeft.y * glview->getScaleY() + port.origin.y) / scale;
  const float top = (topRight.y * glview->getScaleY() + port.origin.y) / scale;
  const float viewHeight = float(view->frame().size.height);
  // UIKit measures y downwards, so the origin is the view height less the top edge. With view
  // scale 2, content scale 2, no viewport offset and a view 320 high, a box from (100, 50) to
  // (300, 90) gets the frame (100, 230, 200, 40).
  _systemControl->setFrame(CGRectMake(left, viewHeight - top, right - left, top - bottom));
}

void EditBoxImplIOS::openKeyboard() {
  // Hidden first so the text is not drawn twice, once by the label and once by the field above it.
  _label->setVisible(false);
  _labelPlaceHolder->setVisible(false);
  // Worked out afresh because an ancestor may have moved or scaled since, which calls none of this
  // box's setters.
  adjustTextFieldPosition();
  _systemControl->setHidden(NO);
  // If the field is refused the keyboard no editing begins and no end callback follows, so the
  // idle look is restored here.
  if (!_systemControl->becomeFirstResponder()) {
    _systemControl->setHidden(YES);
    setInactiveText(getText());
  }
}

// Resigning makes UIKit call textFieldDidEndEditing, which hides the field and brings the labels
// back.
void EditBoxImplIOS::closeKeyboard() { _systemControl->resignFirstResponder(); }

void EditBoxImplIOS::textFieldDidBeginEditing(UITextField*) {
  if (_delegate != nullptr) _delegate->editBoxEditingDidBegin(_editBox);
}

void EditBoxImplIOS::textFieldDidEndEditing(UITextField*) {
  _systemControl->setHidden(YES);
  setInactiveText(getText());
  // Told last, so the delegate finds the box already back in its idle state.
  if (_delegate != nullptr) _delegate->editBoxEditingDidEnd(_editBox);
}

BOOL EditBoxImplIOS::textFieldShouldChangeCharactersInRangeReplacementString(UITextField* textField, NSRange range,
                                                                            const std::string& replacement) {
  // A negative maximum means no limit.
  if (_maxTextLength < 0) return YES;
  // Counted on the native text as it stands, object-replacement characters and all.
  NSUInteger replacementLength = 0;
  // NSRange counts UTF-16 units, so the lengths must too: each code point counts one, and a
  // four-byte one (lead byte 0xF0 or above) counts two, for its surrogate pair.
  for (unsigned char c : replacement) replacementLength += ((c & 0xC0) != 0x80) + (c >= 0xF0);
  NSUInteger oldLength = 0;
  for (unsigned char c : textField->text()) oldLength += ((c & 0xC0) != 0x80) + (c >= 0xF0);
  // The replaced range is taken off before the new text is added. With a maximum of 5 and 5 units
  // present, pasting 3 over a selection of 2 gives 6 and is refused; pasting 2 gives 5 and is
  // accepted.
  return oldLength - range.length + replacementLength <= NSUInteger(_maxTextLength);
}

BOOL EditBoxImplIOS::textFieldShouldReturn(UITextField*) {
  // Closing first means the end of editing is reported before editBoxReturn.
  closeKeyboard();
  if (_delegate != nullptr) _delegate->editBoxReturn(_editBox);
  return NO;
}

void EditBoxImplIOS::textFieldEditingChanged(UITextField*) {
  if (_delegate != nullptr) _delegate->editBoxTextChanged(_editBox, getText());
}

}  // namespace extension
}  // namespace cocos2d
