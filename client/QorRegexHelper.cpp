// The regular-expression service's front: the singleton and its owned engine.
#include "client/QorRegexHelper.h"

#include "client/QorRegexImplIOS.h"

namespace {
// Compile and match calls pass unchanged to the engine this helper owns, so a pattern number has
// meaning only for the one instance that getInstance makes, without a lock, on first use.
QorRegexHelper* sharedRegexHelper = nullptr;
}

QorRegexHelper* QorRegexHelper::getInstance() {
  if (sharedRegexHelper == nullptr) sharedRegexHelper = new QorRegexHelper(QorRegexImplIOS::create());
  return sharedRegexHelper;
}

QorRegexHelper::~QorRegexHelper() { delete _impl; }

int QorRegexHelper::compileReg(const char* pattern) { return _impl->compileReg(pattern); }

bool QorRegexHelper::matchReg(int index, const char* text) { return _impl->matchReg(index, text); }
