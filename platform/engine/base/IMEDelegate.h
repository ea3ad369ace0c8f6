// What receives text from the input method: an object (a text field) that can attach itself to
// the keyboard and then takes the inserted text and the backward deletes.
#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

class IMEDelegate {
 public:
  virtual ~IMEDelegate();

  // Takes or gives back the keyboard; false when refused.
  virtual bool attachWithIME();
  virtual bool detachWithIME();

 protected:
  friend class IMEDispatcher;

  // Made delegates are known to the input-method dispatcher until they are destroyed.
  IMEDelegate();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* text, size_t len) {}
  virtual void deleteBackward() {}
  virtual const std::string& getContentText();
};

}  // namespace cocos2d
