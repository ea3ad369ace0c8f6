// TextAtlas: its character-map label, the widget's size following the text.
#include "platform/engine/ui/UITextAtlas.h"

#include "platform/engine/2d/LabelAtlas.h"

namespace cocos2d {
namespace ui {

namespace {
const int kRendererZOrder = -1;
}

TextAtlas* TextAtlas::create() {
  return autoreleasedIfInit(new TextAtlas(), [](TextAtlas* t) { return t->init(); });
}

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
  TextAtlas* atlas = create();
  if (atlas != nullptr) atlas->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
  return atlas;
}

void TextAtlas::createRenderers() {
  // The label starts without a character map; setProperty() later initialises this same object, so
  // the protected child stays in place.
  _labelAtlasRenderer = LabelAtlas::create();
  addProtectedChild(_labelAtlasRenderer, kRendererZOrder, -1);
}

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
  // The cast keeps bytes from 0x80 up positive where char is signed. "0" gives 48, and an empty
  // string gives 0.
  const int start = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
  // The fields below are stored only after the label has accepted the map, so a clone is built
  // from the last set that loaded.
  if (!_labelAtlasRenderer->initWithString(stringValue, charMapFile, itemWidth, itemHeight, start)) return;
  _charMapFile = charMapFile;
  _startCharMap = startCharMap;
  _itemWidth = itemWidth;
  _itemHeight = itemHeight;
  updateSizeFromRenderer(getVirtualRendererSize());
}

void TextAtlas::setStringValue(const std::string& value) {
  // The text is held by the label alone, and getStringValue() reads it back from there. New text
  // can change the label's size, so the widget is measured again.
  _labelAtlasRenderer->setString(value);
  updateSizeFromRenderer(getVirtualRendererSize());
}

const std::string& TextAtlas::getStringValue() const { return _labelAtlasRenderer->getString(); }

Node* TextAtlas::getVirtualRenderer() { return _labelAtlasRenderer; }

Size TextAtlas::getVirtualRendererSize() const { return _labelAtlasRenderer->getContentSize(); }

void TextAtlas::onSizeChanged() {
  if (_labelAtlasRenderer == nullptr) return;
  _labelAtlasRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
  _labelAtlasRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Widget* TextAtlas::createCloneInstance() { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(Widget* model) {
  auto* atlas = dynamic_cast<TextAtlas*>(model);
  if (atlas == nullptr) return;
  // All values go over in one call, because the label takes its text and its map together.
  setProperty(atlas->getStringValue(), atlas->_charMapFile, atlas->_itemWidth, atlas->_itemHeight,
              atlas->_startCharMap);
}

}  // namespace ui
}  // namespace cocos2d
