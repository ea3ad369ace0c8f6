// The download progress record that every HTTP request carries, and the body-write handler
// that appends each chunk to the response and counts it for readers on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {
namespace network {

class HttpRequest;

struct WriteProgress {
  HttpRequest* request = nullptr;      // the request holding this record
  std::vector<char>* buffer = nullptr;  // the response body; written by the network thread only
  // Written by the network thread, read by the main thread while the transfer runs; any
  // recent value will do, so relaxed order is enough.
  std::atomic<int32_t> downloadedBytes{0};
};

// libcurl's body-write callback; progress is the request's WriteProgress. Returns the bytes
// taken: all of them, or 0 (ending the transfer as failed) when the body would pass the
// counter's range or memory runs out.
size_t writeResponseData(char* data, size_t size, size_t count, void* progress);

}  // namespace network
}  // namespace cocos2d
