// The fixture of the patch-download tests: the engine's Lua state with the patch functions,
// a Lua callback that records its arguments, a scratch directory and a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"

class PatchDownloadTest : public ::testing::Test {
 protected:
  using Call = std::vector<std::string>;

  void SetUp() override;
  void TearDown() override;

  // C_Patch_download(url, savePath, callbackName, "tag") from Lua.
  void download(const std::string& url, const std::string& savePath, const std::string& callbackName = "onPatch");
  // C_Patch_getDownloaded() from Lua; -1 when it gives no number.
  double downloaded();
  // Pumps the main thread until the callback named (a global function recording into the
  // table of the same name with "Calls" appended) has been called n times in all.
  std::vector<Call> awaitCalls(size_t n, const std::string& callbackName = "onPatch");
  // Defines a recording callback.
  void defineCallback(const std::string& name);

  // The whole file, or "<absent>" when it cannot be opened.
  static std::string fileText(const std::string& path);
  static bool exists(const std::string& path);

  testsupport::TempDirectory scratch{"patch"};
  const std::string dir = scratch.path();  // goes after TearDown has ended the transfers
  // Handlers wait on these from the server's thread, so they end after the server.
  Gate firstGate;
  Gate secondGate;
  LoopbackHttpServer server;
};

// A Lua string literal of arbitrary bytes.
std::string luaLiteral(const std::string& bytes);
