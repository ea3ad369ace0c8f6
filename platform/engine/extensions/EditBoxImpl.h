// What an edit box needs of its platform: the native text field behind it, made for it by
// __createSystemEditBox (the iOS one here, EditBoxImplIOS).
#pragma once

#include "platform/engine/extensions/EditBox.h"

namespace cocos2d {
namespace extension {

class EditBoxImpl {
 public:
  explicit EditBoxImpl(EditBox* editBox) : _editBox(editBox) {}
  virtual ~EditBoxImpl() = default;

  virtual bool initWithSize(const Size& size) = 0;
  virtual void setFont(const char* fontName, int fontSize) = 0;
  virtual void setFontColor(const Color3B& color) = 0;
  virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
  virtual void setPlaceholderFontColor(const Color3B& color) = 0;
  virtual void setInputMode(EditBox::InputMode inputMode) = 0;
  virtual void setInputFlag(EditBox::InputFlag inputFlag) = 0;
  virtual void setMaxLength(int maxLength) = 0;
  virtual int getMaxLength() = 0;
  virtual void setReturnType(EditBox::KeyboardReturnType returnType) = 0;
  virtual bool isEditing() = 0;
  virtual void setText(const char* text) = 0;
  virtual const char* getText() = 0;
  virtual void setPlaceHolder(const char* text) = 0;
  virtual void setPosition(const Vec2& pos) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setContentSize(const Size& size) = 0;
  virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
  virtual void visit() = 0;
  virtual void onEnter() = 0;
  virtual void openKeyboard() = 0;
  virtual void closeKeyboard() = 0;
  // The size of what the box shows of its text (added by the client, with the edit box's
  // getInputSize).
  virtual const Size& getInputSize() = 0;

  void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return _delegate; }
  EditBox* getEditBox() const { return _editBox; }

 protected:
  EditBoxDelegate* _delegate = nullptr;
  EditBox* _editBox;
};

// The platform's implementation for editBox; owned by the edit box.
EditBoxImpl* __createSystemEditBox(EditBox* editBox);

}  // namespace extension
}  // namespace cocos2d
