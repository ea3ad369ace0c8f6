// Classes found by name, as NSClassFromString finds them: a class registers a maker under its
// name during static initialisation, and UIApplicationMain makes its delegate through it.
#pragma once

#include <string>

#include "platform/ios/NSObject.h"

namespace ios {

using ClassMaker = NSObject* (*)();

void registerClass(const std::string& name, ClassMaker maker);
// A new object (retain count 1) of the named class; null when no class has that name.
NSObject* makeObjectOfClass(const std::string& name);

template <typename T>
struct ClassRegistration {
  explicit ClassRegistration(const char* name) {
    registerClass(name, [] { return static_cast<NSObject*>(new T()); });
  }
};

}  // namespace ios
