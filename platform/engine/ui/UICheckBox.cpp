// CheckBox: its five sprites, which of them the press state and the selection show.
#include "platform/engine/ui/UICheckBox.h"

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
// Builds a check box from three box sprites and two cross sprites. Each press state names one box
// and one cross, and show makes that box visible, but the cross only while the box is selected.
// Selection and press state are thus independent, and a change of either goes through show again.
// File names are kept by position so that a clone can repeat the load.
const int kRendererZOrder = -1;
}

CheckBox* CheckBox::create() {
  return autoreleasedIfInit(new CheckBox(), [](CheckBox* c) { return c->init(); });
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType) {
  CheckBox* box = create();
  if (box != nullptr) {
    box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
  }
  return box;
}

void CheckBox::createRenderers() {
  // Loops over the addresses of the members, so that each new sprite is stored in its field. All
  // share one z order, so the order of this list is the order they are added in.
  for (Sprite** renderer : {&_backGroundBoxRenderer, &_backGroundSelectedBoxRenderer, &_frontCrossRenderer,
                            &_backGroundBoxDisabledRenderer, &_frontCrossDisabledRenderer}) {
    *renderer = Sprite::create();
    addProtectedChild(*renderer, kRendererZOrder, -1);
  }
  show(_backGroundBoxRenderer, _frontCrossRenderer);
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType) {
  // The order here fixes what each index of the stored file names means; copySpecialProperties
  // passes them back by the same positions.
  const std::string* files[5] = {&backGround, &backGroundSelected, &cross, &backGroundDisabled, &frontCrossDisabled};
  Sprite* renderers[5] = {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
                          _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer};
  _texType = texType;
  for (int i = 0; i < 5; ++i) {
    // An empty name keeps the image and file name that look had before.
    if (files[i]->empty()) continue;
    _files[i] = *files[i];
    const Size size = loadTextureInto(renderers[i], *files[i], texType);
    // Only the plain box, index 0, sets the size. If its name was empty, the size from an earlier
    // load is passed on below.
    if (i == 0) _backGroundSize = size;
  }
  updateSizeFromRenderer(_backGroundSize);
}

void CheckBox::setSelectedState(bool selected) {
  if (selected == _isSelected) return;
  // Must change before the handlers below run, because show reads it to decide on the cross. They
  // repeat the current look, disabled before pressed before normal.
  _isSelected = selected;
  if (!_bright) {
    onPressStateChangedToDisabled();
  } else if (_highlight) {
    onPressStateChangedToPressed();
  } else {
    onPressStateChangedToNormal();
  }
}

// While pressed and selected, the pressed box and the normal cross show and the other three
// sprites are hidden; unselected, both crosses are hidden whichever one is passed.
void CheckBox::show(Sprite* box, Sprite* cross) {
  for (Sprite* s : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _backGroundBoxDisabledRenderer}) {
    s->setVisible(s == box);
  }
  for (Sprite* s : {_frontCrossRenderer, _frontCrossDisabledRenderer}) s->setVisible(_isSelected && s == cross);
}

void CheckBox::onPressStateChangedToNormal() { show(_backGroundBoxRenderer, _frontCrossRenderer); }
void CheckBox::onPressStateChangedToPressed() { show(_backGroundSelectedBoxRenderer, _frontCrossRenderer); }
void CheckBox::onPressStateChangedToDisabled() { show(_backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer); }

Node* CheckBox::getVirtualRenderer() { return _backGroundBoxRenderer; }

// Only centres the sprites and leaves their scale alone: in an 80 x 40 widget each stands at (40,
// 20), so a cross smaller than the box sits in its middle.
void CheckBox::onSizeChanged() {
  for (Sprite* sprite : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
                         _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer}) {
    if (sprite == nullptr) continue;
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  }
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
  auto* box = dynamic_cast<CheckBox*>(model);
  if (box == nullptr) return;
  loadTextures(box->_files[0], box->_files[1], box->_files[2], box->_files[3], box->_files[4], box->_texType);
  // A fresh clone is unselected, so this does nothing for an unselected model and brings up the
  // cross for a selected one.
  setSelectedState(box->_isSelected);
}

}  // namespace ui
}  // namespace cocos2d
