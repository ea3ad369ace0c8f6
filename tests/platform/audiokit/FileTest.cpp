// The audio kit's disk files: a regular file opens with its size; what is not one (missing,
// a directory, a FIFO that nobody writes to) is refused at once with its result.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audiokit/File.h"
#include "tests/support/FifoWithoutWriter.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(AudioKitFile, OpensOnlyRegularFilesWithoutWaiting) {
  testsupport::TempDirectory dir("audiokit-file");
  ASSERT_FALSE(dir.path().empty());
  const std::string regular = dir.path() + "/bank.fsb";
  std::ofstream(regular, std::ios::binary) << "twelve bytes";
  testsupport::FifoWithoutWriter fifo(dir.path() + "/fifo");

  const struct {
    std::string name;
    FMOD_RESULT result;
    uint32_t size;
  } cases[] = {
      {regular, FMOD_OK, 12},
      {dir.path() + "/missing.fsb", FMOD_ERR_FILE_NOTFOUND, 0},
      {dir.path(), FMOD_ERR_FILE_BAD, 0},
      {fifo.path(), FMOD_ERR_FILE_BAD, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FMOD::File* file = nullptr;
    FMOD_RESULT r = FMOD_OK;
    ASSERT_TRUE(fifo.returnsWithin([&] { r = FMOD::File::open(c.name.c_str(), &file); })) << "open waited";
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(file != nullptr, c.result == FMOD_OK);
    if (file != nullptr) {
      EXPECT_EQ(file->size(), c.size);
      char text[12];
      uint32_t got = 0;
      EXPECT_EQ(file->read(text, sizeof text, &got), FMOD_OK);
      EXPECT_EQ(std::string(text, got), "twelve bytes");
    }
    FMOD::File::close(file);
  }
}

}  // namespace
