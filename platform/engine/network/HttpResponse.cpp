// The response's hold on its request, so that the request outlives the response that is
// delivered for it.
#include "platform/engine/network/HttpResponse.h"

#include "platform/engine/network/HttpRequest.h"

namespace cocos2d {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : _pHttpRequest(request) { CC_SAFE_RETAIN(_pHttpRequest); }

HttpResponse::~HttpResponse() { CC_SAFE_RELEASE(_pHttpRequest); }

}  // namespace network
}  // namespace cocos2d
