// The engine's editable label: shows its placeholder while empty, takes text from the input
// method once attached to the keyboard, and asks an optional delegate before each change.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/2d/Label.h"
#include "platform/engine/base/IMEDelegate.h"

namespace cocos2d {

class TextFieldTTF;

// Each handler returns true to refuse what is about to happen.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
  virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
  virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t nLen) { return false; }
  virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* delText, size_t nLen) { return false; }
};

class TextFieldTTF : public Label, public IMEDelegate {
 public:
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);
  bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);

  TextFieldDelegate* getDelegate() const { return _delegate; }
  void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
  // UTF-8 characters of the entered text.
  int getCharCount() const { return _charCount; }

  // The entered text (without the placeholder).
  void setString(const std::string& text) override;
  const std::string& getString() const override { return _inputText; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return _placeHolder; }
  // Shows a bullet for each character instead of the text.
  void setSecureTextEntry(bool value);
  bool isSecureTextEntry() const { return _secureTextEntry; }

  bool attachWithIME() override;
  bool detachWithIME() override;

 protected:
  TextFieldTTF() = default;

  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  // Text up to a line end is appended; a line end gives the keyboard back.
  void insertText(const char* text, size_t len) override;
  // Removes the last UTF-8 character whole (a stray byte of a broken one alone).
  void deleteBackward() override;
  const std::string& getContentText() override { return _inputText; }

  TextFieldDelegate* _delegate = nullptr;
  int _charCount = 0;
  std::string _inputText;
  std::string _placeHolder;
  bool _secureTextEntry = false;

 private:
  void showText();
};

}  // namespace cocos2d
