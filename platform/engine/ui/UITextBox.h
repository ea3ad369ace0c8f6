// The text box: a ui widget around the extension's edit box, so that a native text input can
// live in a widget tree. The whole class is the client's (engine_ext/ui/TextBox.cpp).
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

namespace extension {
class EditBox;
class Scale9Sprite;
}  // namespace extension

namespace ui {

class TextBox : public Widget {
 public:
  // A text box whose edit box is 100 x 30, or size; nullptr when the widget's init fails.
  static TextBox* create();
  static TextBox* create(const Size& size);
  ~TextBox() override;
  bool initWithSize(const Size& size);

  // Each forwards to the edit box; without one (made by new and never initialised, or its
  // edit box removed) they do nothing, and the getters give 0 and the empty string.
  void setText(const std::string& text);
  void setPlaceHolder(const std::string& text);
  void setFontName(const std::string& name);
  void setFontSize(int size);
  void setMaxLength(int length);
  int getMaxLength();
  void setInputMode(int mode);
  void setInputFlag(int flag);
  void setReturnType(int type);
  std::string getStringValue();

  // Taking the edit box away leaves a box that acts as one never initialised.
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;

  std::string getDescription() const override;
  void setAnchorPoint(const Vec2& anchorPoint) override;
  void onEnter() override;
  // The edit box's font colour only; the widget keeps its own colour.
  void setColor(const Color3B& color) override;
  // The edit box's content size only; the widget keeps its own and its custom size.
  void setSize(const Size& size) override;
  Node* getVirtualRenderer() override;
  // The edit box's input size (the size of its displayed text), a zero size without one.
  Size getVirtualRendererSize() const override;

  extension::EditBox* getEditBox() const { return _editBox; }

  // Constructs a text box that is not initialised (the scripts' new).
  TextBox();

 protected:
  void createRenderers() override;
  Widget* createCloneInstance() override;

 private:
  void forgetEditBox();

  extension::EditBox* _editBox = nullptr;               // an ordinary child while it is one
  extension::Scale9Sprite* _backgroundSprite = nullptr;  // owned by the edit box
  Size _editBoxSize{100, 30};
};

}  // namespace ui
}  // namespace cocos2d
