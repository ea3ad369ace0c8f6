// The engine's ui text field: a widget whose renderer is the editable label UICCTextField, fed
// by the input-method dispatcher. The label raises flags as the keyboard acts; the field's
// per-frame update turns them into its events, and the client's caret follows them.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/2d/TextFieldTTF.h"
#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class UICCTextField : public TextFieldTTF, public TextFieldDelegate {
 public:
  static UICCTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

  // Its own scale becomes size / 10 first, then the label takes the size; changed by the
  // client (engine_ext/ui/TextFieldCaret.cpp).
  void setSystemFontSize(float size) override;

  void setMaxLengthEnabled(bool enable) { _maxLengthEnabled = enable; }
  bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
  void setMaxLength(int length) { _maxLength = length; }
  int getMaxLength() const { return _maxLength; }

  // What the keyboard did since the text field last looked.
  bool getAttachWithIME() const { return _attachWithIME; }
  void setAttachWithIME(bool attach) { _attachWithIME = attach; }
  bool getDetachWithIME() const { return _detachWithIME; }
  void setDetachWithIME(bool detach) { _detachWithIME = detach; }
  bool getInsertText() const { return _insertText; }
  void setInsertText(bool insert) { _insertText = insert; }
  bool getDeleteBackward() const { return _deleteBackward; }
  void setDeleteBackward(bool deleteBackward) { _deleteBackward = deleteBackward; }

  bool onTextFieldAttachWithIME(TextFieldTTF* sender) override;
  bool onTextFieldDetachWithIME(TextFieldTTF* sender) override;
  bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t nLen) override;

 protected:
  UICCTextField() = default;
  void insertText(const char* text, size_t len) override;
  void deleteBackward() override;

 private:
  bool _maxLengthEnabled = false;
  int _maxLength = 0;
  bool _attachWithIME = false;
  bool _detachWithIME = false;
  bool _insertText = false;
  bool _deleteBackward = false;
};

class TextField : public Widget {
 public:
  enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
  using Callback = std::function<void(Ref*, EventType)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
  // Stops the caret's actions first, so that none outlives the field on its sprite; changed by
  // the client (engine_ext/ui/TextFieldCaret.cpp).
  ~TextField() override;

  void setText(const std::string& text);
  const std::string& getStringValue() const;
  void setPlaceHolder(const std::string& value);
  const std::string& getPlaceHolder() const;
  // The label's system font size, the renderer adapted before the next draw, the caret scaled
  // to size / 20; changed by the client (engine_ext/ui/TextFieldCaret.cpp).
  void setFontSize(int size);
  int getFontSize() const { return _fontSize; }
  void setMaxLengthEnabled(bool enable) { _textFieldRenderer->setMaxLengthEnabled(enable); }
  void setMaxLength(int length) { _textFieldRenderer->setMaxLength(length); }
  int getMaxLength() const { return _textFieldRenderer->getMaxLength(); }
  void setPasswordEnabled(bool enable) { _textFieldRenderer->setSecureTextEntry(enable); }
  bool attachWithIME() { return _textFieldRenderer->attachWithIME(); }
  bool detachWithIME() { return _textFieldRenderer->detachWithIME(); }
  void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;
  // The caret: hidden, blinking while the field has the keyboard.
  Sprite* getCursorSprite() const { return _cursorSprite; }

  void onEnter() override;
  // Turns the renderer's flags into the field's events, in the order attach, detach, insert,
  // delete.
  void update(float dt) override;
  bool onTouchBegan(Touch* touch, Event* event) override;

 protected:
  TextField() = default;
  bool init() override;
  // The text renderer, then the caret after it (engine_ext/ui/TextFieldCaret.cpp).
  void createRenderers() override;
  // The caret sprite, hidden (engine_ext/ui/TextFieldCaret.cpp).
  void createCursor();
  // The caret to the end of the entered text (engine_ext/ui/TextFieldCaret.cpp).
  void updateCursorPosition();
  // The keyboard's events, each told to the listener last (engine_ext/ui/TextFieldCaret.cpp).
  void onAttachWithIME();
  void onDetachWithIME();
  void onInsertText();
  void onDeleteBackward();
  void adaptRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void notify(EventType type);
  void rendererChanged();

  UICCTextField* _textFieldRenderer = nullptr;  // a protected child
  Sprite* _cursorSprite = nullptr;              // a protected child, after the text renderer
  int _fontSize = 20;
  bool _textFieldRendererAdaptDirty = true;
  Callback _eventCallback;
};

}  // namespace ui
}  // namespace cocos2d
