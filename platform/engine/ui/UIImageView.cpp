// ImageView: its inner renderer, the image it loads and the switch to scale-9 rendering.
#include "platform/engine/ui/UIImageView.h"

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
// Shows one image through a protected child whose class follows _scale9Enabled: a Sprite while it
// is false, a Scale9Sprite while it is true. loadTexture casts the child by that flag, so flag and
// node must change together, as they do in setScale9Enabled. The file name and type are stored so
// that a replaced renderer can load the same image again and a clone can copy it.
const int kImageRendererZOrder = -1;
}

ImageView* ImageView::create() {
  return autoreleasedIfInit(new ImageView(), [](ImageView* v) { return v->init(); });
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType) {
  ImageView* view = create();
  if (view != nullptr) view->loadTexture(imageFileName, texType);
  return view;
}

void ImageView::createRenderers() {
  _imageRenderer = Sprite::create();
  addProtectedChild(_imageRenderer, kImageRendererZOrder, -1);
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType) {
  if (fileName.empty()) return;
  _textureFile = fileName;
  _imageTexType = texType;
  // A PLIST name and type are remembered above, but the renderer and the widget's size stay as
  // they were.
  if (texType != TextureResType::LOCAL) return;
  if (_scale9Enabled) {
    static_cast<extension::Scale9Sprite*>(_imageRenderer)->initWithFile(fileName);
  } else {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache != nullptr ? cache->addImage(fileName) : nullptr;
    if (texture == nullptr) return;
    auto* sprite = static_cast<Sprite*>(_imageRenderer);
    sprite->setTexture(texture);
    // setTexture leaves the sprite's rectangle alone, so without this an image of another size
    // would be shown through the old rectangle.
    sprite->setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  }
  setContentSize(_imageRenderer->getContentSize());
  placeRenderer();
}

void ImageView::placeRenderer() {
  _imageRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
  _imageRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void ImageView::setScale9Enabled(bool enabled) {
  if (_scale9Enabled == enabled) return;
  _scale9Enabled = enabled;
  removeProtectedChild(_imageRenderer);
  _imageRenderer = enabled ? static_cast<Node*>(extension::Scale9Sprite::create()) : Sprite::create();
  addProtectedChild(_imageRenderer, kImageRendererZOrder, -1);
  // The new renderer starts blank and needs the image again; with no file stored yet, the call
  // returns at once.
  loadTexture(_textureFile, _imageTexType);
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
  auto* view = dynamic_cast<ImageView*>(model);
  if (view == nullptr) return;
  // The renderer's kind is settled first, so that the load below goes into the right one.
  setScale9Enabled(view->_scale9Enabled);
  loadTexture(view->_textureFile, view->_imageTexType);
}

}  // namespace ui
}  // namespace cocos2d
