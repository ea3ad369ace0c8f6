// Reference counting of engine objects, with the per-frame autorelease pool that releases
// what was autoreleased during a frame once the frame ends.
#pragma once

#include <vector>

namespace cocos2d {

class Ref {
 public:
  void retain();
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return _referenceCount; }

  // Set by the script layer when a script holds this object; cleared when it is destroyed.
  int _luaID = 0;

 protected:
  Ref() = default;

 public:
  virtual ~Ref();

 private:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  unsigned int _referenceCount = 1;
};

class AutoreleasePool {
 public:
  void addObject(Ref* object) { _managedObjects.push_back(object); }
  // Releases every object added since the last clear, once per time it was added.
  void clear();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> _managedObjects;
};

class PoolManager {
 public:
  static PoolManager* getInstance();
  AutoreleasePool* getCurrentPool() { return &_pool; }

 private:
  AutoreleasePool _pool;
};

template <typename T>
inline void safeRelease(T*& p) {
  if (p != nullptr) p->release();
  p = nullptr;
}

}  // namespace cocos2d

#define CC_SAFE_RELEASE(p) do { if (p) (p)->release(); } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) (p)->retain(); } while (0)
