// The engine's input-method dispatcher: knows every text-input delegate, lets one at a time
// have the keyboard, and hands it the text and the deletes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

class IMEDelegate;

class IMEDispatcher {
 public:
  static IMEDispatcher* sharedDispatcher();

  void dispatchInsertText(const char* text, size_t len);
  void dispatchDeleteBackward();
  // The attached delegate's text; empty with none.
  const std::string& getContentText();
  bool isAnyDelegateAttachedWithIME() const { return _delegateWithIme != nullptr; }

 protected:
  friend class IMEDelegate;

  void addDelegate(IMEDelegate* delegate);
  // A delegate that has the keyboard loses it when removed.
  void removeDelegate(IMEDelegate* delegate);
  // Detaches the current delegate first; false when either refuses.
  bool attachDelegateWithIME(IMEDelegate* delegate);
  bool detachDelegateWithIME(IMEDelegate* delegate);

 private:
  IMEDispatcher() = default;
  std::vector<IMEDelegate*> _delegates;
  IMEDelegate* _delegateWithIme = nullptr;
};

}  // namespace cocos2d
