// The native text field: editing as first responder, the delegate's questions in the device's
// order, and ranges counted in UTF-16 units as the device's strings count them.
#include "platform/ios/UITextField.h"

namespace {

// UTF-16 units of UTF-8 text: one a character, two for those beyond the basic plane.
NSUInteger utf16Length(const std::string& text) {
  NSUInteger units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;
    if (c >= 0xF0) ++units;
  }
  return units;
}

// Bytes of the text's last UTF-8 character (one for a stray byte).
size_t lastCharacterBytes(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && n < 4 && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80) ++n;
  return (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0xC0 ? n : 1;
}

}  // namespace

UITextField* UITextField::initWithFrame(const CGRect& frame) {
  UIView::initWithFrame(frame);
  return this;
}

BOOL UITextField::becomeFirstResponder() {
  if (_editing) return YES;
  if (window() == nullptr) return NO;
  if (_delegate != nullptr && !_delegate->textFieldShouldBeginEditing(this)) return NO;
  if (!UIView::becomeFirstResponder()) return NO;
  _editing = YES;
  if (_delegate != nullptr) _delegate->textFieldDidBeginEditing(this);
  return YES;
}

BOOL UITextField::resignFirstResponder() {
  if (!_editing) return UIView::resignFirstResponder();
  if (_delegate != nullptr && !_delegate->textFieldShouldEndEditing(this)) return NO;
  _editing = NO;
  UIView::resignFirstResponder();
  if (_delegate != nullptr) _delegate->textFieldDidEndEditing(this);
  return YES;
}

void UITextField::insertText(const std::string& text) {
  if (!_editing || text.empty()) return;
  if (text == "\n") {
    if (_delegate != nullptr) _delegate->textFieldShouldReturn(this);
    return;
  }
  replaceEnd(NSMakeRange(utf16Length(_text), 0), 0, text);
}

void UITextField::deleteBackward() {
  if (!_editing || _text.empty()) return;
  const size_t bytes = lastCharacterBytes(_text);
  const NSUInteger units = utf16Length(_text.substr(_text.size() - bytes));
  replaceEnd(NSMakeRange(utf16Length(_text) - units, units), bytes, "");
}

void UITextField::replaceEnd(NSRange range, size_t bytesRemoved, const std::string& replacement) {
  if (_delegate != nullptr && !_delegate->textFieldShouldChangeCharactersInRangeReplacementString(this, range, replacement)) {
    return;
  }
  _text.erase(_text.size() - bytesRemoved);
  _text += replacement;
  if (_delegate != nullptr) _delegate->textFieldEditingChanged(this);
}
