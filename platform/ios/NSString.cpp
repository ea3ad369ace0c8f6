// The OS's string: UTF-8 text decoded to UTF-16 by ICU, which refuses ill-formed bytes.
#include "platform/ios/NSString.h"

#include <unicode/ustring.h>

#include <climits>
#include <cstring>

NSString* NSString::initWithUTF8String(const char* text) {
  const size_t byteLength = text == nullptr ? 0 : std::strlen(text);
  int32_t unitCount = 0;
  UErrorCode status = U_ZERO_ERROR;
  if (text == nullptr || byteLength > static_cast<size_t>(INT32_MAX)) {
    release();
    return nil;
  }
  // A text never needs more UTF-16 units than it has bytes.
  _units.resize(byteLength);
  u_strFromUTF8(_units.data(), static_cast<int32_t>(byteLength), &unitCount, text,
                static_cast<int32_t>(byteLength), &status);
  if (U_FAILURE(status)) {
    release();
    return nil;
  }
  _units.resize(static_cast<size_t>(unitCount));
  return this;
}

NSString* NSString::stringWithUTF8String(const char* text) {
  NSString* string = (new NSString())->initWithUTF8String(text);
  if (string != nil) string->autorelease();
  return string;
}
