// Reference counting and the autorelease pool.
#include "platform/engine/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/base/ScriptSupport.h"

namespace cocos2d {

Ref::~Ref() {
  // A script may still hold this object's userdata: make it forget the object.
  if (_luaID != 0) {
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine()) {
      engine->removeScriptObjectByObject(this);
    }
  }
}

void Ref::retain() {
  assert(_referenceCount > 0);
  ++_referenceCount;
}

void Ref::release() {
  assert(_referenceCount > 0);
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  PoolManager::getInstance()->getCurrentPool()->addObject(this);
  return this;
}

void AutoreleasePool::clear() {
  // Objects released here may autorelease others; those wait for the next clear.
  std::vector<Ref*> releasing;
  releasing.swap(_managedObjects);
  for (Ref* object : releasing) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_managedObjects.begin(), _managedObjects.end(), object) != _managedObjects.end();
}

PoolManager* PoolManager::getInstance() {
  static PoolManager instance;
  return &instance;
}

}  // namespace cocos2d
