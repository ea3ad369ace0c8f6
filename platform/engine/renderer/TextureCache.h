// The texture cache: textures by full path, loaded at once or on one loading thread that
// reads and decodes files while the main thread goes on, delivering through the scheduler.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Image;
class Scheduler;
class Texture2D;

class TextureCache : public Ref {
 public:
  TextureCache() = default;
  // Stops the loading thread, dropping the loads it has not done; their callbacks never run.
  ~TextureCache() override;

  // The texture of the file, read and decoded now on first use. nullptr if it cannot be.
  Texture2D* addImage(const std::string& path);
  // Loads the file on the loading thread; at a later scheduler update on the main thread the
  // texture enters the cache and callback receives it (nullptr when the file would not
  // load). Requests for a file already loading share its load; a cached file is handed
  // over at the next update.
  void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);

  // key: the path given to addImage, or its full path.
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Releases the textures that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return _textures.size(); }

 private:
  struct LoadRequest {
    std::string fullPath;
    std::string name;  // as asked for, for the message that it would not load
  };
  // Shared with the completions queued on the scheduler, which may outlive the cache.
  struct Liveness {
    bool alive = true;
  };

  std::string keyFor(const std::string& path) const;
  void startLoadingThread();
  void loadingThreadMain();
  void finishLoad(const std::string& fullPath, const std::shared_ptr<Image>& image);

  std::unordered_map<std::string, Texture2D*> _textures;
  // Main thread only: the callbacks waiting on each file in flight.
  std::unordered_map<std::string, std::vector<std::function<void(Texture2D*)>>> _waiting;
  std::shared_ptr<Liveness> _liveness = std::make_shared<Liveness>();
  Scheduler* _scheduler = nullptr;

  std::thread _loadingThread;
  std::mutex _queueMutex;
  std::condition_variable _queueChanged;
  std::deque<LoadRequest> _requests;
  bool _quit = false;
};

}  // namespace cocos2d
