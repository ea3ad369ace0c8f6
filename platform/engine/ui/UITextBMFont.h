// The engine's ui bitmap-font text: a widget that shows text through a bitmap-font label,
// sized by the text; the text waits for a font before it shows.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class LabelBMFont;

namespace ui {

class TextBMFont : public Widget {
 public:
  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& filename);

  // A file that is not a font leaves the widget as it was.
  void setFntFile(const std::string& fileName);
  void setText(const std::string& value);
  const std::string& getStringValue() const { return _stringValue; }

  std::string getDescription() const override { return "TextBMFont"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

 protected:
  TextBMFont() = default;
  void createRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  LabelBMFont* _labelBMFontRenderer = nullptr;  // a protected child
  std::string _fntFileName;
  std::string _stringValue;
};

}  // namespace ui
}  // namespace cocos2d
