// RichText: its elements, the widget's size, and formatText, which turns the elements into
// nodes (one row while adapting to the content, rows of the custom width otherwise).
#include "platform/engine/ui/UIRichText.h"

#include <algorithm>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/platform/FileUtils.h"

namespace cocos2d {
namespace ui {

// Keeps a list of elements and turns them into nodes when the text is next visited. Changes to the
// list or to the adapting mode set _formatTextDirty; visit then calls formatText, which empties
// the container, builds rows in _elementRenders and has layoutElementRenderers place them. While
// _ignoreSize is set, the nodes go into one row; otherwise _leftSpaceWidth tracks the room left in
// a row of _customSize.width. Elements and row nodes are retained by hand, so each retain needs
// its matching release.
void RichElement::init(int tag, const Color3B& color, uint8_t opacity) {
  _tag = tag;
  _color = color;
  _opacity = opacity;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
  auto* element = new RichElementText();
  element->init(tag, color, opacity);
  element->_text = text;
  element->_fontName = fontName;
  element->_fontSize = fontSize;
  // From here the autorelease pool holds the element; whoever keeps it must retain it, as
  // insertElement does.
  element->autorelease();
  return element;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath) {
  auto* element = new RichElementImage();
  element->init(tag, color, opacity);
  element->_filePath = filePath;
  element->autorelease();
  return element;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity,
                                                     Node* customNode) {
  auto* element = new RichElementCustomNode();
  element->init(tag, color, opacity);
  // The element's own hold lets the node survive being taken out of the container in formatText. A
  // null node is accepted here and left out when formatting.
  CC_SAFE_RETAIN(customNode);
  element->_customNode = customNode;
  element->autorelease();
  return element;
}

RichElementCustomNode::~RichElementCustomNode() { CC_SAFE_RELEASE(_customNode); }

RichText* RichText::create() {
  return autoreleasedIfInit(new RichText(), [](RichText* r) { return r->init(); });
}

RichText::~RichText() {
  clearRows();
  for (RichElement* element : _richElements) element->release();
}

void RichText::createRenderers() {
  _elementRenderersContainer = Node::create();
  _elementRenderersContainer->setAnchorPoint(Vec2(0.5f, 0.5f));
  addProtectedChild(_elementRenderersContainer, 0, -1);
}

void RichText::insertElement(RichElement* element, int index) {
  if (element == nullptr) return;
  const int count = int(_richElements.size());
  // An index out of range is brought to the nearer end: with 4 elements, -3 inserts at the front
  // and 9 appends.
  index = std::max(0, std::min(index, count));
  element->retain();
  _richElements.insert(_richElements.begin() + index, element);
  _formatTextDirty = true;
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, int(_richElements.size())); }

void RichText::removeElement(int index) {
  if (index < 0 || index >= int(_richElements.size())) return;
  _richElements[size_t(index)]->release();
  _richElements.erase(_richElements.begin() + index);
  _formatTextDirty = true;
}

void RichText::removeElement(RichElement* element) {
  // Finds the first match, so an element inserted twice stays in the list once, with the retain of
  // that insertion.
  auto found = std::find(_richElements.begin(), _richElements.end(), element);
  if (found != _richElements.end()) removeElement(int(found - _richElements.begin()));
}

void RichText::setVerticalSpace(float space) { _verticalSpace = space; }

void RichText::ignoreContentAdaptWithSize(bool ignore) {
  // An unchanged mode returns before the text is marked, so repeating a call causes no new layout.
  if (_ignoreSize == ignore) return;
  _formatTextDirty = true;
  Widget::ignoreContentAdaptWithSize(ignore);
}

Size RichText::getVirtualRendererSize() const {
  return _elementRenderersContainer != nullptr ? _elementRenderersContainer->getContentSize() : Size::ZERO;
}

void RichText::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  // A disabled text returns before formatting, so pending changes stay marked until a visit while
  // it is enabled.
  if (!_enabled) return;
  formatText();
  Widget::visit(renderer, parentTransform, parentTransformUpdated);
}

void RichText::formatText() {
  if (!_formatTextDirty) return;
  // The container lets go of the old nodes first. Custom nodes are used again in the new rows, so
  // they must have left their old parent by then.
  _elementRenderersContainer->removeAllChildren();
  clearRows();
  addNewLine();
  for (RichElement* element : _richElements) {
    if (_ignoreSize) {
      Node* renderer = nullptr;
      switch (element->getType()) {
        case RichElement::Type::TEXT: {
          auto* text = static_cast<RichElementText*>(element);
          // A font name that is an existing file gives a TTF label; otherwise it is taken as the
          // name of a system font.
          if (FileUtils::getInstance()->isFileExist(text->getFontName())) {
            renderer = Label::createWithTTF(text->getText(), text->getFontName(), text->getFontSize());
          } else {
            renderer = Label::createWithSystemFont(text->getText(), text->getFontName(), text->getFontSize());
          }
          break;
        }
        case RichElement::Type::IMAGE:
          renderer = Sprite::create(static_cast<RichElementImage*>(element)->getFilePath());
          break;
        case RichElement::Type::CUSTOM:
          renderer = static_cast<RichElementCustomNode*>(element)->getCustomNode();
          break;
      }
      // An image that could not be loaded, or a null custom node, is left out of the row.
      if (renderer == nullptr) continue;
      renderer->setColor(element->getColor());
      renderer->setOpacity(element->getOpacity());
      pushToContainer(renderer);
      continue;
    }
    switch (element->getType()) {
      case RichElement::Type::TEXT: {
        auto* text = static_cast<RichElementText*>(element);
        addTextElementRenderer(text->getText(), text->getFontName(), text->getFontSize(), text->getColor(),
                               text->getOpacity());
        break;
      }
      case RichElement::Type::IMAGE:
        handleImageRenderer(static_cast<RichElementImage*>(element)->getFilePath(), element->getColor(),
                            element->getOpacity());
        break;
      case RichElement::Type::CUSTOM:
        // The custom node keeps its own colour and opacity here, whereas the one-row branch above
        // gives it the element's.
        handleCustomRenderer(static_cast<RichElementCustomNode*>(element)->getCustomNode());
        break;
    }
  }
  layoutElementRenderers();
  _formatTextDirty = false;
}

void RichText::handleImageRenderer(const std::string& filePath, const Color3B& color, uint8_t opacity) {
  Sprite* image = Sprite::create(filePath);
  if (image == nullptr) return;
  image->setColor(color);
  image->setOpacity(opacity);
  handleCustomRenderer(image);
}

void RichText::handleCustomRenderer(Node* renderer) {
  if (renderer == nullptr) return;
  const float width = renderer->getContentSize().width;
  _leftSpaceWidth -= width;
  // A node that exactly fills the row stays in it. With a width of 200, a node of 120 leaves 80;
  // one of 100 then gives -20, so it opens a new row and leaves 100 there. A node wider than a
  // whole row is still placed and leaves a negative rest, so the next node opens another row.
  if (_leftSpaceWidth < 0) {
    addNewLine();
    pushToContainer(renderer);
    _leftSpaceWidth -= width;
    return;
  }
  pushToContainer(renderer);
}

void RichText::addNewLine() {
  _leftSpaceWidth = _customSize.width;
  _elementRenders.emplace_back();
}

void RichText::pushToContainer(Node* renderer) {
  if (_elementRenders.empty()) addNewLine();
  // Labels and sprites made while formatting are autoreleased; this retain keeps them alive until
  // clearRows.
  renderer->retain();
  _elementRenders.back().push_back(renderer);
}

void RichText::clearRows() {
  for (auto& row : _elementRenders) {
    for (Node* node : row) node->release();
  }
  _elementRenders.clear();
}

}  // namespace ui
}  // namespace cocos2d
