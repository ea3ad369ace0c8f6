// Node: the child list with its drawing order, the transform, enter/exit and the visit.
#include "platform/engine/2d/Node.h"

#include <algorithm>

#include "platform/engine/2d/Action.h"
#include "platform/engine/2d/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/renderer/GLProgram.h"

namespace cocos2d {

namespace {

// Breaks ties between equal z orders: the child that arrived (or was reordered) last
// draws last, as in the engine.
unsigned long gOrderOfArrival = 0;

const float kPi = 3.14159265358979323846f;

}  // namespace

Node* Node::create() {
  return autoreleasedIfInit(new Node(), [](Node* n) { return n->init(); });
}

// Holding the dispatcher lets the destructor drop this node's listeners even when the
// director has been replaced in the meantime.
Node::Node()
    : _eventDispatcher(Director::getInstance()->getEventDispatcher()),
      _actionManager(Director::getInstance()->getActionManager()),
      _scheduler(Director::getInstance()->getScheduler()) {
  CC_SAFE_RETAIN(_eventDispatcher);
  CC_SAFE_RETAIN(_actionManager);
  CC_SAFE_RETAIN(_scheduler);
}

Node::~Node() {
  // No action may step a node that is gone, nor its update run.
  stopAllActions();
  unscheduleUpdate();
  CC_SAFE_RELEASE(_actionManager);
  CC_SAFE_RELEASE(_scheduler);
  for (Node* child : _children) {
    child->_parent = nullptr;
    child->release();
  }
  CC_SAFE_RELEASE(_shaderProgram);
  if (_eventDispatcher != nullptr) {
    _eventDispatcher->removeEventListenersForTarget(this);
    _eventDispatcher->release();
  }
}

// Keeps the z order and tag the child already carries. A null child is passed on and turned away
// by the three-argument overload.
void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child != nullptr ? child->_tag : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (child == nullptr || child->_parent != nullptr || child == this) return;
  insertChild(child, localZOrder, tag);
  // Entering comes after the insertion, so the child's onEnter() already sees its parent, order
  // and tag. Under a parent that is not running, the child waits for the parent's own onEnter().
  if (_running) child->onEnter();
}

// Expects a child already checked by addChild(). The list is only marked for sorting, so adding
// many children costs one sort at the next visit. The child's transform is marked too, because its
// place in the world now depends on a new parent.
void Node::insertChild(Node* child, int localZOrder, int tag) {
  child->retain();
  _children.push_back(child);
  child->_parent = this;
  child->_localZOrder = localZOrder;
  child->_tag = tag;
  child->_orderOfArrival = ++gOrderOfArrival;
  child->markTransformDirty();
  _reorderChildDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->_parent != this) return;
  // A protected child names this node as its parent too, but only its owner removes it.
  if (std::find(_children.begin(), _children.end(), child) == _children.end()) return;
  detachChild(child, cleanup);
}

// The child must be in the list, as erase() uses the result of find() unchecked; both callers see
// to that. onExit() and cleanup() run while the child still has its parent and its place in the
// list. The release comes last because it may delete the child.
void Node::detachChild(Node* child, bool cleanup) {
  if (child->_running) child->onExit();
  if (cleanup) child->cleanup();
  child->_parent = nullptr;
  _children.erase(std::find(_children.begin(), _children.end(), child));
  child->release();
}

void Node::removeFromParent() {
  // The parent's reference may be the last one, so this node may be gone when the call returns;
  // nothing here may touch a member afterwards.
  if (_parent != nullptr) _parent->removeChild(this, true);
}

void Node::removeAllChildren() {
  // Detached one by one from the back, so that an onExit that looks at its siblings sees a
  // consistent list.
  while (!_children.empty()) detachChild(_children.back(), true);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children) {
    if (child->_tag == tag) return child;
  }
  return nullptr;
}

void Node::sortAllChildren() {
  if (!_reorderChildDirty) return;
  // std::sort does not keep equal elements in order, so the arrival number settles ties. Children
  // added with z 0, -1, 0 and arrivals 1, 2, 3 end up in the order 2, 1, 3.
  std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
    if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
    return a->_orderOfArrival < b->_orderOfArrival;
  });
  _reorderChildDirty = false;
}

void Node::setLocalZOrder(int localZOrder) {
  _localZOrder = localZOrder;
  // A new arrival number puts the node behind its equals in the list, so it draws after them, even
  // when z is set to the value it had. A node without a parent needs none, since insertChild()
  // will assign one.
  if (_parent != nullptr) {
    _orderOfArrival = ++gOrderOfArrival;
    _parent->_reorderChildDirty = true;
  }
}

// The two flags are cleared in different places: _transformDirty when the local matrix is rebuilt,
// _transformUpdated by visit(). Reading the matrix between frames therefore does not hide the
// change from the next visit.
void Node::markTransformDirty() { _transformDirty = _transformUpdated = true; }

void Node::setPosition(const Vec2& position) {
  _position = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
  _anchorPoint = anchorPoint;
  // The anchor is also kept in points for the matrix: a 200 by 100 node with anchor (0.5, 0.5)
  // gets (100, 50).
  _anchorPointInPoints = Vec2(_contentSize.width * anchorPoint.x, _contentSize.height * anchorPoint.y);
  markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
  _contentSize = contentSize;
  // The anchor in points depends on the size, so it is worked out again from the unchanged
  // fraction, which also marks the transform.
  setAnchorPoint(_anchorPoint);
}

void Node::setScale(float scale) {
  _scaleX = _scaleY = scale;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) {
  _scaleX = scaleX;
  markTransformDirty();
}

void Node::setScaleY(float scaleY) {
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setRotation(float rotation) {
  _rotation = rotation;
  markTransformDirty();
}

void Node::setShaderProgram(GLProgram* program) {
  // Retaining before releasing keeps the program alive when the same one is set again. Null is
  // accepted and leaves the node without a program.
  CC_SAFE_RETAIN(program);
  CC_SAFE_RELEASE(_shaderProgram);
  _shaderProgram = program;
}

void Node::onEnter() {
  _running = true;
  resumeActivity(true);
  for (Node* child : _children) child->onEnter();
}

void Node::onExit() {
  for (Node* child : _children) child->onExit();
  _running = false;
  resumeActivity(false);
}

bool Node::placeForVisit(const Mat4& parentTransform, bool parentTransformUpdated, bool* dirty) {
  if (!_visible) {
    // Whatever moved above it meanwhile, it must place itself afresh once shown again.
    _transformUpdated = true;
    return false;
  }
  *dirty = parentTransformUpdated || _transformUpdated;
  if (*dirty) _modelViewTransform = parentTransform * getNodeToParentTransform();
  _transformUpdated = false;
  return true;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated) {
  bool dirty = false;
  if (!placeForVisit(parentTransform, parentTransformUpdated, &dirty)) return;
  sortAllChildren();
  size_t i = 0;
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
    _children[i]->visit(renderer, _modelViewTransform, dirty);
  }
  draw(renderer, _modelViewTransform, dirty);
  for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, dirty);
}

const Mat4& Node::getNodeToParentTransform() const {
  if (_transformDirty) {
    Vec2 origin = _position;
    // Adding the anchor here cancels the final shift by minus the anchor, so an unscaled, unturned
    // node has its lower left corner at the position. Scaling and turning still happen about the
    // anchor.
    if (_ignoreAnchorPointForPosition) origin = origin + _anchorPointInPoints;
    // The engine turns nodes clockwise; GL angles run counter-clockwise.
    _transform = Mat4::translation(origin.x, origin.y, 0) * Mat4::rotationZ(-_rotation * kPi / 180) *
                 Mat4::scale(_scaleX, _scaleY, 1) *
                 Mat4::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y, 0);
    _transformDirty = false;
  }
  return _transform;
}

Mat4 Node::getNodeToWorldTransform() const {
  Mat4 t = getNodeToParentTransform();
  // Each ancestor's matrix goes on the left, so a point passes through the node's own transform
  // first and the root's last. This works from the local matrices and does not depend on a visit
  // having taken place.
  for (const Node* p = _parent; p != nullptr; p = p->_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().transformPoint(worldPoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void Node::cleanup() {
  stopAllActions();
  unscheduleUpdate();
  for (Node* child : _children) child->cleanup();
}

Action* Node::runAction(Action* action) {
  if (_actionManager != nullptr) _actionManager->addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() {
  if (_actionManager != nullptr) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (_actionManager != nullptr) _actionManager->removeAction(action);
}

size_t Node::getNumberOfRunningActions() const {
  return _actionManager != nullptr ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleUpdate() {
  if (_scheduler == nullptr || _updateScheduleId != 0) return;
  _updateScheduleId = _scheduler->schedule([this](float dt) { update(dt); }, 0, !_running);
}

void Node::resumeActivity(bool resume) {
  if (_actionManager != nullptr) {
    if (resume) _actionManager->resumeTarget(this); else _actionManager->pauseTarget(this);
  }
  if (_scheduler != nullptr && _updateScheduleId != 0) _scheduler->setPaused(_updateScheduleId, !resume);
}

void Node::unscheduleUpdate() {
  if (_scheduler == nullptr || _updateScheduleId == 0) return;
  _scheduler->unschedule(_updateScheduleId);
  _updateScheduleId = 0;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().transformPoint(nodePoint); }

Rect Node::getBoundingBox() const {
  const Mat4& t = getNodeToParentTransform();
  // All four corners are needed because rotation can make a different one outermost. A 100 by 50
  // node turned by 90 degrees gives bounds about 50 wide and 100 high.
  Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)), t.transformPoint(Vec2(_contentSize.width, 0)),
                     t.transformPoint(Vec2(0, _contentSize.height)),
                     t.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace cocos2d
