// The engine extension's edit box: a node with a scale-9 background that a touch opens for
// editing in the platform's native text field (EditBoxImpl), telling a delegate as it goes.
#pragma once

#include <string>

#include "platform/engine/2d/Node.h"

namespace cocos2d {

class EventListenerTouchOneByOne;

namespace extension {

class EditBox;
class EditBoxImpl;
class Scale9Sprite;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* editBox) {}
  virtual void editBoxEditingDidEnd(EditBox* editBox) {}
  virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Node {
 public:
  enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };
  enum class InputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5,
                         SINGLE_LINE = 6 };
  enum class InputFlag { PASSWORD = 0, SENSITIVE = 1, INITIAL_CAPS_WORD = 2, INITIAL_CAPS_SENTENCE = 3,
                         INTIAL_CAPS_ALL_CHARACTERS = 4 };

  // normalSprite is the background, stretched over size; the pressed and disabled ones are
  // kept for their looks, which are not switched here.
  static EditBox* create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite = nullptr,
                         Scale9Sprite* disabledSprite = nullptr);
  ~EditBox() override;
  bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalSprite);

  // Not retained.
  void setDelegate(EditBoxDelegate* delegate);
  EditBoxDelegate* getDelegate() const { return _delegate; }

  void setText(const char* text);
  // The platform's text; never null (empty without a platform implementation).
  const char* getText();
  void setFont(const char* fontName, int fontSize);
  void setFontName(const char* fontName);
  void setFontSize(int fontSize);
  void setFontColor(const Color3B& color);
  const Color3B& getFontColor() const { return _colText; }
  void setPlaceHolder(const char* text);
  const char* getPlaceHolder() const { return _placeHolder.c_str(); }
  void setPlaceholderFontColor(const Color3B& color);
  void setInputMode(InputMode inputMode);
  void setInputFlag(InputFlag inputFlag);
  void setReturnType(KeyboardReturnType returnType);
  void setMaxLength(int maxLength);
  int getMaxLength() const { return _maxLength; }
  const std::string& getFontName() const { return _fontName; }
  int getFontSize() const { return _fontSize; }

  // The size of what the edit box shows of its text: its platform implementation's input size,
  // or its own content size without one. Added by the client
  // (engine_ext/extensions/EditBoxInputSize.cpp).
  const Size& getInputSize();

  void setPosition(const Vec2& pos) override;
  void setVisible(bool visible) override;
  void setContentSize(const Size& size) override;
  void setAnchorPoint(const Vec2& anchorPoint) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) override;
  void onEnter() override;

  // Opens the native text field for editing, as a touch released on the box does.
  void touchDownAction();
  EditBoxImpl* getImpl() const { return _editBoxImpl; }
  Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }

 protected:
  EditBox() = default;

 private:
  EditBoxImpl* _editBoxImpl = nullptr;
  EditBoxDelegate* _delegate = nullptr;
  Scale9Sprite* _backgroundSprite = nullptr;  // a child
  EventListenerTouchOneByOne* _touchListener = nullptr;
  std::string _placeHolder;
  std::string _fontName;
  int _fontSize = -1;
  Color3B _colText = Color3B::WHITE;
  Color3B _colPlaceHolder{166, 166, 166};  // the engine's grey
  int _maxLength = 0;
};

}  // namespace extension
}  // namespace cocos2d
