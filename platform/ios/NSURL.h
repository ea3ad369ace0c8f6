// The OS's URL: made from a string taken as a complete URL reference, without escaping; a
// string that RFC 3986 does not accept as one forms no URL (nil), as on the device.
#pragma once

#include <string>
#include <string_view>

#include "platform/ios/NSObject.h"

class NSString;

class NSURL : public NSObject {
 public:
  // Autoreleased, or nil when string is nil, empty or not a URI reference.
  static NSURL* URLWithString(NSString* string);

  const std::string& absoluteString() const { return _text; }
  // Empty for a relative reference.
  const std::string& scheme() const { return _scheme; }

 private:
  NSURL(std::string text, std::string scheme) : _text(std::move(text)), _scheme(std::move(scheme)) {}
  std::string _text;
  std::string _scheme;
};

namespace ios {

// RFC 3986's URI-reference (an absolute URI or a relative reference). scheme, when given,
// receives the scheme of an absolute one and is cleared for a relative one.
bool isURIReference(std::string_view text, std::string* scheme = nullptr);

}  // namespace ios
