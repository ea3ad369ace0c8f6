// The engine's ui rich text: a list of elements (texts, images, custom nodes) laid out in
// rows of labels, sprites and nodes inside a container node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class RichElement : public Ref {
 public:
  enum class Type { TEXT, IMAGE, CUSTOM };
  ~RichElement() override = default;
  Type getType() const { return _type; }
  int getTag() const { return _tag; }
  const Color3B& getColor() const { return _color; }
  uint8_t getOpacity() const { return _opacity; }

 protected:
  explicit RichElement(Type type) : _type(type) {}
  void init(int tag, const Color3B& color, uint8_t opacity);

 private:
  Type _type;
  int _tag = 0;
  Color3B _color;
  uint8_t _opacity = 255;
};

class RichElementText : public RichElement {
 public:
  static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize);
  const std::string& getText() const { return _text; }
  const std::string& getFontName() const { return _fontName; }
  float getFontSize() const { return _fontSize; }

 private:
  RichElementText() : RichElement(Type::TEXT) {}
  std::string _text;
  std::string _fontName;
  float _fontSize = 0;
};

class RichElementImage : public RichElement {
 public:
  static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
  const std::string& getFilePath() const { return _filePath; }

 private:
  RichElementImage() : RichElement(Type::IMAGE) {}
  std::string _filePath;
};

class RichElementCustomNode : public RichElement {
 public:
  // The node is retained.
  static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* customNode);
  ~RichElementCustomNode() override;
  Node* getCustomNode() const { return _customNode; }

 private:
  RichElementCustomNode() : RichElement(Type::CUSTOM) {}
  Node* _customNode = nullptr;
};

class RichText : public Widget {
 public:
  static RichText* create();
  ~RichText() override;

  // Elements are retained; a change lays the text out again before it is next drawn.
  void insertElement(RichElement* element, int index);
  void pushBackElement(RichElement* element);
  void removeElement(int index);
  void removeElement(RichElement* element);
  void setVerticalSpace(float space);
  float getVerticalSpace() const { return _verticalSpace; }

  // A change lays the text out again.
  void ignoreContentAdaptWithSize(bool ignore) override;
  // The container's content size.
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override { return _elementRenderersContainer; }
  // Rich text is still hidden while disabled.
  bool hidesWhileDisabled() const override { return true; }
  std::string getDescription() const override { return "RichText"; }

  // Turns the elements into nodes in rows while the content is marked dirty.
  void formatText();
  // Formats and draws the text while the widget is enabled.
  void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) override;

 protected:
  RichText() = default;
  void createRenderers() override;

  // Places a text element in rows, cut at newlines and between characters (engine_ext/ui/RichTextRows.cpp).
  void addTextElementRenderer(const std::string& text, const std::string& fontName, float fontSize,
                              const Color3B& color, uint8_t opacity);
  // Positions the rows' nodes in the container and sizes the widget (engine_ext/ui/RichTextRows.cpp).
  void layoutElementRenderers();

  void handleImageRenderer(const std::string& filePath, const Color3B& color, uint8_t opacity);
  void handleCustomRenderer(Node* renderer);
  void addNewLine();
  void pushToContainer(Node* renderer);
  void clearRows();

 private:
  bool _formatTextDirty = true;
  std::vector<RichElement*> _richElements;            // retained
  std::vector<std::vector<Node*>> _elementRenders;    // retained while formatting
  float _leftSpaceWidth = 0;
  float _verticalSpace = 0;
  Node* _elementRenderersContainer = nullptr;         // a protected child
};

}  // namespace ui
}  // namespace cocos2d
