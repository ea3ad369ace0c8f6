// The OS's error object, as the stand-in's failing initialisers hand it out: a domain and a
// code, autoreleased like the device's.
#pragma once

#include <string>

#include "platform/ios/NSObject.h"

class NSError : public NSObject {
 public:
  NSError* initWithDomainCode(std::string domain, long code) {
    _domain = std::move(domain);
    _code = code;
    return this;
  }
  static NSError* errorWithDomainCode(std::string domain, long code) {
    NSError* error = (new NSError())->initWithDomainCode(std::move(domain), code);
    error->autorelease();
    return error;
  }
  const std::string& domain() const { return _domain; }
  long code() const { return _code; }

 private:
  std::string _domain;
  long _code = 0;
};
