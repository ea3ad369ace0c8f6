// The edit box on iOS: a native UITextField over the GL view, shown while editing, and an
// engine label (the inactive text label) that shows the text, or dots for a password, while
// the native field is not being edited.
#pragma once

#include <string>

#include "platform/engine/extensions/EditBoxImpl.h"
#include "platform/ios/UITextField.h"

namespace cocos2d {

class Label;

namespace extension {

class EditBoxImplIOS : public EditBoxImpl, public UITextFieldDelegate {
 public:
  explicit EditBoxImplIOS(EditBox* editBox) : EditBoxImpl(editBox) {}
  ~EditBoxImplIOS() override;

  bool initWithSize(const Size& size) override;
  void setFont(const char* fontName, int fontSize) override;
  void setFontColor(const Color3B& color) override;
  void setPlaceholderFont(const char* fontName, int fontSize) override;
  void setPlaceholderFontColor(const Color3B& color) override;
  void setInputMode(EditBox::InputMode inputMode) override;
  void setInputFlag(EditBox::InputFlag inputFlag) override;
  void setMaxLength(int maxLength) override { _maxTextLength = maxLength; }
  int getMaxLength() override { return _maxTextLength; }
  void setReturnType(EditBox::KeyboardReturnType returnType) override;
  bool isEditing() override { return _systemControl != nullptr && _systemControl->isEditing(); }
  void setText(const char* text) override;
  // The native field's text without object-replacement characters (U+FFFC), which the
  // keyboard leaves for pictures and dictation. Changed by the client
  // (engine_ext/extensions/EditBoxImplIOSText.cpp).
  const char* getText() override;
  void setPlaceHolder(const char* text) override;
  void setPosition(const Vec2& pos) override;
  void setVisible(bool visible) override;
  void setContentSize(const Size& size) override;
  void setAnchorPoint(const Vec2& anchorPoint) override;
  void visit() override {}
  void onEnter() override;
  void openKeyboard() override;
  void closeKeyboard() override;
  // The content size of the inactive text label; added by the client
  // (engine_ext/extensions/EditBoxInputSize.cpp).
  const Size& getInputSize() override;

  UITextField* getSystemControl() const { return _systemControl; }
  Label* getLabel() const { return _label; }
  Label* getLabelPlaceHolder() const { return _labelPlaceHolder; }

  // The native field's delegate: the box's delegate hears of each step.
  void textFieldDidBeginEditing(UITextField* textField) override;
  void textFieldDidEndEditing(UITextField* textField) override;
  BOOL textFieldShouldChangeCharactersInRangeReplacementString(UITextField* textField, NSRange range,
                                                              const std::string& replacement) override;
  BOOL textFieldShouldReturn(UITextField* textField) override;
  void textFieldEditingChanged(UITextField* textField) override;

 private:
  // The labels show the text (or the placeholder) while the native field is not editing.
  void setInactiveText(const char* text);
  void placeInactiveLabels();
  // The native field's frame: the edit box's rectangle on the screen, in view points.
  void adjustTextFieldPosition();

  UITextField* _systemControl = nullptr;  // retained; a subview of the GL view when there is one
  Label* _label = nullptr;                // children of the edit box
  Label* _labelPlaceHolder = nullptr;
  Size _contentSize;
  Vec2 _anchorPoint{0.5f, 0.5f};
  int _maxTextLength = -1;  // negative: no limit
  std::string _text;        // what getText last read
  std::string _fontName;
  float _fontSize = 20;
};

}  // namespace extension
}  // namespace cocos2d
