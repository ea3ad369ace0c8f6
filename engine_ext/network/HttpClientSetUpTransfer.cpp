// The HTTP client's per-transfer set-up: time-outs, verified transport security, headers,
// cookies, and the request's progress record as the target of body data.
#include <mutex>

#include "engine_ext/network/WriteProgress.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpTransfer.h"

namespace cocos2d {
namespace network {

void HttpClient::setCAFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(_settingsMutex);
  _caFile = path;
}

std::string HttpClient::getCAFile() const {
  std::lock_guard<std::mutex> lock(_settingsMutex);
  return _caFile;
}

bool HttpClient::setUpTransfer(HttpTransfer& transfer, HttpRequest* request, WriteCallback writeBody,
                               std::vector<char>* body, WriteCallback writeHeader, std::vector<char>* header) {
  if (transfer.handle() == nullptr) return false;
  if (!transfer.setOption(CURLOPT_ERRORBUFFER, _errorBuffer) ||
      !transfer.setOption(CURLOPT_TIMEOUT, static_cast<long>(getTimeoutForRead())) ||
      !transfer.setOption(CURLOPT_CONNECTTIMEOUT, static_cast<long>(getTimeoutForConnect()))) {
    return false;
  }

  // Every transfer checks the server's chain and name. A failure to set these only happens
  // when memory runs out, and libcurl then keeps its default, which verifies too.
  transfer.setOption(CURLOPT_SSL_VERIFYPEER, 1L);
  transfer.setOption(CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caFile = getCAFile();
  if (!caFile.empty()) transfer.setOption(CURLOPT_CAINFO, caFile.c_str());
  transfer.setOption(CURLOPT_NOSIGNAL, 1L);  // a signal for time-outs would hit any thread

  if (!request->getHeaders().empty()) {
    for (const std::string& line : request->getHeaders()) {
      curl_slist* grown = curl_slist_append(transfer.headers(), line.c_str());
      if (grown == nullptr) return false;
      transfer.headers() = grown;
    }
    if (!transfer.setOption(CURLOPT_HTTPHEADER, transfer.headers())) return false;
  }

  const std::string cookieFile = getCookieFilename();
  if (!cookieFile.empty() && (!transfer.setOption(CURLOPT_COOKIEFILE, cookieFile.c_str()) ||
                              !transfer.setOption(CURLOPT_COOKIEJAR, cookieFile.c_str()))) {
    return false;
  }

  WriteProgress* progress = request->getWriteProgress();
  progress->request = request;
  progress->buffer = body;

  return transfer.setOption(CURLOPT_URL, request->getUrl()) && transfer.setOption(CURLOPT_WRITEFUNCTION, writeBody) &&
         transfer.setOption(CURLOPT_WRITEDATA, static_cast<void*>(progress)) &&
         transfer.setOption(CURLOPT_HEADERFUNCTION, writeHeader) &&
         transfer.setOption(CURLOPT_HEADERDATA, static_cast<void*>(header));
}

}  // namespace network
}  // namespace cocos2d
