// Node: transforms from position, anchor, scale and rotation; the visit's drawing order;
// ownership of children; the running flag; listeners dropped with their node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/2d/Node.h"
#include "platform/engine/2d/ProtectedNode.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/EventListener.h"

using namespace cocos2d;

namespace {

class NodeTest : public ::testing::Test {
 protected:
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

// A node that only the test holds: the pool's reference is given up at once.
Node* ownedNode() {
  Node* node = Node::create();
  node->retain();
  PoolManager::getInstance()->getCurrentPool()->clear();
  return node;
}

void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, NodeToParentTransform) {
  struct Case {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local, expected;
  };
  const Case cases[] = {
      {"origin at the position", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {0, 0}, {10, 20}},
      {"anchor sits at the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 25}, {10, 20}},
      {"anchor offsets the origin", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {0, 0}, {-40, -5}},
      {"scale about the anchor", {10, 20}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, false, {0, 0}, {-90, -30}},
      {"separate and negative scales", {10, 20}, {0, 0}, {100, 50}, 2, -1, 0, false, {1, 1}, {12, 19}},
      {"rotation runs clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, false, {1, 0}, {0, -1}},
      {"rotation about the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, false, {100, 25}, {0, -50}},
      {"scale then rotation", {5, 5}, {0, 0}, {10, 10}, 2, 1, -90, false, {1, 0}, {5, 7}},
      {"ignored anchor leaves the origin", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0}, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    expectNear(node->getNodeToParentTransform().transformPoint(c.local), c.expected);
  }
}

TEST_F(NodeTest, BoundingBoxCoversTheTransformedContent) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(10, 10);
  Rect box = node->getBoundingBox();
  EXPECT_EQ(box.origin, Vec2(-40, -15));
  EXPECT_TRUE(box.size == Size(100, 50));
  node->setRotation(90);
  box = node->getBoundingBox();
  EXPECT_NEAR(box.origin.x, -15, 1e-3f);
  EXPECT_NEAR(box.origin.y, -40, 1e-3f);
  EXPECT_NEAR(box.size.width, 50, 1e-3f);
  EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, WorldAndNodeSpaceThroughTheParents) {
  Node* root = Node::create();
  root->setPosition(100, 100);
  root->setScale(2);
  Node* child = Node::create();
  child->setPosition(10, 0);
  child->setRotation(90);
  root->addChild(child);
  expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 100));
  expectNear(child->convertToWorldSpace(Vec2(1, 0)), Vec2(120, 98));
  expectNear(child->convertToNodeSpace(Vec2(120, 98)), Vec2(1, 0));
  // Moving the parent moves the child's world position with it.
  root->setPosition(0, 0);
  expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(20, 0));
}

// Records the order of draws and the transform each draw received.
class Recorder : public Node {
 public:
  static Recorder* create(const std::string& name, std::vector<std::string>* log) {
    auto* r = new Recorder();
    r->setName(name);
    r->_log = log;
    r->autorelease();
    return r;
  }
  void draw(Renderer*, const Mat4& transform, bool) override {
    _log->push_back(getName());
    lastDrawnAt = Vec2(transform.m[12], transform.m[13]);
  }
  Vec2 lastDrawnAt;

 private:
  std::vector<std::string>* _log = nullptr;
};

TEST_F(NodeTest, VisitDrawsBelowZeroThenSelfThenTheRestInArrivalOrder) {
  std::vector<std::string> log;
  Recorder* root = Recorder::create("root", &log);
  const std::pair<const char*, int> children[] = {{"a", 1}, {"b", -1}, {"c", 0}, {"d", -1}, {"e", 1}};
  for (auto& [name, z] : children) root->addChild(Recorder::create(name, &log), z);
  Recorder* c = static_cast<Recorder*>(root->getChildren()[2]);
  c->addChild(Recorder::create("c-under", &log), -5);
  c->addChild(Recorder::create("c-over", &log), 5);
  Recorder* hidden = Recorder::create("hidden", &log);
  hidden->setVisible(false);
  hidden->addChild(Recorder::create("under-hidden", &log));
  root->addChild(hidden, 0);

  root->visit(nullptr, Mat4::IDENTITY, false);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "root", "c-under", "c", "c-over", "a", "e"}));

  // A child given its z order again goes after the others of that order.
  for (Node* child : root->getChildren()) {
    if (child->getName() == "a") child->setLocalZOrder(1);
  }
  log.clear();
  root->visit(nullptr, Mat4::IDENTITY, false);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "root", "c-under", "c", "c-over", "e", "a"}));
}

TEST_F(NodeTest, VisitPassesTheParentsTransformDownAndFollowsChanges) {
  std::vector<std::string> log;
  Recorder* root = Recorder::create("root", &log);
  Recorder* child = Recorder::create("child", &log);
  root->setPosition(10, 0);
  child->setPosition(5, 1);
  root->addChild(child);
  root->visit(nullptr, Mat4::translation(0, 100, 0), false);
  EXPECT_EQ(child->lastDrawnAt, Vec2(15, 101));
  // Only the parent moved: the child must still be drawn at its new world place.
  root->setPosition(20, 0);
  root->visit(nullptr, Mat4::translation(0, 100, 0), false);
  EXPECT_EQ(child->lastDrawnAt, Vec2(25, 101));
  // The parent moves while the child is hidden; shown again, the child follows.
  child->setVisible(false);
  root->setPosition(30, 0);
  root->visit(nullptr, Mat4::translation(0, 100, 0), false);
  root->visit(nullptr, Mat4::translation(0, 100, 0), false);
  child->setVisible(true);
  root->visit(nullptr, Mat4::translation(0, 100, 0), false);
  EXPECT_EQ(child->lastDrawnAt, Vec2(35, 101));
}

TEST_F(NodeTest, ChildrenAreRetainedAndReleased) {
  Node* parent = ownedNode();
  Node* child = ownedNode();  // ours, so that we can look at it after its parent is gone
  parent->addChild(child, 3, 42);
  EXPECT_EQ(child->getReferenceCount(), 2u);
  EXPECT_EQ(child->getParent(), parent);
  EXPECT_EQ(child->getLocalZOrder(), 3);
  EXPECT_EQ(parent->getChildByTag(42), child);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);

  Node* other = Node::create();
  other->addChild(child);  // already has a parent: refused
  EXPECT_EQ(other->getChildrenCount(), 0);
  EXPECT_EQ(child->getParent(), parent);

  parent->release();  // destroys the parent, which lets go of the child
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getReferenceCount(), 1u);
  child->release();
}

TEST_F(NodeTest, RemovalsDetachAndRelease) {
  Node* parent = Node::create();
  Node* kept = Node::create();
  Node* removed = Node::create();
  parent->addChild(kept);
  parent->addChild(removed);
  removed->retain();
  removed->removeFromParent();
  EXPECT_EQ(removed->getParent(), nullptr);
  EXPECT_EQ(removed->getReferenceCount(), 2u);  // ours and the pool's
  EXPECT_EQ(parent->getChildrenCount(), 1);
  parent->removeChild(removed);  // not a child any more: nothing happens
  removed->release();
  kept->retain();
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0);
  EXPECT_EQ(kept->getParent(), nullptr);
  kept->release();
}

// A widget's renderer is a protected child: its parent is the widget, but it is not among the
// widget's children, so only the widget takes it away.
TEST_F(NodeTest, AProtectedChildStaysWithItsOwnerWhenAskedToLeave) {
  ProtectedNode* owner = ProtectedNode::create();
  Node* renderer = Node::create();
  Node* child = Node::create();
  owner->addProtectedChild(renderer);
  owner->addChild(child);
  renderer->removeFromParent();
  owner->removeChild(renderer);
  EXPECT_EQ(renderer->getParent(), owner);
  EXPECT_EQ(owner->getProtectedChildByTag(renderer->getTag()), renderer);
  EXPECT_EQ(owner->getChildrenCount(), 1);
  EXPECT_EQ(child->getParent(), owner);
  owner->removeProtectedChild(renderer);
  EXPECT_EQ(renderer->getParent(), nullptr);
}

TEST_F(NodeTest, RunningFollowsEnterExitAndMembership) {
  Node* root = Node::create();
  Node* early = Node::create();
  Node* grandchild = Node::create();
  early->addChild(grandchild);
  root->addChild(early);
  root->onEnter();
  EXPECT_TRUE(grandchild->isRunning());
  Node* late = Node::create();
  root->addChild(late);
  EXPECT_TRUE(late->isRunning());
  late->retain();
  root->removeChild(late);
  EXPECT_FALSE(late->isRunning());
  late->release();
  root->onExit();
  EXPECT_FALSE(root->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
}

TEST_F(NodeTest, DestroyedNodeTakesItsListenersAlong) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  Node* node = ownedNode();
  dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), node);
  EXPECT_TRUE(dispatcher->hasEventListener(EventListener::Type::TOUCH_ONE_BY_ONE));
  node->release();
  EXPECT_FALSE(dispatcher->hasEventListener(EventListener::Type::TOUCH_ONE_BY_ONE));
}

}  // namespace
