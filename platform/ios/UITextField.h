// The OS's native text field as the engine's edit box uses it: text edited while it is the first
// responder, a delegate asked before each change. Nothing of it is drawn here (the device draws
// it over the GL view); its text, placeholder and keyboard settings are kept for those who look.
#pragma once

#include <string>

#include "platform/ios/NSString.h"
#include "platform/ios/UIView.h"

class UITextField;

// The field's delegate; every method is optional, as in the protocol.
class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual BOOL textFieldShouldBeginEditing(UITextField* textField) { return YES; }
  virtual void textFieldDidBeginEditing(UITextField* textField) {}
  virtual BOOL textFieldShouldEndEditing(UITextField* textField) { return YES; }
  virtual void textFieldDidEndEditing(UITextField* textField) {}
  // range in UTF-16 units of the current text; replacement in UTF-8 (empty for a delete).
  virtual BOOL textFieldShouldChangeCharactersInRangeReplacementString(UITextField* textField, NSRange range,
                                                                      const std::string& replacement) {
    return YES;
  }
  virtual BOOL textFieldShouldReturn(UITextField* textField) { return YES; }
  // The target of the field's UIControlEventEditingChanged: the text changed by typing.
  virtual void textFieldEditingChanged(UITextField* textField) {}
};

enum UIKeyboardType { UIKeyboardTypeDefault = 0, UIKeyboardTypeEmailAddress = 7, UIKeyboardTypeURL = 3,
                      UIKeyboardTypeNumberPad = 4, UIKeyboardTypePhonePad = 5, UIKeyboardTypeDecimalPad = 8 };
enum UIReturnKeyType { UIReturnKeyDefault = 0, UIReturnKeyGo = 1, UIReturnKeySearch = 6, UIReturnKeySend = 7,
                       UIReturnKeyDone = 9 };
enum UITextAutocapitalizationType { UITextAutocapitalizationTypeNone = 0, UITextAutocapitalizationTypeWords = 1,
                                    UITextAutocapitalizationTypeSentences = 2,
                                    UITextAutocapitalizationTypeAllCharacters = 3 };

class UITextField : public UIView {
 public:
  UITextField* initWithFrame(const CGRect& frame);

  // UTF-8. Setting it from code asks no delegate and sends no editing-changed.
  const std::string& text() const { return _text; }
  void setText(const std::string& text) { _text = text; }
  const std::string& placeholder() const { return _placeholder; }
  void setPlaceholder(const std::string& text) { _placeholder = text; }
  BOOL isSecureTextEntry() const { return _secureTextEntry; }
  void setSecureTextEntry(BOOL secure) { _secureTextEntry = secure; }
  UIKeyboardType keyboardType() const { return _keyboardType; }
  void setKeyboardType(UIKeyboardType type) { _keyboardType = type; }
  UIReturnKeyType returnKeyType() const { return _returnKeyType; }
  void setReturnKeyType(UIReturnKeyType type) { _returnKeyType = type; }
  UITextAutocapitalizationType autocapitalizationType() const { return _autocapitalization; }
  void setAutocapitalizationType(UITextAutocapitalizationType type) { _autocapitalization = type; }
  // Not retained, as on the device.
  void setDelegate(UITextFieldDelegate* delegate) { _delegate = delegate; }
  UITextFieldDelegate* delegate() const { return _delegate; }
  BOOL isEditing() const { return _editing; }

  BOOL canBecomeFirstResponder() const override { return YES; }
  // Begins editing when the delegate lets it; ends it when it lets it.
  BOOL becomeFirstResponder() override;
  BOOL resignFirstResponder() override;
  // Typed text goes at the end, a line end asks textFieldShouldReturn instead; each change is
  // asked of the delegate first and told as editing-changed after.
  void insertText(const std::string& text) override;
  // Removes the last character (a whole UTF-8 sequence).
  void deleteBackward() override;

 protected:
  ~UITextField() override = default;

 private:
  void replaceEnd(NSRange range, size_t bytesRemoved, const std::string& replacement);

  std::string _text;
  std::string _placeholder;
  BOOL _secureTextEntry = NO;
  UIKeyboardType _keyboardType = UIKeyboardTypeDefault;
  UIReturnKeyType _returnKeyType = UIReturnKeyDefault;
  UITextAutocapitalizationType _autocapitalization = UITextAutocapitalizationTypeSentences;
  UITextFieldDelegate* _delegate = nullptr;
  BOOL _editing = NO;
};
