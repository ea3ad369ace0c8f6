// A small HTTP and HTTPS server on 127.0.0.1 for tests and benchmarks: each path has a
// handler that writes the raw response, so tests can send chunks, stall or cut a body.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

class LoopbackHttpServer {
 public:
  // One accepted connection; the server closes it when the handler returns.
  class Connection {
   public:
    // The request line and header lines as received.
    const std::string& request() const { return _request; }
    // False once the peer has gone.
    bool send(const std::string& bytes);
    bool send(const char* data, size_t length);

   private:
    friend class LoopbackHttpServer;
    int _fd = -1;
    SSL* _ssl = nullptr;
    std::string _request;
  };
  using Handler = std::function<void(Connection&)>;

  // Stops by itself after lifetime, so that a test that forgets it cannot hang.
  explicit LoopbackHttpServer(std::chrono::seconds lifetime = std::chrono::seconds(120));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Serves HTTPS with this certificate chain and key; call before the first request.
  bool useTls(const std::string& certificateFile, const std::string& keyFile);
  // Paths without a handler get 404.
  void on(const std::string& path, Handler handler);
  // http://127.0.0.1:port/path (https when TLS is on).
  std::string url(const std::string& path) const;
  int port() const { return _port; }
  // How many requests arrived for path.
  int hits(const std::string& path) const;

  // Response head with Content-Length (omitted when contentLength < 0) and Connection: close.
  static std::string head(int status, long long contentLength, const std::string& extraHeaders = "");
  // A handler sending a complete response, its body in the given pieces, flushed one by one.
  static Handler reply(int status, std::vector<std::string> pieces, const std::string& extraHeaders = "");

 private:
  void serve(std::chrono::steady_clock::time_point deadline);
  void handle(int fd);

  int _listenFd = -1;
  int _port = 0;
  SSL_CTX* _tls = nullptr;
  mutable std::mutex _mutex;
  std::map<std::string, Handler> _handlers;
  std::map<std::string, int> _hits;
  bool _stop = false;
  std::thread _thread;
};

// A latch that a handler waits on (for a bounded time) until the test opens it.
class Gate {
 public:
  void open();
  // True when opened within the timeout.
  bool wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

 private:
  std::mutex _mutex;
  std::condition_variable _opened;
  bool _open = false;
};
