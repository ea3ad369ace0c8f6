// The OS's string: immutable text held as UTF-16 code units, as on the device, so that
// ranges over it (NSRange) count UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>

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

  NSUInteger length() const { return _length; }
  const char16_t* characters() const { return _units; }

  // Short-lived strings made and released one after the other (one per regular-expression
  // search) reuse the block of the last one freed on the same thread, as the device's
  // allocator hands a freed block of a size class straight back.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

 protected:
  ~NSString() override;

 private:
  // Short texts live inside the object, as the device keeps an immutable string's units
  // in its own block, so that making one costs a single allocation.
  static constexpr size_t kInlineUnits = 48;
  char16_t* _units = _inline;
  NSUInteger _length = 0;
  char16_t _inline[kInlineUnits];
};
