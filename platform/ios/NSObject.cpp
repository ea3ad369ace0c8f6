// Reference counting and autorelease pools of the OS stand-in; the innermost live pool
// receives what is autoreleased.
#include "platform/ios/NSObject.h"

namespace {
NSAutoreleasePool* gInnermostPool = nullptr;
}

NSObject* NSObject::retain() {
  ++_retainCount;
  return this;
}

void NSObject::release() {
  if (--_retainCount == 0) delete this;
}

NSObject* NSObject::autorelease() {
  if (NSAutoreleasePool* pool = NSAutoreleasePool::current()) pool->addObject(this);
  return this;
}

NSAutoreleasePool::NSAutoreleasePool() : _outer(gInnermostPool) { gInnermostPool = this; }

NSAutoreleasePool* NSAutoreleasePool::current() { return gInnermostPool; }

NSAutoreleasePool::~NSAutoreleasePool() {
  // Objects released here may autorelease others; those land in this pool until it is gone.
  for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->release();
  if (gInnermostPool == this) gInnermostPool = _outer;
}
