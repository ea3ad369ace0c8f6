// Listener bookkeeping and ordering of the engine's event dispatcher.
#include "platform/engine/base/EventDispatcher.h"

#include <algorithm>

#include "platform/engine/2d/Node.h"
#include "platform/engine/2d/Scene.h"
#include "platform/engine/base/Director.h"

namespace cocos2d {

// Keeps one unsorted list of retained listeners and works out the calling order when an event is
// dispatched. Adding a listener stamps its arrival and marks it registered; dispatch picks the
// listeners of one type, orders them by fixed priority or by where their node is drawn in the
// running scene, and calls them until one stops the event. Handlers may add, remove or disable
// listeners meanwhile, because dispatch walks a copy and checks each listener again before calling
// it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->autorelease();
  return listener;
}

// The caller owns no reference: unless it is registered or retained, the listener goes when the
// autorelease pool is emptied.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  auto* listener = new EventListenerTouchAllAtOnce();
  listener->autorelease();
  return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new EventListenerKeyboard();
  listener->autorelease();
  return listener;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The node is not retained, yet isCallable reads it, so its listeners must be removed before it is
// destroyed. An already registered listener is ignored, which keeps it in the list once.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (listener == nullptr || node == nullptr || listener->_isRegistered) return;
  listener->_node = node;
  listener->_fixedPriority = 0;
  listener->_isRegistered = true;
  listener->_arrival = ++_arrivals;
  listener->retain();
  _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (listener == nullptr || fixedPriority == 0 || listener->_isRegistered) return;
  listener->_node = nullptr;
  listener->_fixedPriority = fixedPriority;
  listener->_isRegistered = true;
  listener->_arrival = ++_arrivals;
  listener->retain();
  _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  auto at = std::find(_listeners.begin(), _listeners.end(), listener);
  if (at == _listeners.end()) return;
  _listeners.erase(at);
  // Cleared before the release, which may destroy the listener. A dispatch in progress can still
  // hold it and learns from this flag to skip it.
  listener->_isRegistered = false;
  listener->_node = nullptr;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
  // Collected first, because removeEventListener erases from the list being walked.
  std::vector<EventListener*> removing;
  for (EventListener* l : _listeners) {
    if (l->_node == target) removing.push_back(l);
  }
  for (EventListener* l : removing) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> removing = _listeners;
  for (EventListener* l : removing) removeEventListener(l);
}

bool EventDispatcher::hasEventListener(EventListener::Type type) const {
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [type](const EventListener* l) { return l->getType() == type; });
}

bool EventDispatcher::isCallable(const EventListener* listener) const {
  // The flag is tested before the node: removal sets the node to null, and a removed listener
  // would otherwise pass for one with a fixed priority.
  if (!listener->_isRegistered || !listener->_isEnabled) return false;
  return listener->_node == nullptr || listener->_node->isRunning();
}

namespace {

// Numbers the nodes in drawing order: children below zero, the node, then the others.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  // A copy, so that sorting leaves the node's own child list alone. Under P, children A at -1 and
  // B, C at 0 give A 0, P 1, B 2, C 3; the stable sort keeps B before C.
  std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
  std::stable_sort(children.begin(), children.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

}  // namespace

EventDispatcher::DrawOrder EventDispatcher::drawOrderOfRunningScene() const {
  DrawOrder drawOrder;
  int next = 0;
  if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawOrder(scene, drawOrder, next);
  return drawOrder;
}

std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type, const DrawOrder& drawOrder) const {
  std::vector<EventListener*> result;
  for (EventListener* l : _listeners) {
    if (l->getType() == type) result.push_back(l);
  }
  if (result.empty()) return result;

  auto rank = [&](const EventListener* l) {
    auto at = l->_node ? drawOrder.find(l->_node) : drawOrder.end();
    // A node outside the running scene gets -1 and so comes after the nodes in it.
    return at == drawOrder.end() ? -1 : at->second;
  };
  // Fixed priorities below zero, then the scene graph from the top-most node down, then
  // fixed priorities above zero; ties by order of arrival.
  std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
    // For example, fixed priorities 5, -2 and -7 and nodes ranked 1 and 3 are called as -7, -2,
    // rank 3, rank 1, 5.
    auto group = [](const EventListener* l) { return l->_fixedPriority < 0 ? 0 : l->_fixedPriority == 0 ? 1 : 2; };
    if (group(a) != group(b)) return group(a) < group(b);
    if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
    if (a->_fixedPriority == 0 && rank(a) != rank(b)) return rank(a) > rank(b);
    return a->_arrival < b->_arrival;
  });
  return result;
}

void EventDispatcher::dispatchEventToListeners(Event* event) {
  if (event->getType() != Event::Type::KEYBOARD) return;  // no other kind has listeners here
  // The order is settled here, so a listener added by a handler is not called for this event.
  std::vector<EventListener*> listeners = sortedListeners(EventListener::Type::KEYBOARD, drawOrderOfRunningScene());
  // Held while they are called: a handler may remove its own listener.
  for (EventListener* l : listeners) l->retain();
  auto* keyboard = static_cast<EventKeyboard*>(event);
  for (EventListener* base : listeners) {
    if (!isCallable(base)) continue;
    auto* listener = static_cast<EventListenerKeyboard*>(base);
    event->setCurrentTarget(listener->getAssociatedNode());
    auto& handler = keyboard->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
    if (handler) handler(keyboard->getKeyCode(), event);
    // Leaves the loop but not the function, since the releases below must match the retains above.
    if (event->isStopped()) break;
  }
  for (EventListener* l : listeners) l->release();
}

}  // namespace cocos2d
