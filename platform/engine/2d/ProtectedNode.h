// A node with a second list of children that belong to it (a widget's renderers): drawn and
// entered like children, but out of reach of addChild, removeChild and getChildren.
#pragma once

#include <vector>

#include "platform/engine/2d/Node.h"

namespace cocos2d {

class ProtectedNode : public Node {
 public:
  static ProtectedNode* create();
  ~ProtectedNode() override;

  // Retained; a child that has a parent already is refused.
  virtual void addProtectedChild(Node* child);
  virtual void addProtectedChild(Node* child, int localZOrder);
  virtual void addProtectedChild(Node* child, int localZOrder, int tag);
  virtual void removeProtectedChild(Node* child, bool cleanup = true);
  virtual void removeAllProtectedChildren();
  Node* getProtectedChildByTag(int tag) const;
  const std::vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

  void onEnter() override;
  void onExit() override;
  // The node's and every child's activity stops, the protected children's too.
  void cleanup() override;
  // Children below z 0, then protected children below 0, the node itself, the other
  // protected children, then the other children.
  void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) override;

 protected:
  ProtectedNode() = default;
  std::vector<Node*> _protectedChildren;
};

}  // namespace cocos2d
