// The engine's HTTP client: requests queued to one network thread, each run as a libcurl
// transfer, their responses handed back to the main thread through the scheduler.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

namespace cocos2d {

class Scheduler;

namespace network {

class HttpRequest;
class HttpResponse;
class HttpTransfer;

class HttpClient {
 public:
  // Created on first use, on the main thread; destroy it before the director.
  static HttpClient* getInstance();
  // Waits for the transfer in progress; requests not yet started are dropped undelivered.
  static void destroyInstance();

  // Retains the request until its response has been delivered to its target on the main
  // thread. The network thread starts with the first request.
  void send(HttpRequest* request);

  void setTimeoutForConnect(int seconds) { _timeoutForConnect = seconds; }
  int getTimeoutForConnect() const { return _timeoutForConnect; }
  // Bounds the whole transfer, not a single read.
  void setTimeoutForRead(int seconds) { _timeoutForRead = seconds; }
  int getTimeoutForRead() const { return _timeoutForRead; }
  // Cookies are read from and saved to this file; none are kept when it is empty.
  void enableCookies(const char* cookieFile);
  std::string getCookieFilename() const;

  // Trusted certificates for HTTPS; empty means the system's CA bundle
  // (engine_ext/network/HttpClientSetUpTransfer.cpp).
  void setCAFile(const std::string& path);
  std::string getCAFile() const;

  typedef size_t (*WriteCallback)(char* data, size_t size, size_t count, void* target);
  // Sets the transfer's options; false when one is refused or the transfer has no handle
  // (engine_ext/network/HttpClientSetUpTransfer.cpp).
  bool setUpTransfer(HttpTransfer& transfer, HttpRequest* request, WriteCallback writeBody,
                     std::vector<char>* body, WriteCallback writeHeader, std::vector<char>* header);

  // Where finished responses wait for the main thread; outlives the client so that a
  // delivery queued before the client's end finds it gone rather than dangling.
  struct Delivery;

 private:
  HttpClient();
  ~HttpClient();
  void networkThread();
  void runTransfer(HttpResponse* response);

  Scheduler* _scheduler;
  std::shared_ptr<Delivery> _delivery;
  std::atomic<int> _timeoutForConnect{30};
  std::atomic<int> _timeoutForRead{60};
  mutable std::mutex _settingsMutex;
  std::string _cookieFilename;
  std::string _caFile;
  char _errorBuffer[CURL_ERROR_SIZE] = {};  // used by the network thread only

  std::mutex _queueMutex;
  std::condition_variable _queueChanged;
  std::deque<HttpResponse*> _pending;
  bool _quit = false;
  std::thread _thread;
};

}  // namespace network
}  // namespace cocos2d
