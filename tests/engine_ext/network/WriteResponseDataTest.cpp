// The body-write handler on its own: every chunk appended and counted, a fresh request at
// zero, and the counter's range kept.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine_ext/network/WriteProgress.h"
#include "platform/engine/network/HttpRequest.h"

using cocos2d::network::HttpRequest;
using cocos2d::network::WriteProgress;
using cocos2d::network::writeResponseData;

namespace {

// Calls the write callback directly, with no transfer running, on a WriteProgress whose buffer
// points at a local vector. Return value, counter and buffer are compared after the calls, so the
// bytes accepted, counted and stored must agree. The last test reads the same structure from a
// newly made request.
struct Chunk {
  size_t size;
  size_t count;
};

struct ChunksCase {
  const char* name;
  std::vector<Chunk> chunks;
  int32_t total;
};

}  // namespace

TEST(WriteResponseData, AppendsAndCountsEachChunk) {
  const ChunksCase cases[] = {
      {"100, 200 and 50 bytes", {{1, 100}, {1, 200}, {1, 50}}, 350},
      {"zero-length chunk", {{1, 0}}, 0},
      {"zero-length between others", {{1, 10}, {1, 0}, {1, 5}}, 15},
      {"element size times count", {{50, 2}, {4, 3}}, 112},
  };
  for (const ChunksCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> body;
    WriteProgress progress;
    progress.buffer = &body;
    std::string expected;
    char fill = 'a';
    for (const Chunk& chunk : c.chunks) {
      // Each chunk gets its own letter, so chunks stored out of order show up in the body: {50, 2}
      // gives 100 times 'a', then {4, 3} gives 12 times 'b', 112 in all. An empty std::string
      // still has its terminator at index 0, which keeps &data[0] valid below.
      std::string data(chunk.size * chunk.count, fill++);
      EXPECT_EQ(writeResponseData(&data[0], chunk.size, chunk.count, &progress), data.size());
      expected += data;
      EXPECT_EQ(progress.downloadedBytes.load(), static_cast<int32_t>(expected.size()));
    }
    EXPECT_EQ(progress.downloadedBytes.load(), c.total);
    EXPECT_EQ(std::string(body.begin(), body.end()), expected);
  }
}

TEST(WriteResponseData, RefusesABodyPastTheCounterRange) {
  // Refusing ends the transfer as failed instead of letting the count wrap negative.
  std::vector<char> body;
  WriteProgress progress;
  progress.buffer = &body;
  // Leaves room for ten bytes. Eleven must be refused whole, with counter and body untouched, and
  // ten then end exactly on INT32_MAX.
  progress.downloadedBytes = INT32_MAX - 10;
  char data[20] = {};
  EXPECT_EQ(writeResponseData(data, 1, 11, &progress), 0u);
  EXPECT_EQ(progress.downloadedBytes.load(), INT32_MAX - 10);
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(writeResponseData(data, 1, 10, &progress), 10u);
  EXPECT_EQ(progress.downloadedBytes.load(), INT32_MAX);
}

TEST(WriteResponseData, NewRequestStartsAtZero) {
  auto* request = new HttpRequest();
  WriteProgress* progress = request->getWriteProgress();
  EXPECT_EQ(progress->request, nullptr);
  EXPECT_EQ(progress->buffer, nullptr);
  EXPECT_EQ(progress->downloadedBytes.load(), 0);
  EXPECT_EQ(request->getRequestType(), HttpRequest::Type::UNKNOWN);
  EXPECT_EQ(static_cast<int>(request->getRequestType()), 4);
  request->release();
}
