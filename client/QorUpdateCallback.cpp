// Completion of a patch download: the body goes to a temporary file beside the target and
// replaces it only when whole, then the script's callback is run with the outcome.
#include "client/QorUpdateCallback.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine_ext/platform/PathHelpers.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpResponse.h"
#include "platform/engine/platform/FileUtils.h"

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

// One object serves overlapping downloads. startDownload files the callback name and path under
// the request's pointer and has to run before the request is sent. On completion that entry is
// taken out, a 200 body is saved through replaceFile, and the Lua chunk from completionChunk is
// run.
QorUpdateCallback sharedUpdateCallback;

namespace {

// Control bytes become decimal escapes: a newline followed by 5 gives \0105, which Lua reads as
// byte 10 and then 5. Bytes from 128 up pass unchanged, so UTF-8 text survives.
std::string luaStringLiteral(const std::string& text) {
  std::string literal = "\"";
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      literal += '\\';
      literal += static_cast<char>(c);
    } else if (c < 32 || c == 127) {
      // Always three digits, so that a digit after the byte cannot join its escape.
      const char digits[] = {'\\', static_cast<char>('0' + c / 100), static_cast<char>('0' + c / 10 % 10),
                             static_cast<char>('0' + c % 10)};
      literal.append(digits, sizeof digits);
    } else {
      literal += static_cast<char>(c);
    }
  }
  return literal + "\"";
}

bool writeAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    // write may take only part of the data, so the loop advances by what was accepted. A result of
    // 0 counts as failure, or the loop might never end.
    ssize_t written = ::write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// A new file in the directory of path, created with the permissions a plain create gives.
int createTemporaryBeside(const std::string& path, std::string* temporaryPath) {
  // rename cannot cross file systems, so the temporary file shares the target's directory:
  // "a/b.zip" gives "a/", and a bare name gives the working directory.
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryPath = directory + ".qorpatch-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(temporaryPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try with the next counter value; other errors end
    // the search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes body to path so that path holds either its old contents or the whole body.
bool replaceFile(const std::string& path, const std::vector<char>& body) {
  if (path.empty()) return false;
  std::string temporaryPath;
  int fd = createTemporaryBeside(path, &temporaryPath);
  if (fd < 0) return false;
  bool written = writeAll(fd, body.data(), body.size());
  // close comes first in the expression so that the descriptor is released even after a failed
  // write, and its own failure also counts.
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    ::unlink(temporaryPath.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string completionChunk(const std::string& callbackName, std::initializer_list<std::string> arguments) {
  std::string chunk = callbackName + "(";
  const char* separator = "";
  for (const std::string& argument : arguments) {
    chunk += separator + luaStringLiteral(argument);
    separator = ", ";
  }
  return chunk + ")";
}

void QorUpdateCallback::startDownload(HttpRequest* request, const std::string& callbackName,
                                      const std::string& savePath) {
  _callbackName = callbackName;
  _savePath = savePath;
  // Retained before the old one is released, so that passing the same request twice cannot free it
  // in between.
  request->retain();
  CC_SAFE_RELEASE(_request);
  _request = request;
  _inFlight[request] = Download{callbackName, savePath};
}

void QorUpdateCallback::onHttpRequestCompleted(HttpClient* client, HttpResponse* response) {
  // The latest download's name and path serve as the fallback for a request that has no entry.
  Download download{_callbackName, _savePath};
  auto entry = _inFlight.find(response->getHttpRequest());
  if (entry != _inFlight.end()) {
    download = std::move(entry->second);
    _inFlight.erase(entry);
  }

  std::string chunk;
  if (response->getResponseCode() == 200) {
    cocos2d::FileUtils::getInstance()->createDir(cocos2d::getDirectoryName(download.savePath));
    std::string path = download.savePath;
    if (!path.empty() && path.back() == '\r') path.pop_back();
    const bool saved = replaceFile(path, *response->getResponseData());
    // "ok" reports the 200 response; a failed save shows only in the second argument, as in
    // f("ok", "writefileerror", "a/b.zip").
    chunk = completionChunk(download.callbackName, {"ok", saved ? "" : "writefileerror", path});
  } else {
    chunk = completionChunk(download.callbackName, {"error", "errorcode"});
  }
  cocos2d::LuaEngine::getInstance()->executeString(chunk.c_str());
}
