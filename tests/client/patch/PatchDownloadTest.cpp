// Patch downloads from a loopback server: what the callback receives, what lands on disk,
// and the progress count before, during and after a download and once the next starts.
#include <chrono>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
}

#include "client/QorUpdateCallback.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpClient.h"
#include "tests/client/patch/PatchTestSupport.h"
#include "tests/support/SchedulerPump.h"

using cocos2d::network::HttpClient;
using Connection = LoopbackHttpServer::Connection;

// The count before any download of the process is the script-level test's (a fresh process);
// here other tests may have downloaded before.
TEST_F(PatchDownloadTest, ProgressDuringAfterAndWhenTheNextStarts) {
  const std::string body = std::string(100, 'a') + std::string(200, 'b');
  server.on("/slow", [this, body](Connection& c) {
    c.send(LoopbackHttpServer::head(200, 300) + body.substr(0, 100));
    if (firstGate.wait()) c.send(body.substr(100));
  });
  server.on("/next", [this](Connection& c) {
    c.send(LoopbackHttpServer::head(200, 3));
    if (secondGate.wait()) c.send("xyz");
  });

  const std::string path = dir + "/top/sub/f.bin";
  download(server.url("/slow"), path);
  EXPECT_TRUE(pumpUntil([&] { return downloaded() == 100; })) << downloaded();
  EXPECT_TRUE(awaitCalls(0).empty());
  firstGate.open();
  EXPECT_EQ(awaitCalls(1), (std::vector<Call>{{"ok", "", path}}));
  EXPECT_EQ(fileText(path), body);
  EXPECT_EQ(downloaded(), 300);
  pumpUntil([] { return false; }, std::chrono::milliseconds(50));  // frames go by
  EXPECT_EQ(downloaded(), 300);  // it stays until the next download

  download(server.url("/next"), dir + "/next.bin");
  EXPECT_EQ(downloaded(), 0);
  secondGate.open();
  EXPECT_EQ(awaitCalls(2).back(), (Call{"ok", "", dir + "/next.bin"}));
  EXPECT_EQ(downloaded(), 3);
}

TEST_F(PatchDownloadTest, OutcomesOfServerReplies) {
  const std::string chunks = std::string(100, 'a') + std::string(200, 'b') + std::string(50, 'c');
  server.on("/chunks", LoopbackHttpServer::reply(200, {chunks.substr(0, 100), chunks.substr(100, 200), chunks.substr(300)}));
  server.on("/empty", LoopbackHttpServer::reply(200, {}));
  server.on("/partial", LoopbackHttpServer::reply(206, {"partial"}));
  server.on("/moved", LoopbackHttpServer::reply(301, {"moved"}, "Location: /chunks\r\n"));
  server.on("/to-file", LoopbackHttpServer::reply(302, {"away"}, "Location: file:///etc/hostname\r\n"));
  server.on("/cut", [](Connection& c) { c.send(LoopbackHttpServer::head(200, 1000) + std::string(100, 'x')); });
  server.on("/stall", [this](Connection& c) {
    c.send(LoopbackHttpServer::head(200, 100) + std::string(10, 's'));
    firstGate.wait(std::chrono::milliseconds(5000));
  });
  HttpClient::getInstance()->setTimeoutForRead(1);

  struct Case {
    const char* path;
    bool written;  // ok and a file, else error and neither file nor directory
    std::string body;
    double counted;
  } cases[] = {
      {"/chunks", true, chunks, 350},
      {"/empty", true, "", 0},
      {"/moved", true, chunks, 350},
      {"/missing", false, "", 8},  // the 404 page is counted though not written
      {"/partial", false, "", 7},
      {"/to-file", false, "", 0},  // a server cannot send the client to local files
      {"/cut", false, "", 100},
      {"/stall", false, "", 10},
  };
  size_t calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string top = dir + c.path;
    const std::string path = top + "/sub/f.bin";
    download(server.url(c.path), path);
    const std::vector<Call> got = awaitCalls(++calls);
    ASSERT_EQ(got.size(), calls);
    EXPECT_EQ(got.back(), (c.written ? Call{"ok", "", path} : Call{"error", "errorcode"}));
    EXPECT_EQ(fileText(path), c.written ? c.body : "<absent>");
    EXPECT_EQ(exists(top), c.written);
    EXPECT_EQ(downloaded(), c.counted);
  }
  firstGate.open();
}

TEST_F(PatchDownloadTest, OnlyWebUrlsAreFetched) {
  const char* urls[] = {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/x"};
  size_t calls = 0;
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    const std::string path = dir + "/local/f.bin";
    download(url, path);
    const std::vector<Call> got = awaitCalls(++calls);
    ASSERT_EQ(got.size(), calls);
    EXPECT_EQ(got.back(), (Call{"error", "errorcode"}));
    EXPECT_EQ(fileText(path), "<absent>");
  }
}

TEST_F(PatchDownloadTest, OverlappingDownloadsKeepTheirOwnPathsAndCallbacks) {
  defineCallback("onFirst");
  defineCallback("onSecond");
  server.on("/one", LoopbackHttpServer::reply(200, {"first body"}));
  server.on("/two", LoopbackHttpServer::reply(200, {"second"}));
  // The second starts before the first's completion has been delivered.
  download(server.url("/one"), dir + "/a/one.bin", "onFirst");
  download(server.url("/two"), dir + "/b/two.bin", "onSecond");
  EXPECT_EQ(awaitCalls(1, "onFirst"), (std::vector<Call>{{"ok", "", dir + "/a/one.bin"}}));
  EXPECT_EQ(awaitCalls(1, "onSecond"), (std::vector<Call>{{"ok", "", dir + "/b/two.bin"}}));
  EXPECT_EQ(fileText(dir + "/a/one.bin"), "first body");
  EXPECT_EQ(fileText(dir + "/b/two.bin"), "second");
  EXPECT_EQ(downloaded(), 6);  // the last one started
}

TEST_F(PatchDownloadTest, MissingArgumentsEndAsAFailedTransferHeldOnlyByTheCallback) {
  lua_State* L = cocos2d::LuaEngine::getInstance()->getLuaStack()->getLuaState();
  ASSERT_EQ(luaL_dostring(L, "return select('#', C_Patch_download())"), 0);
  EXPECT_EQ(lua_tonumber(L, -1), 0);  // no results
  lua_settop(L, 0);
  cocos2d::network::HttpRequest* request = sharedUpdateCallback.lastRequest();
  ASSERT_NE(request, nullptr);
  // Once delivered, only the callback object still holds the request.
  EXPECT_TRUE(pumpUntil([&] { return request->getReferenceCount() == 1; }));
  EXPECT_EQ(downloaded(), 0);
}
