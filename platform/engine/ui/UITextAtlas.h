// The engine's ui text atlas: a widget that shows text through a character-map label, sized
// by the text.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class LabelAtlas;

namespace ui {

class TextAtlas : public Widget {
 public:
  static TextAtlas* create();
  // startCharMap: its first byte is the map's first character.
  static TextAtlas* create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                           int itemHeight, const std::string& startCharMap);

  // A map that will not load leaves the text atlas as it was.
  void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startCharMap);
  void setStringValue(const std::string& value);
  const std::string& getStringValue() const;

  std::string getDescription() const override { return "LabelAtlas"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

 protected:
  TextAtlas() = default;
  void createRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  LabelAtlas* _labelAtlasRenderer = nullptr;  // a protected child
  std::string _charMapFile, _startCharMap;
  int _itemWidth = 0, _itemHeight = 0;
};

}  // namespace ui
}  // namespace cocos2d
