// The one receiver of patch-download completions: writes the body to the save path and
// tells the script through the callback it named.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "platform/engine/base/Ref.h"

namespace cocos2d {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace cocos2d

class QorUpdateCallback : public cocos2d::Ref {
 public:
  QorUpdateCallback() = default;
  // Gives back no request: it ends with the process, when nothing reads it any more.
  ~QorUpdateCallback() override = default;

  // Records a download about to be sent; holds request until the next download replaces it.
  void startDownload(cocos2d::network::HttpRequest* request, const std::string& callbackName,
                     const std::string& savePath);
  // The last request started, or null before the first download.
  cocos2d::network::HttpRequest* lastRequest() const { return _request; }

  void onHttpRequestCompleted(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response);

 private:
  struct Download {
    std::string callbackName;
    std::string savePath;
  };

  std::string _callbackName;
  std::string _savePath;
  cocos2d::network::HttpRequest* _request = nullptr;
  // Each request keeps the name and path it was started with, so that a download still in
  // flight when another starts completes into its own file.
  std::unordered_map<const cocos2d::network::HttpRequest*, Download> _inFlight;
};

// Never freed through its count: every request retains it as its response target.
extern QorUpdateCallback sharedUpdateCallback;

// The Lua source that reports a completion: callbackName("a", "b", ...), each argument an
// escaped Lua string literal.
std::string completionChunk(const std::string& callbackName, std::initializer_list<std::string> arguments);
