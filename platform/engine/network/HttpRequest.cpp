// The HTTP request's hold on its response target: taken when the callback is set, given
// back when it is replaced or the request ends.
#include "platform/engine/network/HttpRequest.h"

namespace cocos2d {
namespace network {

HttpRequest::~HttpRequest() { CC_SAFE_RELEASE(_pTarget); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
  CC_SAFE_RETAIN(target);
  CC_SAFE_RELEASE(_pTarget);
  _pTarget = target;
  _pSelector = selector;
}

}  // namespace network
}  // namespace cocos2d
