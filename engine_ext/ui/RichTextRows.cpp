// Rich text rows of a fixed-size rich text: text elements broken at newlines and cut between
// UTF-8 characters where they overflow a row, and the rows stacked down from the top.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/2d/FontFreeType.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/ui/UIRichText.h"

namespace cocos2d {
namespace ui {

namespace {

const int kRowTagStride = 10;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The continuation bytes that a lead byte announces; 0 for bytes that lead nothing.
int announcedContinuations(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 1;
  if ((lead & 0xF0) == 0xE0) return 2;
  if ((lead & 0xF8) == 0xF0) return 3;
  return 0;
}

// Byte offsets where the characters of text begin. A lead byte takes the continuation bytes
// it announces as far as they are there, so a truncated sequence is one character, and a
// continuation byte that no lead claims is a character of its own: no cut splits bytes that
// belong together, and every byte lies in some character.
std::vector<size_t> characterStarts(const std::string& text) {
  std::vector<size_t> starts;
  starts.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (isContinuation(lead)) continue;
    for (int k = announcedContinuations(lead); k > 0 && i < text.size(); --k) {
      if (!isContinuation(static_cast<unsigned char>(text[i]))) break;
      ++i;
    }
  }
  return starts;
}

// Widths of a line of text and of each of its tails, as a label of that tail measures them,
// from one layout of the whole line.
class LineWidths {
 public:
  LineWidths(const FontFreeType* font, const std::string& line) { font->pens(line, &_pens, &_end); }

  // The width of the label of the bytes from offset on; offset is where a glyph begins.
  float tailWidth(size_t offset) {
    while (_next < _pens.size() && _pens[_next].offset < offset) ++_next;
    const long start = _next < _pens.size() ? _pens[_next].pen : _end;
    const long extent = _end - start;
    return float(FontFreeType::pixels(extent > 0 ? extent : 0));
  }

 private:
  std::vector<FontFreeType::GlyphPen> _pens;
  long _end = 0;
  size_t _next = 0;  // tails are asked for front to back
};

// The number of characters kept in a row that the label overflows by overstep: in single
// precision and truncated toward zero, as the engine computes it; within [0, count].
int charactersToKeep(float overstep, float width, size_t count) {
  const float keep = (1.0f - overstep / width) * float(count);
  if (!(keep > 0)) return 0;  // negative, or NaN for a zero width
  if (keep >= float(count)) return int(count);
  return int(keep);
}

}  // namespace

void RichText::addTextElementRenderer(const std::string& text, const std::string& fontName, float fontSize,
                                      const Color3B& color, uint8_t opacity) {
  const bool fontIsFile = FileUtils::getInstance()->isFileExist(fontName);
  auto makeLabel = [&](const std::string& part) -> Label* {
    Label* label = fontIsFile ? Label::createWithTTF(part, fontName, fontSize)
                              : Label::createWithSystemFont(part, fontName, fontSize);
    if (label == nullptr) return nullptr;
    label->setColor(color);
    label->setOpacity(opacity);
    return label;
  };
  const FontFreeType* font =
      fontIsFile ? Label::fontForTTF(fontName, fontSize) : Label::fontForSystemFont(fontName, fontSize);
  // A font that makes no label gives no nodes; the element is left out.
  if (font == nullptr) return;

  // Every newline starts a new row; the parts between them are placed one after the other.
  size_t lineStart = 0;
  for (bool firstLine = true;; firstLine = false) {
    const size_t newline = text.find('\n', lineStart);
    const size_t lineEnd = newline == std::string::npos ? text.size() : newline;
    if (!firstLine) addNewLine();
    const std::string line = text.substr(lineStart, lineEnd - lineStart);
    const std::vector<size_t> starts = characterStarts(line);
    LineWidths widths(font, line);

    // Each pass places the rest of the line from character `first` on: whole when it fits,
    // else the characters that the overflow leaves room for, and the others on a new row.
    size_t first = 0;
    for (;;) {
      const size_t restOffset = first < starts.size() ? starts[first] : line.size();
      const float spaceBefore = _leftSpaceWidth;
      const float width = widths.tailWidth(restOffset);
      _leftSpaceWidth -= width;
      if (_leftSpaceWidth >= 0) {
        if (Label* label = makeLabel(line.substr(restOffset))) pushToContainer(label);
        break;
      }
      const size_t count = starts.size() - first;
      int keep = charactersToKeep(-_leftSpaceWidth, width, count);
      // Rounding can make the whole rest seem to fit although it overflows: the last
      // character still goes to the next row, so that there is a character to cut at.
      if (size_t(keep) >= count && count > 1) keep = int(count) - 1;
      // Where a new row would give no more room than this one had, not even one character
      // fitting must not start rows without end: one character stays in this row.
      if (keep == 0 && !(spaceBefore < _customSize.width)) keep = 1;
      if (size_t(keep) >= count) {
        if (Label* label = makeLabel(line.substr(restOffset))) pushToContainer(label);
        break;
      }
      if (keep > 0) {
        const size_t cut = starts[first + size_t(keep)];
        if (Label* label = makeLabel(line.substr(restOffset, cut - restOffset))) pushToContainer(label);
        first += size_t(keep);
      }
      addNewLine();
    }
    if (newline == std::string::npos) break;
    lineStart = newline + 1;
  }
}

void RichText::layoutElementRenderers() {
  if (_ignoreSize) {
    float x = 0;
    float tallest = 0;
    const std::vector<Node*>& row = _elementRenders.front();
    for (size_t k = 0; k < row.size(); ++k) {
      Node* node = row[k];
      node->setAnchorPoint(Vec2::ZERO);
      node->setPosition(x, 0);
      _elementRenderersContainer->addChild(node, 1, int(k));
      x += node->getContentSize().width;
      tallest = std::max(tallest, node->getContentSize().height);
    }
    _elementRenderersContainer->setContentSize(Size(x, tallest));
  } else {
    std::vector<float> heights(_elementRenders.size(), 0.0f);
    float total = 0;
    for (size_t j = 0; j < _elementRenders.size(); ++j) {
      for (Node* node : _elementRenders[j]) heights[j] = std::max(heights[j], node->getContentSize().height);
      total += heights[j];
    }
    float y = _customSize.height;
    for (size_t j = 0; j < _elementRenders.size(); ++j) {
      y -= _verticalSpace + heights[j];
      float x = 0;
      const std::vector<Node*>& row = _elementRenders[j];
      for (size_t k = 0; k < row.size(); ++k) {
        Node* node = row[k];
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(x, y);
        _elementRenderersContainer->addChild(node, 1, int(kRowTagStride * j + k));
        x += node->getContentSize().width;
      }
    }
    _elementRenderersContainer->setContentSize(Size(_size.width, total));
  }
  clearRows();
  updateSizeFromRenderer(getVirtualRendererSize());
  const Size rendererSize = getVirtualRendererSize();
  _elementRenderersContainer->setPosition(rendererSize.width / 2, rendererSize.height / 2);
}

}  // namespace ui
}  // namespace cocos2d
