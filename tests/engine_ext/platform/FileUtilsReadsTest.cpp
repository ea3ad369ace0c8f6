// The file utility's whole-file reads of what is not a regular file: a directory (whose
// "size" would size the buffer) and a FIFO that nobody writes to read as nothing, at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/engine/platform/FileUtils.h"
#include "tests/support/FifoWithoutWriter.h"
#include "tests/support/TempDirectory.h"

using cocos2d::FileUtils;

namespace {

TEST(FileUtilsReads, ReadOnlyRegularFilesWithoutWaiting) {
  testsupport::TempDirectory dir("file-utils-reads");
  ASSERT_FALSE(dir.path().empty());
  const std::string regular = dir.path() + "/text.txt";
  std::ofstream(regular, std::ios::binary) << "abc";
  testsupport::FifoWithoutWriter fifo(dir.path() + "/fifo");
  FileUtils* files = FileUtils::getInstance();

  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      {regular, "abc"},
      {dir.path(), ""},
      {"/tmp", ""},
      {fifo.path(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text;
    bool dataIsNull = false;
    unsigned char* bytes = nullptr;
    ssize_t size = -1;
    ASSERT_TRUE(fifo.returnsWithin([&] {
      text = files->getStringFromFile(c.path);
      dataIsNull = files->getDataFromFile(c.path).isNull();
      bytes = files->getFileData(c.path, "rb", &size);
    })) << "a read waited";
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(dataIsNull, c.text.empty());
    EXPECT_EQ(bytes == nullptr, c.text.empty());
    EXPECT_EQ(size, static_cast<ssize_t>(c.text.size()));
    std::free(bytes);
  }
}

}  // namespace
