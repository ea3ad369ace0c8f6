// The OS's string: immutable text held as UTF-16 code units, as on the device, so that
// ranges over it (NSRange) count UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ios/NSObject.h"

using NSUInteger = size_t;
using NSInteger = ptrdiff_t;
constexpr NSInteger NSNotFound = PTRDIFF_MAX;

struct NSRange {
  NSUInteger location;
  NSUInteger length;
};

inline NSRange NSMakeRange(NSUInteger location, NSUInteger length) { return NSRange{location, length}; }

class NSString : public NSObject {
 public:
  // Text up to its first zero byte; nil (and the receiver released) when it is not valid
  // UTF-8, as on the device.
  NSString* initWithUTF8String(const char* text);
  // The same, autoreleased.
  static NSString* stringWithUTF8String(const char* text);

  NSUInteger length() const { return _units.size(); }
  const char16_t* characters() const { return _units.data(); }

 private:
  std::u16string _units;
};
