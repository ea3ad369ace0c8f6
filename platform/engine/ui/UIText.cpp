// Text: its label renderer, the widget's size following the text, and cloning.
#include "platform/engine/ui/UIText.h"

#include "platform/engine/2d/Label.h"

namespace cocos2d {
namespace ui {

namespace {
const int kLabelRendererZOrder = -1;
// Has to equal the starting value of _fontSize in the class; otherwise getFontSize() would
// disagree with the label until the first setFontSize().
const int kDefaultFontSize = 10;
}  // namespace

Text* Text::create() {
  return autoreleasedIfInit(new Text(), [](Text* t) { return t->init(); });
}

Text* Text::create(const std::string& text, const std::string& fontName, int fontSize) {
  Text* widget = create();
  if (widget == nullptr) return nullptr;
  (void)fontName;
  widget->setFontSize(fontSize);
  widget->setString(text);
  return widget;
}

// Widget::init() calls this before it first measures the widget, so the label exists by the time a
// size is asked for.
void Text::createRenderers() {
  _labelRenderer = Label::createWithSystemFont("", "", kDefaultFontSize);
  addProtectedChild(_labelRenderer, kLabelRendererZOrder, -1);
}

void Text::setString(const std::string& text) {
  if (_labelRenderer == nullptr) return;
  _labelRenderer->setString(text);
  rendererChanged();
}

const std::string& Text::getStringValue() const {
  // The result is a reference, so the fallback for a missing label must outlive the call; a local
  // string would dangle.
  static const std::string kNone;
  return _labelRenderer != nullptr ? _labelRenderer->getString() : kNone;
}

void Text::setFontSize(int size) {
  _fontSize = size;
  if (_labelRenderer == nullptr) return;
  _labelRenderer->setSystemFontSize(float(size));
  rendererChanged();
}

Node* Text::getVirtualRenderer() { return _labelRenderer; }

Size Text::getVirtualRendererSize() const {
  return _labelRenderer != nullptr ? _labelRenderer->getContentSize() : Size();
}

// The label's size becomes the widget's only while _ignoreSize is set; with a custom size the
// widget keeps that and the label is just centred again.
void Text::rendererChanged() { updateSizeFromRenderer(getVirtualRendererSize()); }

void Text::onSizeChanged() {
  if (_labelRenderer == nullptr) return;
  // The label is centred, not scaled: in a widget of 80 x 20 its middle lies at (40, 10).
  _labelRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
  _labelRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Widget* Text::createCloneInstance() { return Text::create(); }

void Text::copySpecialProperties(Widget* model) {
  auto* text = dynamic_cast<Text*>(model);
  if (text == nullptr) return;
  setFontSize(text->_fontSize);
  setString(text->getStringValue());
}

}  // namespace ui
}  // namespace cocos2d
