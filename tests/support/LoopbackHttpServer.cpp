// The loopback test server: one connection at a time, read with time limits, answered by
// the handler of its path.
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <cstring>

// Runs an accept loop on its own thread: serve waits for a client, and handle reads the request
// head, counts the path, runs its handler and closes the socket. Handlers answer through
// Connection::send, which writes through TLS when the connection has an SSL object and straight to
// the socket otherwise. Test threads may add handlers or read counts meanwhile, so _mutex guards
// the tables, the TLS context and the stop flag. Gate is a separate latch that holds a handler
// back until another thread opens it.
LoopbackHttpServer::LoopbackHttpServer(std::chrono::seconds lifetime) {
  signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test
  _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // sin_port stays 0, so bind picks a free port and getsockname reads it back into the same
  // struct.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(_listenFd, 16) == 0 &&
      getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    _port = ntohs(address.sin_port);
  }
  const auto deadline = std::chrono::steady_clock::now() + lifetime;
  // Started last, because serve reads _listenFd without the lock.
  _thread = std::thread([this, deadline] { serve(deadline); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  // The thread polls and accepts on _listenFd and uses _tls, so it must end before either is
  // released. A running handler is waited for, not interrupted.
  _thread.join();
  close(_listenFd);
  if (_tls != nullptr) SSL_CTX_free(_tls);
}

bool LoopbackHttpServer::useTls(const std::string& certificateFile, const std::string& keyFile) {
  SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
  // Both files load into a local context, so a failure leaves _tls as it was.
  if (tls == nullptr || SSL_CTX_use_certificate_chain_file(tls, certificateFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(tls, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
    SSL_CTX_free(tls);
    return false;
  }
  std::lock_guard<std::mutex> lock(_mutex);
  _tls = tls;
  return true;
}

void LoopbackHttpServer::on(const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(_mutex);
  _handlers[path] = std::move(handler);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return std::string(_tls != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
}

int LoopbackHttpServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = _hits.find(path);
  return it == _hits.end() ? 0 : it->second;
}

std::string LoopbackHttpServer::head(int status, long long contentLength, const std::string& extraHeaders) {
  std::string text = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
  if (contentLength >= 0) text += "Content-Length: " + std::to_string(contentLength) + "\r\n";
  // extraHeaders goes in verbatim, so each header in it must bring its own \r\n.
  return text + extraHeaders + "Connection: close\r\n\r\n";
}

LoopbackHttpServer::Handler LoopbackHttpServer::reply(int status, std::vector<std::string> pieces,
                                                      const std::string& extraHeaders) {
  // Captures copies, since the handler runs after reply has returned. Pieces "ab" and "cde"
  // announce a Content-Length of 5.
  return [status, pieces, extraHeaders](Connection& connection) {
    size_t length = 0;
    for (const std::string& piece : pieces) length += piece.size();
    if (!connection.send(head(status, static_cast<long long>(length), extraHeaders))) return;
    for (const std::string& piece : pieces) {
      if (!connection.send(piece)) return;
      // A pause between pieces so that the client reads each as its own chunk.
      std::this_thread::sleep_for(std::chrono::milliseconds(pieces.size() > 1 ? 20 : 0));
    }
  };
}

void LoopbackHttpServer::serve(std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) return;
    }
    pollfd waiting{_listenFd, POLLIN, 0};
    // The 50 ms limit brings the loop back to check _stop and the deadline even when no client
    // comes.
    if (poll(&waiting, 1, 50) <= 0) continue;
    int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    handle(fd);
  }
}

void LoopbackHttpServer::handle(int fd) {
  // Set before the TLS handshake, so that a silent client there cannot block the only serving
  // thread for good either.
  timeval limit{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  Connection connection;
  connection._fd = fd;
  SSL_CTX* tls;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    tls = _tls;
  }
  bool ready = true;
  if (tls != nullptr) {
    connection._ssl = SSL_new(tls);
    SSL_set_fd(connection._ssl, fd);
    ready = SSL_accept(connection._ssl) == 1;  // fails when the client refuses our certificate
  }
  while (ready && connection._request.find("\r\n\r\n") == std::string::npos && connection._request.size() < 65536) {
    char buffer[4096];
    int got = connection._ssl != nullptr ? SSL_read(connection._ssl, buffer, sizeof buffer)
                                         : static_cast<int>(recv(fd, buffer, sizeof buffer, 0));
    if (got <= 0) ready = false;
    else connection._request.append(buffer, static_cast<size_t>(got));
  }
  if (ready) {
    // For "GET /a?x=1 HTTP/1.1" start is 4 and path is "/a?x=1": a query is part of the key for
    // handlers and hits.
    const size_t start = connection._request.find(' ') + 1;
    const std::string path = connection._request.substr(start, connection._request.find(' ', start) - start);
    // Copied so that the lock is free while the handler runs; a handler calling hits or on would
    // otherwise deadlock.
    Handler handler;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      ++_hits[path];
      auto it = _handlers.find(path);
      if (it != _handlers.end()) handler = it->second;
    }
    if (!handler) handler = reply(404, {"not here"});
    handler(connection);
  }
  if (connection._ssl != nullptr) {
    // OpenSSL does not allow SSL_shutdown after a fatal error, so a failed handshake or read skips
    // it.
    if (ready) SSL_shutdown(connection._ssl);
    SSL_free(connection._ssl);
  }
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

bool LoopbackHttpServer::Connection::send(const std::string& bytes) { return send(bytes.data(), bytes.size()); }

bool LoopbackHttpServer::Connection::send(const char* data, size_t length) {
  while (length > 0) {
    // SSL_write takes an int length, hence pieces of at most 1 MiB; a partial write just advances
    // data and goes round again.
    const int chunk = static_cast<int>(length > (1 << 20) ? (1 << 20) : length);
    int sent = _ssl != nullptr ? SSL_write(_ssl, data, chunk) : static_cast<int>(::send(_fd, data, chunk, MSG_NOSIGNAL));
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

void Gate::open() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the lock, so a waiter that has just seen false cannot miss the notification.
    _open = true;
  }
  _opened.notify_all();
}

bool Gate::wait(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _opened.wait_for(lock, timeout, [this] { return _open; });
}
