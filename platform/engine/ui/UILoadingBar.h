// The engine's ui loading bar: one image of which the percent is shown, from its left edge.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class LoadingBar : public Widget {
 public:
  static LoadingBar* create();
  static LoadingBar* create(const std::string& textureName, int percentage = 0);

  // The widget takes the image's size.
  void loadTexture(const std::string& texture, TextureResType texType = TextureResType::LOCAL);
  // 0 to 100; other values are brought to the nearer end.
  void setPercent(int percent);
  int getPercent() const { return _percent; }

  std::string getDescription() const override { return "LoadingBar"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override { return _barSize; }

 protected:
  LoadingBar() = default;
  void createRenderers() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void showPercent();

  Sprite* _barRenderer = nullptr;  // a protected child
  Size _barSize;
  int _percent = 100;
  std::string _textureFile;
  TextureResType _texType = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace cocos2d
