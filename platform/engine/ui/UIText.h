// The engine's ui text: a widget that shows one line of text through a label renderer, sized
// by its text.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

class Text : public Widget {
 public:
  static Text* create();
  // Every font name is served by the one system font here.
  static Text* create(const std::string& text, const std::string& fontName, int fontSize);

  void setString(const std::string& text);
  const std::string& getStringValue() const;
  void setFontSize(int size);
  int getFontSize() const { return _fontSize; }

  std::string getDescription() const override { return "Label"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

 protected:
  Text() = default;
  void createRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void rendererChanged();

  Label* _labelRenderer = nullptr;  // a protected child
  int _fontSize = 10;
};

}  // namespace ui
}  // namespace cocos2d
