// LoadingBar: its image cut to the percent.
#include "platform/engine/ui/UILoadingBar.h"

#include <algorithm>

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
// Shows a percent of one image by narrowing the sprite's texture rectangle from the right.
// loadTexture stores the image's full size in _barSize, and both it and setPercent end in
// showPercent, which cuts from that size, so either may be called first. The full size is kept
// apart because the sprite itself takes on the size of the cut.
const int kRendererZOrder = -1;
const int kMaxPercent = 100;
}  // namespace

LoadingBar* LoadingBar::create() {
  return autoreleasedIfInit(new LoadingBar(), [](LoadingBar* b) { return b->init(); });
}

LoadingBar* LoadingBar::create(const std::string& textureName, int percentage) {
  LoadingBar* bar = create();
  if (bar == nullptr) return nullptr;
  bar->loadTexture(textureName);
  bar->setPercent(percentage);
  return bar;
}

void LoadingBar::createRenderers() {
  _barRenderer = Sprite::create();
  // Anchored at its left middle, the sprite keeps its left edge in place while its width changes.
  _barRenderer->setAnchorPoint(Vec2(0, 0.5f));
  addProtectedChild(_barRenderer, kRendererZOrder, -1);
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType texType) {
  if (texture.empty()) return;
  _textureFile = texture;
  _texType = texType;
  _barSize = loadTextureInto(_barRenderer, texture, texType);
  updateSizeFromRenderer(_barSize);
  showPercent();
}

void LoadingBar::setPercent(int percent) {
  _percent = std::clamp(percent, 0, kMaxPercent);
  showPercent();
}

void LoadingBar::showPercent() {
  // Without a texture there is nothing to cut; the percent is kept and applied by loadTexture.
  if (_barRenderer->getTexture() == nullptr) return;
  // At 40 percent, an image 200 wide is cut to 80.
  _barRenderer->setTextureRect(Rect(0, 0, _barSize.width * float(_percent) / kMaxPercent, _barSize.height));
}

Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

void LoadingBar::onSizeChanged() {
  if (_barRenderer != nullptr) _barRenderer->setPosition(0, _contentSize.height / 2);
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
  auto* bar = dynamic_cast<LoadingBar*>(model);
  if (bar == nullptr) return;
  loadTexture(bar->_textureFile, bar->_texType);
  setPercent(bar->_percent);
}

}  // namespace ui
}  // namespace cocos2d
