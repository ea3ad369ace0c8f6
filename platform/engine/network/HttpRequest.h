// An HTTP request of the engine's HTTP client: URL, method, tag, headers and the object
// and member that receive its response; reference counted like every engine object.
#pragma once

#include <string>
#include <vector>

#include "engine_ext/network/WriteProgress.h"
#include "platform/engine/base/Ref.h"

namespace cocos2d {
namespace network {

class HttpClient;
class HttpResponse;

typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) (cocos2d::network::SEL_HttpResponse)(&_SELECTOR)

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

  HttpRequest() = default;
  // Gives back the hold on the response target.
  ~HttpRequest() override;

  void setRequestType(Type type) { _requestType = type; }
  Type getRequestType() const { return _requestType; }
  void setUrl(const char* url) { _url = url; }
  const char* getUrl() const { return _url.c_str(); }
  void setTag(const char* tag) { _tag = tag; }
  const char* getTag() const { return _tag.c_str(); }
  void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
  const std::vector<std::string>& getHeaders() const { return _headers; }

  // The target is retained until it is replaced or the request is destroyed.
  void setResponseCallback(Ref* target, SEL_HttpResponse selector);
  Ref* getTarget() const { return _pTarget; }
  SEL_HttpResponse getSelector() const { return _pSelector; }

  // Body bytes received so far (engine_ext/network/WriteResponseData.cpp).
  WriteProgress* getWriteProgress();

 protected:
  Type _requestType = Type::UNKNOWN;
  std::string _url;
  std::string _tag;
  Ref* _pTarget = nullptr;
  SEL_HttpResponse _pSelector = nullptr;
  std::vector<std::string> _headers;
  // Filled by the transfer set-up and the body-write handler (engine_ext/network/WriteProgress.h).
  WriteProgress _writeProgress;
};

}  // namespace network
}  // namespace cocos2d
