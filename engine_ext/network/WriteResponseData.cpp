// The body-write handler, which appends each chunk and counts it for the main thread, and
// the request's access to its progress record.
#include <cstdint>
#include <exception>

#include "engine_ext/network/WriteProgress.h"
#include "platform/engine/network/HttpRequest.h"

namespace cocos2d {
namespace network {

size_t writeResponseData(char* data, size_t size, size_t count, void* progress) {
  auto* record = static_cast<WriteProgress*>(progress);
  const size_t length = size * count;
  // Only this thread writes the count, so the read needs no stronger order.
  const int32_t received = record->downloadedBytes.load(std::memory_order_relaxed);
  if (length > static_cast<size_t>(INT32_MAX - received)) return 0;
  try {
    record->buffer->insert(record->buffer->end(), data, data + length);
  } catch (const std::exception&) {
    return 0;
  }
  record->downloadedBytes.store(received + static_cast<int32_t>(length), std::memory_order_relaxed);
  return length;
}

WriteProgress* HttpRequest::getWriteProgress() { return &_writeProgress; }

}  // namespace network
}  // namespace cocos2d
