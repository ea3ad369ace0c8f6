// The HTTP client against a loopback server: response codes and bodies, redirects, failed
// and timed-out transfers, headers and cookies, ownership of requests and delivery thread.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/network/HttpClient.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpResponse.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SchedulerPump.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using namespace cocos2d::network;

namespace {

// Values are copied out during the callback, so a test can check them after the response and its
// request are gone.
struct Received {
  long code;
  bool succeed;
  std::string body;
  std::string header;
  std::string url;
  // The request's own download counter, read at delivery. Tests compare it with the body's length,
  // also for transfers that failed midway.
  int32_t counted;
  std::thread::id thread;
};

// Derives from Ref because a request retains its callback target, which lets a test read the hold
// from the reference count.
class Receiver : public Ref {
 public:
  void onResponse(HttpClient*, HttpResponse* response) {
    HttpRequest* request = response->getHttpRequest();
    const std::vector<char>& body = *response->getResponseData();
    const std::vector<char>& header = *response->getResponseHeader();
    received.push_back(Received{response->getResponseCode(), response->isSucceed(),
                                std::string(body.begin(), body.end()), std::string(header.begin(), header.end()),
                                request->getUrl(), request->getWriteProgress()->downloadedBytes.load(),
                                std::this_thread::get_id()});
  }
  std::vector<Received> received;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // The client goes first, while the server, the gate and the receiver still exist, since members
  // are destroyed only after TearDown. The release then gives up the fixture's own reference from
  // new.
  void TearDown() override {
    HttpClient::destroyInstance();
    receiver->release();
  }

  void get(const std::string& url, const std::vector<std::string>& headers = {}) {
    auto* request = new HttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(HttpRequest::Type::GET);
    request->setHeaders(headers);
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    HttpClient::getInstance()->send(request);
    // Drops only the reference from new. The client holds its own from send() until the response
    // is delivered.
    request->release();
  }

  // The request heads that /echo has seen since the last call.
  std::string takeSeen() {
    std::lock_guard<std::mutex> lock(seenMutex);
    std::string text;
    // Swapping with an empty string under the lock returns the text and resets it in one step, so
    // no head is lost or returned twice.
    text.swap(seen);
    return text;
  }

  // Waits for n responses in all.
  const std::vector<Received>& await(size_t n) {
    // The count runs from the start of the test, as received is never cleared: after await(3), two
    // more requests need await(5). A time-out only records a failure and still returns, so callers
    // check the size before indexing.
    EXPECT_TRUE(pumpUntil([&] { return receiver->received.size() >= n; }));
    return receiver->received;
  }

  Receiver* receiver = new Receiver();
  // Handlers use these from the server's thread, so they end after the server.
  Gate gate;
  std::mutex seenMutex;
  std::string seen;
  // Declared last, hence destroyed first; a member that handlers use must stay above it.
  LoopbackHttpServer server;
};

// A port on which nothing listens.
int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero from the initializer, so the system picks a free one, which getsockname
  // then reports.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  // The socket was bound but never listened, so a connection to this port finds no server.
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace

TEST_F(HttpClientTest, ResponsesInOrderWithCodesAndBodies) {
  server.on("/chunks", LoopbackHttpServer::reply(200, {std::string(100, 'a'), std::string(200, 'b'), "ccc"}));
  server.on("/empty", LoopbackHttpServer::reply(200, {}));
  server.on("/partial", LoopbackHttpServer::reply(206, {"part"}));
  server.on("/old", LoopbackHttpServer::reply(302, {}, "Location: /chunks\r\n"));
  // The head promises 1000 bytes but only 5 follow, so the transfer fails with -1 while those 5
  // are still delivered and counted.
  server.on("/cut", [](LoopbackHttpServer::Connection& c) { c.send(LoopbackHttpServer::head(200, 1000) + "short"); });
  struct Case {
    std::string url;
    long code;
    // Tells whether the transfer completed, not whether the status was good: the 404 case expects
    // true.
    bool succeed;
    std::string body;
  } cases[] = {
      {server.url("/chunks"), 200, true, std::string(100, 'a') + std::string(200, 'b') + "ccc"},
      {server.url("/empty"), 200, true, ""},
      {server.url("/missing"), 404, true, "not here"},
      {server.url("/partial"), 206, true, "part"},
      {server.url("/old"), 200, true, std::string(100, 'a') + std::string(200, 'b') + "ccc"},
      {server.url("/cut"), -1, false, "short"},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", -1, false, ""},
      {"not a url", -1, false, ""},
  };
  // All requests are queued before any wait, so matching got[k] with cases[k] below also checks
  // that responses arrive in sending order.
  for (const Case& c : cases) get(c.url);
  const std::vector<Received>& got = await(std::size(cases));
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(cases[k].url);
    // The request keeps the address it was given: the /old case reports /old although its body
    // came from /chunks.
    EXPECT_EQ(got[k].url, cases[k].url);
    EXPECT_EQ(got[k].code, cases[k].code);
    EXPECT_EQ(got[k].succeed, cases[k].succeed);
    EXPECT_EQ(got[k].body, cases[k].body);
    EXPECT_EQ(got[k].counted, static_cast<int32_t>(cases[k].body.size()));
    EXPECT_EQ(got[k].thread, std::this_thread::get_id());
  }
  // The three chunks add up to 100 + 200 + 3 = 303 bytes.
  EXPECT_NE(got[0].header.find("Content-Length: 303"), std::string::npos);
  EXPECT_EQ(server.hits("/chunks"), 2);  // once directly, once through the redirect
}

TEST_F(HttpClientTest, WholeTransferTimeOutEndsAStalledBody) {
  server.on("/stall", [this](LoopbackHttpServer::Connection& c) {
    c.send(LoopbackHttpServer::head(200, 100) + "0123456789");
    // Keeps the connection open with 90 of the 100 promised bytes unsent, for at most 4 seconds.
    gate.wait(std::chrono::milliseconds(4000));
  });
  HttpClient::getInstance()->setTimeoutForRead(1);
  const auto started = std::chrono::steady_clock::now();
  get(server.url("/stall"));
  const std::vector<Received>& got = await(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].code, -1);
  EXPECT_EQ(got[0].counted, 10);  // what arrived before the time-out stays counted
  // The bound lies between the client's limit of 1 second and the handler's 4, so a transfer ended
  // by the handler giving up would not pass.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  // Lets the handler return now instead of waiting out its 4 seconds.
  gate.open();
}

TEST_F(HttpClientTest, SendsHeadersAndKeepsCookiesOnlyWithACookieFile) {
  server.on("/set", LoopbackHttpServer::reply(200, {"set"}, "Set-Cookie: flavour=plain; Path=/\r\n"));
  server.on("/echo", [this](LoopbackHttpServer::Connection& c) {
    {
      std::lock_guard<std::mutex> lock(seenMutex);
      seen += c.request();
    }
    LoopbackHttpServer::reply(200, {"echo"})(c);
  });
  testsupport::TempDirectory directory("cookies");
  // With an empty path the jar would land in the root directory, so the test stops here.
  ASSERT_FALSE(directory.path().empty());
  const std::string jar = directory.path() + "/jar.txt";

  get(server.url("/echo"), {"X-First: 1", "X-Second: 2"});
  get(server.url("/set"));
  get(server.url("/echo"));
  // All three must finish before cookies are enabled, or a later one might already run with the
  // jar.
  await(3);
  std::string first = takeSeen();
  EXPECT_NE(first.find("X-First: 1\r\nX-Second: 2\r\n"), std::string::npos);
  // The text holds both /echo heads, and the second was sent after /set, so a kept cookie would
  // show here.
  EXPECT_EQ(first.find("Cookie:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(jar));

  // The first cookie was not kept, so /set has to be requested again.
  HttpClient::getInstance()->enableCookies(jar.c_str());
  get(server.url("/set"));
  get(server.url("/echo"));
  await(5);
  EXPECT_NE(takeSeen().find("Cookie: flavour=plain"), std::string::npos);
  // Read while the client still exists: the jar must be on disk by the time the response is
  // delivered.
  std::ifstream saved(jar);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("flavour"), std::string::npos);
}

TEST_F(HttpClientTest, HoldsEachRequestUntilItsResponseIsDelivered) {
  server.on("/held", [this](LoopbackHttpServer::Connection& c) {
    // Holds the reply back so the reference counts below are read while the request is still in
    // flight.
    gate.wait();
    LoopbackHttpServer::reply(200, {"held"})(c);
  });
  auto* request = new HttpRequest();
  request->setUrl(server.url("/held").c_str());
  request->setRequestType(HttpRequest::Type::GET);
  request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
  EXPECT_EQ(receiver->getReferenceCount(), 2u);  // the request holds its target
  HttpClient::getInstance()->send(request);
  EXPECT_EQ(request->getReferenceCount(), 3u);  // ours, the client's and its response's
  request->release();
  gate.open();
  ASSERT_EQ(await(1).size(), 1u);
  EXPECT_EQ(receiver->received[0].body, "held");
  // Delivered: the request is gone, and with it the hold on the target.
  EXPECT_EQ(receiver->getReferenceCount(), 1u);
}

TEST_F(HttpClientTest, RefusesMethodsItDoesNotRun) {
  auto* request = new HttpRequest();
  request->setUrl(server.url("/posted").c_str());
  request->setRequestType(HttpRequest::Type::POST);
  request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
  // A refused request still reaches its callback, with code -1 and without a hit on the server.
  HttpClient::getInstance()->send(request);
  request->release();
  ASSERT_EQ(await(1).size(), 1u);
  EXPECT_EQ(receiver->received[0].code, -1);
  EXPECT_EQ(server.hits("/posted"), 0);
}
