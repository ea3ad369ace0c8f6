// The platform object that holds the compiled NSRegularExpression objects of the iOS
// regular-expression engine; a pattern's number is its index in the list.
#pragma once

#include <vector>

#include "platform/ios/NSObject.h"
#include "platform/ios/NSRegularExpression.h"

class QorRegexImplIOS_objc : public NSObject {
 public:
  QorRegexImplIOS_objc* init();
  // compileReg: -- the new number, or -1 when the pattern does not compile.
  int compileReg(const char* pattern);
  // matchReg:targetStr:
  BOOL matchRegTargetStr(int index, const char* text);

 protected:
  ~QorRegexImplIOS_objc() override;

 private:
  // Retained entries, never removed or replaced, so numbers stay valid.
  std::vector<NSRegularExpression*> _regList;
};
