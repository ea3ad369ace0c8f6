// Save paths of patch downloads: how they are escaped into the completion call, the cut
// carriage return, a bare file name, and the paths that cannot be written.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "client/QorUpdateCallback.h"
#include "tests/client/patch/PatchTestSupport.h"

using Connection = LoopbackHttpServer::Connection;

namespace {

// Downloads patches from a loopback server and checks, for each save path, both the arguments that
// the Lua callback recorded and what is on disk; the first test compares only the text of the
// completion call. The directory listing leaves out "." and "..", so a leftover temporary file
// shows up as an extra name. A directory that cannot be opened lists as empty.
std::set<std::string> entries(const std::string& directory) {
  std::set<std::string> names;
  if (DIR* d = opendir(directory.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

}  // namespace

TEST(CompletionChunk, PathWrittenAsAnEscapedLuaString) {
  // Control bytes and 0x7f are expected as three-digit decimal escapes. The padding matters before
  // a digit: byte 1 followed by "2" gives \0012, while \12 would be read by Lua as byte 10. Bytes
  // from 0x80 stay as they are.
  const struct {
    std::string path;
    std::string chunk;
  } cases[] = {
      {"/p/plain.lua", R"(done("ok", "", "/p/plain.lua"))"},
      {"/p/a\"b", R"(done("ok", "", "/p/a\"b"))"},
      {"/p/a\\b", R"(done("ok", "", "/p/a\\b"))"},
      {std::string("/p/\x01" "2\x1f\x7f\x80\xff", 9), "done(\"ok\", \"\", \"/p/\\0012\\031\\127\x80\xff\")"},
      {"/p/tab\there\nline", R"(done("ok", "", "/p/tab\009here\010line"))"},
  };
  for (const auto& c : cases) EXPECT_EQ(completionChunk("done", {"ok", "", c.path}), c.chunk);
  // The function name goes in without quotes, so a dotted name calls a field of a table.
  EXPECT_EQ(completionChunk("a.b", {"error", "errorcode"}), R"(a.b("error", "errorcode"))");
}

TEST_F(PatchDownloadTest, SavePathsReachTheCallbackAsWritten) {
  server.on("/patch", LoopbackHttpServer::reply(200, {"patched"}));
  const struct {
    const char* name;
    std::string savePath;  // below the scratch directory
    std::string written;   // the file made, and the path the callback receives
  } cases[] = {
      {"double quote", "/q\"uote.lua", "/q\"uote.lua"},
      {"backslash", "/back\\slash.lua", "/back\\slash.lua"},
      {"control byte before a digit", std::string("/ctl\x01") + "9.lua", std::string("/ctl\x01") + "9.lua"},
      {"trailing carriage return", "/sub/cr.lua\r", "/sub/cr.lua"},
      {"only one carriage return is cut", "/sub/crcr.lua\r\r", "/sub/crcr.lua\r"},
  };
  // The callback's table is not emptied between rows, so each row waits for one more call in total
  // and reads the last.
  size_t calls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    download(server.url("/patch"), dir + c.savePath);
    EXPECT_EQ(awaitCalls(++calls).back(), (Call{"ok", "", dir + c.written}));
    EXPECT_EQ(fileText(dir + c.written), "patched");
  }
}

TEST_F(PatchDownloadTest, UnwritablePathsGiveWriteFileError) {
  server.on("/patch", LoopbackHttpServer::reply(200, {"patched"}));
  const std::string cases[] = {dir, dir + "/", ""};
  size_t calls = 0;
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    download(server.url("/patch"), path);
    // The transfer itself succeeded, so the status stays "ok" and only the second argument tells
    // of the failed write.
    EXPECT_EQ(awaitCalls(++calls).back(), (Call{"ok", "writefileerror", path}));
  }
  EXPECT_TRUE(entries(dir).empty());  // no temporary file left behind
}

TEST_F(PatchDownloadTest, FailedWriteKeepsTheOldFile) {
  server.on("/big", LoopbackHttpServer::reply(200, {std::string(4096, 'n')}));
  const std::string path = dir + "/Script/InitGame.lua";
  download(server.url("/big"), dir + "/Script/first.lua");  // makes the directory
  awaitCalls(1);
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the limit drops.
  std::ofstream(path) << "packaged";

  // Writes past 1000 bytes fail with EFBIG instead of raising SIGXFSZ.
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit changes, because an unprivileged process could not raise a lowered hard
  // limit again. The body of 4096 bytes passes 1000, so its write fails part way.
  small.rlim_cur = 1000;
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  download(server.url("/big"), path);
  // The limit must hold until the callback has come, since the write happens during this wait.
  const std::vector<Call> calls = awaitCalls(2);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(calls.back(), (Call{"ok", "writefileerror", path}));
  EXPECT_EQ(fileText(path), "packaged");
  EXPECT_EQ(entries(dir + "/Script"), (std::set<std::string>{"InitGame.lua", "first.lua"}));
}

TEST_F(PatchDownloadTest, BareFileNameIsWrittenInTheCurrentDirectory) {
  server.on("/patch", LoopbackHttpServer::reply(200, {"patched"}));
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  download(server.url("/patch"), "bare.lua");
  const std::vector<Call> calls = awaitCalls(1);
  // The working directory belongs to the whole process, so it is put back before any check, but
  // only after the download has ended.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(calls.back(), (Call{"ok", "", "bare.lua"}));
  EXPECT_EQ(fileText(dir + "/bare.lua"), "patched");
  EXPECT_EQ(entries(dir), (std::set<std::string>{"bare.lua"}));
}
