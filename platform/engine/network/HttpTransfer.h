// One libcurl easy transfer of the HTTP client: the handle and the header list that its
// set-up builds, both freed when the transfer ends.
#pragma once

#include <curl/curl.h>

namespace cocos2d {
namespace network {

class HttpTransfer {
 public:
  HttpTransfer() : _curl(curl_easy_init()) {}
  ~HttpTransfer() {
    if (_curl != nullptr) curl_easy_cleanup(_curl);
    if (_headers != nullptr) curl_slist_free_all(_headers);
  }
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  CURL* handle() const { return _curl; }
  curl_slist*& headers() { return _headers; }

  template <typename T>
  bool setOption(CURLoption option, T value) {
    return curl_easy_setopt(_curl, option, value) == CURLE_OK;
  }

 private:
  CURL* _curl;
  curl_slist* _headers = nullptr;
};

}  // namespace network
}  // namespace cocos2d
