// The HTTP client's queue, its network thread running one transfer at a time, and the
// delivery of each response to its target on the main thread.
#include "platform/engine/network/HttpClient.h"

#include <strings.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine_ext/network/WriteProgress.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpResponse.h"
#include "platform/engine/network/HttpTransfer.h"

namespace cocos2d {
namespace network {

struct HttpClient::Delivery {
  HttpClient* client;  // null once the client has ended; touched on the main thread only
};

namespace {

HttpClient* gHttpClient = nullptr;

// The body of the transfer that runs on this thread, so that the header handler can size
// it once the server has told the length: a large body then grows without copies.
thread_local std::vector<char>* tBodyInTransfer = nullptr;

// A large body is filled page by page as it arrives; huge pages spare most of the faults.
void adviseHugePages(char* data, size_t length) {
  const uintptr_t pageSize = 2u << 20;
  const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + length) & ~(pageSize - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void reserveForContentLength(const char* line, size_t length) {
  static const char kName[] = "content-length:";
  const size_t nameLength = sizeof kName - 1;
  if (tBodyInTransfer == nullptr || length <= nameLength || strncasecmp(line, kName, nameLength) != 0) return;
  std::string value(line + nameLength, length - nameLength);
  char* end = nullptr;
  unsigned long long declared = std::strtoull(value.c_str(), &end, 10);
  // A body past the progress counter's range is refused anyway; a claim that cannot be
  // met leaves the buffer to grow as data come.
  if (end == value.c_str() || value.find('-') != std::string::npos || declared > INT_MAX) return;
  try {
    tBodyInTransfer->reserve(static_cast<size_t>(declared));
  } catch (const std::exception&) {
    return;
  }
  adviseHugePages(tBodyInTransfer->data(), tBodyInTransfer->capacity());
}

size_t writeHeaderData(char* data, size_t size, size_t count, void* target) {
  const size_t length = size * count;
  auto* header = static_cast<std::vector<char>*>(target);
  try {
    header->insert(header->end(), data, data + length);
  } catch (const std::exception&) {
    return 0;  // libcurl ends the transfer as failed
  }
  reserveForContentLength(data, length);
  return length;
}

void deliverResponse(HttpClient* client, HttpResponse* response) {
  HttpRequest* request = response->getHttpRequest();
  Ref* target = request->getTarget();
  SEL_HttpResponse selector = request->getSelector();
  if (client != nullptr && target != nullptr && selector != nullptr) (target->*selector)(client, response);
  response->release();
  request->release();  // the hold that send took
}

}  // namespace

namespace {
// The scheme as libcurl reads the URL (any case; none given means http). A URL it cannot
// read counts as https, the stricter: its transfer fails anyway.
bool isHttps(const char* url) {
  CURLU* parsed = curl_url();
  char* scheme = nullptr;
  bool https = true;
  if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url, CURLU_GUESS_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
    https = std::strcmp(scheme, "https") == 0;
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return https;
}

// URLs come from scripts and redirects from servers: only the web's two schemes are spoken,
// so that neither can reach local files or other protocols, and a redirect chain ends. A
// transfer begun on https stays on it: a redirect to plain http would let anyone on the way
// answer (a patch is code that the next start runs).
bool restrictToWeb(HttpTransfer& transfer, const char* url) {
  return transfer.setOption(CURLOPT_PROTOCOLS_STR, "http,https") &&
         transfer.setOption(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https") &&
         transfer.setOption(CURLOPT_MAXREDIRS, 10L);
}
}  // namespace

HttpClient* HttpClient::getInstance() {
  if (gHttpClient == nullptr) gHttpClient = new HttpClient();
  return gHttpClient;
}

void HttpClient::destroyInstance() {
  delete gHttpClient;
  gHttpClient = nullptr;
}

HttpClient::HttpClient()
    : _scheduler(Director::getInstance()->getScheduler()), _delivery(std::make_shared<Delivery>(Delivery{this})) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _quit = true;
  }
  _queueChanged.notify_one();
  if (_thread.joinable()) _thread.join();
  for (HttpResponse* response : _pending) {
    HttpRequest* request = response->getHttpRequest();
    response->release();
    request->release();
  }
  _delivery->client = nullptr;
  curl_global_cleanup();
}

void HttpClient::send(HttpRequest* request) {
  if (request == nullptr) return;
  request->retain();
  // Made here rather than on the network thread so that reference counts are only ever
  // touched on the main thread.
  auto* response = new HttpResponse(request);
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _pending.push_back(response);
  }
  if (!_thread.joinable()) _thread = std::thread(&HttpClient::networkThread, this);
  _queueChanged.notify_one();
}

void HttpClient::enableCookies(const char* cookieFile) {
  std::lock_guard<std::mutex> lock(_settingsMutex);
  _cookieFilename = cookieFile != nullptr ? cookieFile : "";
}

std::string HttpClient::getCookieFilename() const {
  std::lock_guard<std::mutex> lock(_settingsMutex);
  return _cookieFilename;
}

void HttpClient::networkThread() {
  for (;;) {
    HttpResponse* response;
    {
      std::unique_lock<std::mutex> lock(_queueMutex);
      _queueChanged.wait(lock, [this] { return _quit || !_pending.empty(); });
      if (_quit) return;
      response = _pending.front();
      _pending.pop_front();
    }
    runTransfer(response);
    std::shared_ptr<Delivery> delivery = _delivery;
    _scheduler->performFunctionInCocosThread([delivery, response] { deliverResponse(delivery->client, response); });
  }
}

void HttpClient::runTransfer(HttpResponse* response) {
  HttpRequest* request = response->getHttpRequest();
  _errorBuffer[0] = '\0';
  long code = -1;
  bool done = false;
  if (request->getRequestType() != HttpRequest::Type::GET) {
    std::snprintf(_errorBuffer, sizeof _errorBuffer, "request type not supported");
  } else {
    HttpTransfer transfer;
    tBodyInTransfer = response->getResponseData();
    done = setUpTransfer(transfer, request, writeResponseData, response->getResponseData(), writeHeaderData,
                         response->getResponseHeader()) &&
           transfer.setOption(CURLOPT_FOLLOWLOCATION, 1L) && restrictToWeb(transfer, request->getUrl()) &&
           curl_easy_perform(transfer.handle()) == CURLE_OK &&
           curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &code) == CURLE_OK;
    tBodyInTransfer = nullptr;
  }
  response->setResponseCode(done ? code : -1);
  response->setSucceed(done);
  if (!done) response->setErrorBuffer(_errorBuffer);
}

}  // namespace network
}  // namespace cocos2d
