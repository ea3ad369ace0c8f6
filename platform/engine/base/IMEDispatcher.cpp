// The input-method dispatcher and the delegates' registration with it.
#include "platform/engine/base/IMEDispatcher.h"

#include <algorithm>

#include "platform/engine/base/IMEDelegate.h"

namespace cocos2d {

namespace {
// Routes the platform's text and backward deletes to the single delegate that holds the keyboard.
// Delegates register themselves on construction and unregister on destruction, and only a
// registered one can attach. Attaching asks the current holder to give way and the newcomer to
// accept, then swaps a single pointer that the dispatch calls read. The shared empty string has
// static storage because getContentText hands out references to it.
const std::string kNoText;
}

IMEDelegate::IMEDelegate() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

const std::string& IMEDelegate::getContentText() { return kNoText; }

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  // Created on first use and not deleted, so a delegate destroyed during static teardown can still
  // unregister.
  static IMEDispatcher* dispatcher = new IMEDispatcher();
  return dispatcher;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
  if (delegate == nullptr || std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end()) return;
  _delegates.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
  auto at = std::find(_delegates.begin(), _delegates.end(), delegate);
  if (at == _delegates.end()) return;
  // No didDetachWithIME here: the call comes from the base destructor, where the derived override
  // can no longer run.
  if (_delegateWithIme == delegate) _delegateWithIme = nullptr;
  _delegates.erase(at);
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr || std::find(_delegates.begin(), _delegates.end(), delegate) == _delegates.end()) {
    return false;
  }
  if (_delegateWithIme == delegate) return true;
  if (_delegateWithIme != nullptr) {
    // Both are asked before anything changes, so a refusal leaves the current holder attached.
    if (!_delegateWithIme->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
    IMEDelegate* old = _delegateWithIme;
    _delegateWithIme = nullptr;
    old->didDetachWithIME();
  } else if (!delegate->canAttachWithIME()) {
    return false;
  }
  _delegateWithIme = delegate;
  delegate->didAttachWithIME();
  return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr || _delegateWithIme != delegate || !delegate->canDetachWithIME()) return false;
  // Cleared before the callback, which therefore already finds the keyboard free.
  _delegateWithIme = nullptr;
  delegate->didDetachWithIME();
  return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len) {
  if (_delegateWithIme != nullptr && text != nullptr && len > 0) _delegateWithIme->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward() {
  if (_delegateWithIme != nullptr) _delegateWithIme->deleteBackward();
}

const std::string& IMEDispatcher::getContentText() {
  return _delegateWithIme != nullptr ? _delegateWithIme->getContentText() : kNoText;
}

}  // namespace cocos2d
