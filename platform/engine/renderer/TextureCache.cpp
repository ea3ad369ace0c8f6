// TextureCache: the cache's table, its loading thread and the hand-over of decoded images
// to the main thread, where all GL work happens.
#include "platform/engine/renderer/TextureCache.h"

#include "platform/engine/base/Console.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/Image.h"
#include "platform/engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

// Keeps one texture per full path, filled at once or through a single worker thread. The worker
// only reads and decodes; it posts the image to the scheduler, and finishLoad makes the GL texture
// on the main thread, stores it and runs the callbacks waiting for that path. The table owns one
// reference to each texture, the one it was created with. The texture and waiting tables stay on
// the main thread and take no lock, while the request queue and the quit flag are guarded by the
// queue mutex.
Texture2D* makeTexture(Image* image) {
  auto* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  return texture;
}

// An image that would not load, under the name it was asked for.
void logImageProblem(const std::string& name, const std::string& fullPath) {
  logResourceProblem("image", name, FileUtils::getInstance()->isFileExist(fullPath) ? "does not decode" : "not found");
}

}  // namespace

TextureCache::~TextureCache() {
  if (_loadingThread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(_queueMutex);
      // Set under the mutex, so that the worker cannot test its wait condition, miss the change
      // and then sleep through the notify.
      _quit = true;
      _requests.clear();
    }
    _queueChanged.notify_one();
    _loadingThread.join();
  }
  // Cleared after the join, when the worker can post nothing more: completions still queued on the
  // scheduler then see false and leave the cache alone.
  _liveness->alive = false;
  removeAllTextures();
  CC_SAFE_RELEASE(_scheduler);
}

std::string TextureCache::keyFor(const std::string& path) const {
  return FileUtils::getInstance()->fullPathForFilename(path);
}

// The returned pointer is borrowed from the cache, so a caller that must outlast a removal retains
// it. A failed load stores nothing, and the next call tries the file again.
Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string fullPath = keyFor(path);
  auto it = _textures.find(fullPath);
  if (it != _textures.end()) return it->second;
  Image image;
  if (!image.initWithImageFile(fullPath)) {
    logImageProblem(path, fullPath);
    return nullptr;
  }
  Texture2D* texture = makeTexture(&image);
  if (texture != nullptr) _textures.emplace(fullPath, texture);
  return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
  if (_scheduler == nullptr) {
    _scheduler = Director::getInstance()->getScheduler();
    // Retained because the worker posts through it. It is set before the thread starts and
    // released only after the join.
    _scheduler->retain();
  }
  std::string fullPath = keyFor(path);
  auto cached = _textures.find(fullPath);
  if (cached != _textures.end()) {
    // Held until the update, so that a removal before it cannot free it under the callback.
    Texture2D* texture = cached->second;
    texture->retain();
    std::shared_ptr<Liveness> liveness = _liveness;
    _scheduler->performFunctionInCocosThread([liveness, texture, callback] {
      if (liveness->alive && callback) callback(texture);
      // Outside the test, so that the reference taken above is given back even when the cache has
      // gone.
      texture->release();
    });
    return;
  }
  auto waiting = _waiting.find(fullPath);
  if (waiting != _waiting.end()) {
    // Three requests for one path before it finishes make one load and three callbacks, run in the
    // order they were added.
    waiting->second.push_back(callback);
    return;
  }
  _waiting[fullPath].push_back(callback);
  startLoadingThread();
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _requests.push_back(LoadRequest{fullPath, path});
  }
  _queueChanged.notify_one();
}

void TextureCache::startLoadingThread() {
  if (!_loadingThread.joinable()) _loadingThread = std::thread(&TextureCache::loadingThreadMain, this);
}

void TextureCache::loadingThreadMain() {
  for (;;) {
    LoadRequest request;
    {
      std::unique_lock<std::mutex> lock(_queueMutex);
      // The condition is tested before sleeping and after each wake, so a request queued before
      // the thread got here is found, and a spurious wake does no harm.
      _queueChanged.wait(lock, [this] { return _quit || !_requests.empty(); });
      if (_quit) return;
      request = std::move(_requests.front());
      _requests.pop_front();
    }
    // Reading through FileUtils here is what deciphers protected images on this thread.
    auto image = std::make_shared<Image>();
    // Runs with the mutex free, so that addImageAsync can queue more files during a slow decode.
    if (!image->initWithImageFile(request.fullPath)) {
      logImageProblem(request.name, request.fullPath);
      // A failed load is still posted, as a null image, so that the waiting callbacks get their
      // nullptr.
      image.reset();
    }
    std::shared_ptr<Liveness> liveness = _liveness;
    _scheduler->performFunctionInCocosThread([this, liveness, path = std::move(request.fullPath), image] {
      if (liveness->alive) finishLoad(path, image);
    });
  }
}

void TextureCache::finishLoad(const std::string& fullPath, const std::shared_ptr<Image>& image) {
  Texture2D* texture = nullptr;
  auto cached = _textures.find(fullPath);
  if (cached != _textures.end()) {
    texture = cached->second;  // a synchronous load got there first
  } else if (image != nullptr) {
    texture = makeTexture(image.get());
    if (texture != nullptr) _textures.emplace(fullPath, texture);
  }
  auto waiting = _waiting.find(fullPath);
  if (waiting == _waiting.end()) return;
  // Taken out of the table before any callback runs: a callback may call addImageAsync, which can
  // change the table and invalidate the iterator.
  std::vector<std::function<void(Texture2D*)>> callbacks = std::move(waiting->second);
  _waiting.erase(waiting);
  // Keeps the texture alive through the whole loop, even if one callback removes it from the
  // cache.
  if (texture != nullptr) texture->retain();
  for (auto& callback : callbacks) {
    if (callback) callback(texture);
  }
  if (texture != nullptr) texture->release();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  // The key is tried as a full path first, and resolved only when that misses.
  if (it == _textures.end()) it = _textures.find(keyFor(key));
  return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (texture == nullptr) return;
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second == texture) {
      _textures.erase(it);
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) { removeTexture(getTextureForKey(key)); }

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the table's own reference. A texture held for a pending hand-over counts at
    // least 2 and stays.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& entry : _textures) entry.second->release();
  _textures.clear();
}

}  // namespace cocos2d
