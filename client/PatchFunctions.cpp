// The patch-download script functions: start a download of one URL to one file, and read
// how many body bytes of the last one have arrived.
#include <string>

#include "client/QorUpdateCallback.h"
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/network/HttpRequest.h"

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;

int C_Patch_download(lua_State* L) {
  const std::string url = qorvane::argText(L, 1);
  const std::string savePath = qorvane::argText(L, 2);
  const std::string callbackName = qorvane::argText(L, 3);
  const std::string tag = qorvane::argText(L, 4);

  auto* request = new HttpRequest();
  sharedUpdateCallback.startDownload(request, callbackName, savePath);
  request->setUrl(url.c_str());
  request->setRequestType(HttpRequest::Type::GET);
  request->setResponseCallback(&sharedUpdateCallback, httpresponse_selector(QorUpdateCallback::onHttpRequestCompleted));
  request->setTag(tag.c_str());
  HttpClient::getInstance()->send(request);
  request->release();
  return 0;
}

int C_Patch_getDownloaded(lua_State* L) {
  HttpRequest* request = sharedUpdateCallback.lastRequest();
  const int32_t received =
      request == nullptr ? 0 : request->getWriteProgress()->downloadedBytes.load(std::memory_order_relaxed);
  lua_pushnumber(L, received);
  return 1;
}
