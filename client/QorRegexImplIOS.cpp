// The iOS regular-expression engine: forwards to its platform object.
#include "client/QorRegexImplIOS.h"

#include "client/QorRegexImplIOS_objc.h"

// The platform object is created with one reference, which the engine takes over and its
// destructor gives back; compile and match calls go straight through.
QorRegexImplIOS* QorRegexImplIOS::create() { return new QorRegexImplIOS((new QorRegexImplIOS_objc())->init()); }

QorRegexImplIOS::~QorRegexImplIOS() { _objc->release(); }

int QorRegexImplIOS::compileReg(const char* pattern) { return _objc->compileReg(pattern); }

bool QorRegexImplIOS::matchReg(int index, const char* text) { return _objc->matchRegTargetStr(index, text); }
