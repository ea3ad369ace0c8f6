// The response to one HTTP request: its code, body and header bytes and the transfer's
// error text. It holds its request until it is destroyed.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace cocos2d {
namespace network {

class HttpRequest;

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request);
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return _pHttpRequest; }
  // True when the transfer itself completed, whatever the response code.
  bool isSucceed() const { return _succeed; }
  std::vector<char>* getResponseData() { return &_responseData; }
  std::vector<char>* getResponseHeader() { return &_responseHeader; }
  // The server's status code; -1 when the transfer failed.
  long getResponseCode() const { return _responseCode; }
  const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

  void setSucceed(bool succeed) { _succeed = succeed; }
  void setResponseCode(long code) { _responseCode = code; }
  void setErrorBuffer(const char* text) { _errorBuffer = text; }

 private:
  HttpRequest* _pHttpRequest;
  bool _succeed = false;
  std::vector<char> _responseData;
  std::vector<char> _responseHeader;
  long _responseCode = -1;
  std::string _errorBuffer;
};

}  // namespace network
}  // namespace cocos2d
