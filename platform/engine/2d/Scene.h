// The scene: the root node that the director runs, as large as the design resolution.
#pragma once

#include "platform/engine/2d/Node.h"

namespace cocos2d {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene();
};

}  // namespace cocos2d
