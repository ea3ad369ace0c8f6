// Scene: a node whose origin is the screen's, sized by the director's design resolution.
#include "platform/engine/2d/Scene.h"

#include "platform/engine/base/Director.h"

namespace cocos2d {

Scene::Scene() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
  return autoreleasedIfInit(new Scene(), [](Scene* s) { return s->init(); });
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace cocos2d
