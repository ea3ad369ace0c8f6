// A FIFO that nobody writes to, for tests that a reader refuses it instead of waiting in
// open() for a writer that never comes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace testsupport {

class FifoWithoutWriter {
 public:
  explicit FifoWithoutWriter(std::string path) : _path(std::move(path)) { ::mkfifo(_path.c_str(), 0600); }
  ~FifoWithoutWriter() { ::unlink(_path.c_str()); }
  FifoWithoutWriter(const FifoWithoutWriter&) = delete;
  FifoWithoutWriter& operator=(const FifoWithoutWriter&) = delete;

  const std::string& path() const { return _path; }

  // True when call returns within timeout. A call still blocked in open() is then released
  // (each time it opens the FIFO again) by opening the writing end, so that a failing test
  // ends instead of hanging.
  bool returnsWithin(const std::function<void()>& call,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread caller([&] {
      call();
      done.set_value();
    });
    const bool inTime = returned.wait_for(timeout) == std::future_status::ready;
    while (returned.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      const int writer = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    caller.join();
    return inTime;
  }

 private:
  std::string _path;
};

}  // namespace testsupport
