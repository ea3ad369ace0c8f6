// The iOS engine's platform object: compiles with NSRegularExpression (no options) and
// searches the whole text for a first match.
#include "client/QorRegexImplIOS_objc.h"

QorRegexImplIOS_objc* QorRegexImplIOS_objc::init() { return this; }  // the list starts empty

QorRegexImplIOS_objc::~QorRegexImplIOS_objc() {
  for (NSRegularExpression* expression : _regList) expression->release();
}

int QorRegexImplIOS_objc::compileReg(const char* pattern) {
  NSString* patternString = (new NSString())->initWithUTF8String(pattern);
  if (patternString == nil) return -1;  // not UTF-8: the platform string cannot be made
  NSError* error = nil;
  NSRegularExpression* expression = (new NSRegularExpression())->initWithPatternOptionsError(patternString, 0, &error);
  patternString->release();
  if (expression == nil || error != nil) return -1;
  _regList.push_back(expression);
  return static_cast<int>(_regList.size()) - 1;
}

BOOL QorRegexImplIOS_objc::matchRegTargetStr(int index, const char* text) {
  // Taken as unsigned, every negative number lies beyond the list.
  if (static_cast<unsigned>(index) >= _regList.size()) return NO;
  NSRegularExpression* expression = _regList[static_cast<unsigned>(index)];
  if (expression == nil) return NO;
  // Default-initialised: "new NSString()" would zero the whole object, its inline units
  // included, with a string store that costs a good part of a short search.
  NSString* target = (new NSString)->initWithUTF8String(text);
  if (target == nil) return NO;
  const NSRange match = expression->rangeOfFirstMatchInStringOptionsRange(target, 0, NSMakeRange(0, target->length()));
  target->release();
  return match.location != static_cast<NSUInteger>(NSNotFound) ? YES : NO;
}
