// The iOS regular-expression engine: QorRegexImpl served through the platform object
// QorRegexImplIOS_objc, which it owns.
#pragma once

#include "client/QorRegexImpl.h"

class QorRegexImplIOS_objc;

class QorRegexImplIOS : public QorRegexImpl {
 public:
  // A new engine owning a new, initialised platform object.
  static QorRegexImplIOS* create();
  ~QorRegexImplIOS() override;
  int compileReg(const char* pattern) override;
  bool matchReg(int index, const char* text) override;

 private:
  explicit QorRegexImplIOS(QorRegexImplIOS_objc* objc) : _objc(objc) {}
  QorRegexImplIOS_objc* _objc;
};
