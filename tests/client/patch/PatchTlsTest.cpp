// Patch downloads over HTTPS: the server's chain and name are checked against the trust
// store, the system's by default or a CA file that the client names.
#include <fstream>
#include <string>

#include "platform/engine/network/HttpClient.h"
#include "platform/engine/platform/Application.h"
#include "platform/ios/LaunchOptions.h"
#include "tests/client/patch/PatchTestSupport.h"
#include "tests/support/TestCertificates.h"

using cocos2d::network::HttpClient;

TEST_F(PatchDownloadTest, HttpsTrustsOnlyTheConfiguredAuthorityForTheRightHost) {
  TestCertificateAuthority authority;
  const std::string caFile = dir + "/ca.pem";
  ASSERT_TRUE(authority.writeCertificate(caFile));
  ASSERT_TRUE(authority.issue("IP:127.0.0.1", dir + "/local.pem", dir + "/local.key"));
  ASSERT_TRUE(authority.issue("DNS:other.test", dir + "/other.pem", dir + "/other.key"));

  const struct {
    const char* name;
    const char* certificate;
    bool withCaFile;
    bool ok;
  } cases[] = {
      {"configured authority", "/local", true, true},
      {"system trust store", "/local", false, false},
      {"certificate for another host", "/other", true, false},
  };
  size_t calls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer tls;
    ASSERT_TRUE(tls.useTls(dir + c.certificate + ".pem", dir + c.certificate + ".key"));
    tls.on("/patch.lua", LoopbackHttpServer::reply(200, {"secure"}));
    HttpClient::getInstance()->setCAFile(c.withCaFile ? caFile : "");
    const std::string path = dir + "/out/" + std::to_string(calls) + ".lua";
    download(tls.url("/patch.lua"), path);
    EXPECT_EQ(awaitCalls(++calls).back(), (c.ok ? Call{"ok", "", path} : Call{"error", "errorcode"}));
    EXPECT_EQ(fileText(path), c.ok ? "secure" : "<absent>");
    EXPECT_EQ(tls.hits("/patch.lua"), c.ok ? 1 : 0);  // a refused server never sees the request
  }
}

// A patch is code that the next start runs: once a transfer has begun on HTTPS, a redirect
// to plain HTTP fails it (the former file stays, the HTTP server is never asked), while a
// redirect that stays on HTTPS is followed.
TEST_F(PatchDownloadTest, AnHttpsTransferIsNotRedirectedToPlainHttp) {
  TestCertificateAuthority authority;
  const std::string caFile = dir + "/ca.pem";
  ASSERT_TRUE(authority.writeCertificate(caFile));
  ASSERT_TRUE(authority.issue("IP:127.0.0.1", dir + "/local.pem", dir + "/local.key"));
  HttpClient::getInstance()->setCAFile(caFile);
  LoopbackHttpServer tls;
  ASSERT_TRUE(tls.useTls(dir + "/local.pem", dir + "/local.key"));
  server.on("/patch.lua", LoopbackHttpServer::reply(200, {"from plain http"}));
  tls.on("/patch.lua", LoopbackHttpServer::reply(200, {"secure"}));
  tls.on("/to-http", LoopbackHttpServer::reply(302, {}, "Location: " + server.url("/patch.lua") + "\r\n"));
  tls.on("/to-HTTP", LoopbackHttpServer::reply(301, {}, "Location: HTTP" + server.url("/patch.lua").substr(4) + "\r\n"));
  tls.on("/to-https", LoopbackHttpServer::reply(302, {}, "Location: /patch.lua\r\n"));

  const struct {
    std::string url;
    bool ok;
  } cases[] = {
      {tls.url("/to-http"), false},
      {tls.url("/to-HTTP"), false},
      {"HTTPS" + tls.url("/to-http").substr(5), false},
      {tls.url("/to-https"), true},
  };
  size_t calls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string path = dir + "/patch-" + std::to_string(calls) + ".lua";
    { std::ofstream(path) << "former"; }
    download(c.url, path);
    EXPECT_EQ(awaitCalls(++calls).back(), (c.ok ? Call{"ok", "", path} : Call{"error", "errorcode"}));
    EXPECT_EQ(fileText(path), c.ok ? "secure" : "former");
  }
  EXPECT_EQ(server.hits("/patch.lua"), 0);
}

TEST_F(PatchDownloadTest, TheLaunchGivesTheClientTheCaFileOfTheCommandLine) {
  // Its launch handler declines, so that run() does its set-up and starts no frame loop.
  struct DecliningApplication : cocos2d::Application {
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  const struct {
    const char* name;
    std::string caFile;
  } cases[] = {
      {"--ca-file given", dir + "/from-the-command-line.pem"},
      {"no --ca-file", ""},
  };
  ios::LaunchOptions options = ios::launchOptions();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options.caFile = c.caFile;
    ios::setLaunchOptions(options);
    HttpClient::destroyInstance();
    DecliningApplication().run();
    EXPECT_EQ(HttpClient::getInstance()->getCAFile(), c.caFile);
  }
}
