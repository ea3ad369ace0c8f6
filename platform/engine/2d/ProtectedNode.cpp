// ProtectedNode: its own children's list, entered, exited and drawn with the node.
#include "platform/engine/2d/ProtectedNode.h"

#include <algorithm>

namespace cocos2d {

ProtectedNode* ProtectedNode::create() {
  return autoreleasedIfInit(new ProtectedNode(), [](ProtectedNode* n) { return n->init(); });
}

ProtectedNode::~ProtectedNode() {
  for (Node* child : _protectedChildren) {
    child->_parent = nullptr;
    child->release();
  }
}

void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
  addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
  if (child == nullptr || child->_parent != nullptr) return;
  child->retain();
  _protectedChildren.push_back(child);
  child->_parent = this;
  child->_localZOrder = localZOrder;
  child->_tag = tag;
  child->markTransformDirty();
  if (_running) child->onEnter();
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
  auto at = std::find(_protectedChildren.begin(), _protectedChildren.end(), child);
  if (at == _protectedChildren.end()) return;
  if (child->_running) child->onExit();
  if (cleanup) child->cleanup();
  child->_parent = nullptr;
  _protectedChildren.erase(at);
  child->release();
}

void ProtectedNode::removeAllProtectedChildren() {
  while (!_protectedChildren.empty()) removeProtectedChild(_protectedChildren.back(), true);
}

Node* ProtectedNode::getProtectedChildByTag(int tag) const {
  for (Node* child : _protectedChildren) {
    if (child->getTag() == tag) return child;
  }
  return nullptr;
}

void ProtectedNode::onEnter() {
  Node::onEnter();
  for (Node* child : _protectedChildren) child->onEnter();
}

void ProtectedNode::onExit() {
  for (Node* child : _protectedChildren) child->onExit();
  Node::onExit();
}

void ProtectedNode::cleanup() {
  Node::cleanup();
  for (Node* child : _protectedChildren) child->cleanup();
}

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  bool dirty = false;
  if (!placeForVisit(parentTransform, parentTransformUpdated, &dirty)) return;
  sortAllChildren();
  std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  size_t i = 0, j = 0;
  for (; j < _children.size() && _children[j]->getLocalZOrder() < 0; ++j) {
    _children[j]->visit(renderer, _modelViewTransform, dirty);
  }
  for (; i < _protectedChildren.size() && _protectedChildren[i]->getLocalZOrder() < 0; ++i) {
    _protectedChildren[i]->visit(renderer, _modelViewTransform, dirty);
  }
  draw(renderer, _modelViewTransform, dirty);
  for (; i < _protectedChildren.size(); ++i) _protectedChildren[i]->visit(renderer, _modelViewTransform, dirty);
  for (; j < _children.size(); ++j) _children[j]->visit(renderer, _modelViewTransform, dirty);
}

}  // namespace cocos2d
