// TextBMFont: its bitmap-font label, the widget's size following the text.
#include "platform/engine/ui/UITextBMFont.h"

#include "platform/engine/2d/LabelBMFont.h"

namespace cocos2d {
namespace ui {

namespace {
const int kRendererZOrder = -1;
}

TextBMFont* TextBMFont::create() {
  return autoreleasedIfInit(new TextBMFont(), [](TextBMFont* t) { return t->init(); });
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& filename) {
  TextBMFont* widget = create();
  if (widget == nullptr) return nullptr;
  // The font goes in while _stringValue is still empty, and setText() then supplies the text. The
  // reverse order works too, since setFntFile() hands the stored text to the label.
  widget->setFntFile(filename);
  widget->setText(text);
  return widget;
}

void TextBMFont::createRenderers() {
  _labelBMFontRenderer = LabelBMFont::create();
  addProtectedChild(_labelBMFontRenderer, kRendererZOrder, -1);
}

void TextBMFont::setFntFile(const std::string& fileName) {
  // An empty name returns before the label is touched; cloning a widget that has no font yet takes
  // this path.
  if (fileName.empty() || !_labelBMFontRenderer->initWithString(_stringValue, fileName)) return;
  _fntFileName = fileName;
  updateSizeFromRenderer(getVirtualRendererSize());
}

void TextBMFont::setText(const std::string& value) {
  // Kept apart from the label, so that text set before a font is still there for setFntFile() to
  // pass on.
  _stringValue = value;
  _labelBMFontRenderer->setString(value);
  updateSizeFromRenderer(getVirtualRendererSize());
}

Node* TextBMFont::getVirtualRenderer() { return _labelBMFontRenderer; }

Size TextBMFont::getVirtualRendererSize() const { return _labelBMFontRenderer->getContentSize(); }

void TextBMFont::onSizeChanged() {
  if (_labelBMFontRenderer == nullptr) return;
  _labelBMFontRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
  _labelBMFontRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
  auto* text = dynamic_cast<TextBMFont*>(model);
  // A model of another type gives only the common properties, which copyProperties() has set by
  // now.
  if (text == nullptr) return;
  setFntFile(text->_fntFileName);
  setText(text->_stringValue);
}

}  // namespace ui
}  // namespace cocos2d
