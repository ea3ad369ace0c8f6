// Slider: its bar, progress bar and ball, placed by the percent.
#include "platform/engine/ui/UISlider.h"

#include <algorithm>

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
// Draws a bar, a progress bar cut to the percent and a ball standing at the percent. setPercent,
// loadProgressBarTexture and onSizeChanged end in placeByPercent, which works both out from
// _percent, _contentSize and _progressBarSize. The ball is a plain node holding three sprites, of
// which showBall leaves one visible as the press state changes, so moving the node moves the three
// looks together.
const int kRendererZOrder = -1;
const int kMaxPercent = 100;
}  // namespace

Slider* Slider::create() {
  return autoreleasedIfInit(new Slider(), [](Slider* s) { return s->init(); });
}

void Slider::createRenderers() {
  _barRenderer = Sprite::create();
  _progressBarRenderer = Sprite::create();
  // The left edge stays at x 0 while the cut changes the width.
  _progressBarRenderer->setAnchorPoint(Vec2(0, 0.5f));
  _slidBallRenderer = Node::create();
  _slidBallNormalRenderer = Sprite::create();
  _slidBallPressedRenderer = Sprite::create();
  _slidBallDisabledRenderer = Sprite::create();
  for (Sprite* look : {_slidBallNormalRenderer, _slidBallPressedRenderer, _slidBallDisabledRenderer}) {
    _slidBallRenderer->addChild(look);
  }
  showBall(_slidBallNormalRenderer);
  // The three share one z order, so the order of adding decides what covers what: the ball over
  // the progress bar, over the bar.
  addProtectedChild(_barRenderer, kRendererZOrder, -1);
  addProtectedChild(_progressBarRenderer, kRendererZOrder, -1);
  addProtectedChild(_slidBallRenderer, kRendererZOrder, -1);
}

void Slider::loadBarTexture(const std::string& fileName, TextureResType texType) {
  if (fileName.empty()) return;
  _barFile = fileName;
  _texType = texType;
  _barSize = loadTextureInto(_barRenderer, fileName, texType);
  // The bar's image is the one that sizes the widget; the progress bar and ball loads do not.
  updateSizeFromRenderer(_barSize);
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType texType) {
  if (fileName.empty()) return;
  _progressBarFile = fileName;
  // Keeps the full size, because the cut in placeByPercent changes the sprite's own.
  _progressBarSize = loadTextureInto(_progressBarRenderer, fileName, texType);
  placeByPercent();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType texType) {
  const std::string* files[3] = {&normal, &pressed, &disabled};
  Sprite* looks[3] = {_slidBallNormalRenderer, _slidBallPressedRenderer, _slidBallDisabledRenderer};
  for (int i = 0; i < 3; ++i) {
    // An empty name leaves that look and its stored file as they were, so one look can be replaced
    // alone.
    if (files[i]->empty()) continue;
    _ballFiles[i] = *files[i];
    loadTextureInto(looks[i], *files[i], texType);
  }
}

void Slider::setPercent(int percent) {
  _percent = std::clamp(percent, 0, kMaxPercent);
  placeByPercent();
}

void Slider::placeByPercent() {
  // The cast avoids an integer division, which would give 0 below 100 percent. At 25, a slider 200
  // wide has its ball at x 50, and a progress image 180 wide is cut to 45.
  const float fraction = float(_percent) / kMaxPercent;
  _slidBallRenderer->setPosition(_contentSize.width * fraction, _contentSize.height / 2);
  _progressBarRenderer->setPosition(0, _contentSize.height / 2);
  _progressBarRenderer->setTextureRect(Rect(0, 0, _progressBarSize.width * fraction, _progressBarSize.height));
}

void Slider::showBall(Sprite* shown) {
  for (Sprite* look : {_slidBallNormalRenderer, _slidBallPressedRenderer, _slidBallDisabledRenderer}) {
    look->setVisible(look == shown);
  }
}

void Slider::onPressStateChangedToNormal() { showBall(_slidBallNormalRenderer); }
void Slider::onPressStateChangedToPressed() { showBall(_slidBallPressedRenderer); }
void Slider::onPressStateChangedToDisabled() { showBall(_slidBallDisabledRenderer); }

Node* Slider::getVirtualRenderer() { return _barRenderer; }

void Slider::onSizeChanged() {
  // createRenderers makes all the renderers before it adds the first, so once it has added them
  // placeByPercent can use the ball and progress bar too.
  if (_barRenderer == nullptr) return;
  _barRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  placeByPercent();
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* model) {
  auto* slider = dynamic_cast<Slider*>(model);
  if (slider == nullptr) return;
  loadBarTexture(slider->_barFile, slider->_texType);
  loadProgressBarTexture(slider->_progressBarFile, slider->_texType);
  loadSlidBallTextures(slider->_ballFiles[0], slider->_ballFiles[1], slider->_ballFiles[2], slider->_texType);
  setPercent(slider->_percent);
}

}  // namespace ui
}  // namespace cocos2d
