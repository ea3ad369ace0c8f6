// Button: its three sprites, their images and the press states.
#include "platform/engine/ui/UIButton.h"

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
// Builds a button from three protected sprites, of which showOnly leaves one visible. Press state
// changes only switch visibility; loading an image also runs the layout, which fits the sprites to
// the widget again. The normal image alone supplies the size that the widget can take from its
// art. The file names are kept so that a clone can load the same images.
const int kRendererZOrder = -2;
}

Button* Button::create() {
  return autoreleasedIfInit(new Button(), [](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
  Button* button = create();
  if (button != nullptr) button->loadTextures(normalImage, selectedImage, disableImage, texType);
  return button;
}

void Button::createRenderers() {
  _buttonNormalRenderer = Sprite::create();
  _buttonClickedRenderer = Sprite::create();
  _buttonDisableRenderer = Sprite::create();
  addProtectedChild(_buttonNormalRenderer, kRendererZOrder, -1);
  addProtectedChild(_buttonClickedRenderer, kRendererZOrder, -1);
  addProtectedChild(_buttonDisableRenderer, kRendererZOrder, -1);
  // Comes last because showOnly uses all three sprites without a null test.
  showOnly(_buttonNormalRenderer);
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
  loadTextureNormal(normal, texType);
  loadTexturePressed(selected, texType);
  loadTextureDisabled(disabled, texType);
}

// An empty name returns early and keeps the image, name and size from before; the other two
// loaders do the same with their look.
void Button::loadTextureNormal(const std::string& normal, TextureResType texType) {
  if (normal.empty()) return;
  _normalFileName = normal;
  _texType = texType;
  _normalTextureSize = loadTextureInto(_buttonNormalRenderer, normal, texType);
  updateSizeFromRenderer(_normalTextureSize);
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType) {
  if (selected.empty()) return;
  _clickedFileName = selected;
  loadTextureInto(_buttonClickedRenderer, selected, texType);
  // The new image may differ in size from the one it replaces, so its scale has to be worked out
  // again. The widget's own size is not taken from it.
  onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType) {
  if (disabled.empty()) return;
  _disabledFileName = disabled;
  loadTextureInto(_buttonDisableRenderer, disabled, texType);
  onSizeChanged();
}

void Button::showOnly(Sprite* shown) {
  _buttonNormalRenderer->setVisible(shown == _buttonNormalRenderer);
  _buttonClickedRenderer->setVisible(shown == _buttonClickedRenderer);
  _buttonDisableRenderer->setVisible(shown == _buttonDisableRenderer);
}

void Button::onPressStateChangedToNormal() { showOnly(_buttonNormalRenderer); }
void Button::onPressStateChangedToPressed() { showOnly(_buttonClickedRenderer); }
void Button::onPressStateChangedToDisabled() { showOnly(_buttonDisableRenderer); }

Node* Button::getVirtualRenderer() {
  // Disabled is tested first and so wins over a highlight that is still set.
  if (!_bright) return _buttonDisableRenderer;
  return _highlight ? _buttonClickedRenderer : _buttonNormalRenderer;
}

void Button::onSizeChanged() {
  // Each look is stretched over the button and stands at its middle.
  for (Sprite* sprite : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisableRenderer}) {
    if (sprite == nullptr) continue;
    const Size own = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    // A 100 x 30 image on a 200 x 60 button is centred at (100, 30) with both scales 2. When the
    // widget ignores its set size, or the sprite has no area to divide by, the scale goes back to
    // 1, which also undoes an earlier stretch.
    if (!_ignoreSize && own.width > 0 && own.height > 0) {
      sprite->setScaleX(_contentSize.width / own.width);
      sprite->setScaleY(_contentSize.height / own.height);
    } else {
      sprite->setScale(1);
    }
  }
}

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
  auto* button = dynamic_cast<Button*>(model);
  if (button == nullptr) return;
  // Looks the model never had arrive as empty names, which the loaders skip. A model of another
  // widget type has already returned, with nothing copied.
  loadTextures(button->_normalFileName, button->_clickedFileName, button->_disabledFileName, button->_texType);
}

}  // namespace ui
}  // namespace cocos2d
