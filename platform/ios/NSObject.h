// The root class of the OS's objects: reference counting with retain, release and autorelease,
// and the autorelease pools that hold autoreleased objects until the pool is released.
#pragma once

#include <vector>

#include "platform/ios/ObjCTypes.h"

class NSObject {
 public:
  NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;

  NSObject* retain();
  // Destroys the object when the last reference goes.
  void release();
  // Hands one reference to the innermost autorelease pool; with no pool the reference is never
  // given back, as on the device.
  NSObject* autorelease();
  unsigned retainCount() const { return _retainCount; }

 protected:
  // Objects go through release, as dealloc does on the device.
  virtual ~NSObject() = default;

 private:
  unsigned _retainCount = 1;
};

class NSAutoreleasePool : public NSObject {
 public:
  NSAutoreleasePool();
  // Pools nest: the newest pool that is still alive receives autoreleased objects.
  static NSAutoreleasePool* current();
  void addObject(NSObject* object) { _objects.push_back(object); }

 protected:
  ~NSAutoreleasePool() override;

 private:
  std::vector<NSObject*> _objects;
  NSAutoreleasePool* _outer = nullptr;
};
