// Protected image data: which names and contents the file utility's whole-file reads
// decipher, and that reads from zip archives never do.
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_ext/platform/RC4.h"
#include "platform/engine/platform/FileUtils.h"
#include "tests/support/TempDirectory.h"

using cocos2d::FileUtils;
using Bytes = std::vector<unsigned char>;

namespace {

// Enciphers image bytes with the library's own RC4 functions, stores them as files and reads them
// back through FileUtils. RC4 XORs the data with a keystream, so encipher() also gives the bytes
// expected when plain content gets deciphered. The fixture makes a scratch directory the resource
// root, which lets the tests pass bare names; the last test hands raw bytes to the content checks
// without any file.
const char kKey[] = "GLIMWAFT8-QUOBNEVIR";

Bytes encipher(Bytes plain) {
  // A new state per call: RC4 advances its state with each byte, so a second text run through a
  // used state would get a different part of the keystream.
  cocos2d::RC4State state;
  // The length leaves out the array's terminating zero, which would otherwise become part of the
  // key and change the whole keystream.
  cocos2d::rc4Init(&state, reinterpret_cast<const unsigned char*>(kKey), sizeof kKey - 1);
  cocos2d::rc4Crypt(&state, plain.data(), plain.data(), plain.size());
  return plain;
}

Bytes withTail(Bytes head, size_t total) {
  // The filler follows the index, so shifted or cut data fails the comparison: index 8 gives 56,
  // and index 40 gives 280, stored as 24. A head already of the full length stays as it is.
  for (size_t i = head.size(); i < total; ++i) head.push_back(static_cast<unsigned char>(i * 7));
  return head;
}

const Bytes kPng = withTail({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 64);
const Bytes kJfif = withTail({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}, 64);
const Bytes kExif = withTail({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f'}, 64);
const Bytes kJpegWithoutTag = withTail({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0, 0, 0, 0}, 64);
const Bytes kPngSignatureOnly(kPng.begin(), kPng.begin() + 8);
// Enough for the PNG test, which takes eight bytes, and one short of the ten that the JPEG test
// takes.
const Bytes kNineBytes(kPng.begin(), kPng.begin() + 9);
const Bytes kEightPlainBytes = {1, 2, 3, 4, 5, 6, 7, 8};

class ProtectedImages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    // FileUtils is one shared instance that outlives a test, so the root and search paths are set
    // anew each time; names would otherwise be looked up in an earlier test's directory.
    FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path() + "/");
    FileUtils::getInstance()->setSearchPaths({});
  }

  void write(const std::string& name, const Bytes& bytes) { dir_.write(name, bytes); }

  static Bytes readData(const std::string& name) {
    cocos2d::Data d = FileUtils::getInstance()->getDataFromFile(name);
    return Bytes(d.getBytes(), d.getBytes() + d.getSize());
  }
  static Bytes readBuffer(const std::string& name) {
    ssize_t size = -1;
    unsigned char* p = FileUtils::getInstance()->getFileData(name, "rb", &size);
    // A failed read gives a null pointer, and then nothing is added to it and the result is empty.
    // Otherwise the bytes are copied first, because the caller owns the buffer and frees it next.
    Bytes out(p, p + (p ? size : 0));
    std::free(p);
    return out;
  }

  testsupport::TempDirectory dir_{"images"};
};

struct ReadCase {
  const char* name;
  Bytes stored;
  Bytes expected;  // what both reads give
};

// Two conditions must hold before a file is deciphered: its name has more than four characters and
// ends in lower-case .png or .jpg, and its stored bytes do not already pass as PNG or tagged JPEG.
// Where plain bytes fail that content test, as in e.jpg and h.jpg, deciphering scrambles them,
// hence encipher() in the expected column.
TEST_F(ProtectedImages, BothReadsDecipherByNameUnlessTheContentIsPlain) {
  const Bytes enciphered = encipher(kPng);
  const ReadCase cases[] = {
      {"a.png", enciphered, kPng},                        // the protected file comes out plain
      {"a.jpg", encipher(kJfif), kJfif},
      {"a.PNG", enciphered, enciphered},                  // upper case is no image name
      {"a.jpeg", enciphered, enciphered},
      {".png", enciphered, enciphered},                   // four characters make no image name
      {"b.png", kPng, kPng},                              // plain images pass unchanged
      {"b.jpg", kJfif, kJfif},
      {"c.jpg", kExif, kExif},
      {"d.png", kJfif, kJfif},                            // content counts, not the name's kind
      {"e.jpg", kJpegWithoutTag, encipher(kJpegWithoutTag)},  // a JPEG without a tag is deciphered
      {"f.jpg", kPngSignatureOnly, kPngSignatureOnly},    // 8 bytes with the signature pass as PNG
      {"g.png", kNineBytes, kNineBytes},
      {"h.jpg", kEightPlainBytes, encipher(kEightPlainBytes)},  // too short for the JPEG test
      {"empty.png", {}, {}},
  };
  for (const auto& c : cases) {
    write(c.name, c.stored);
    EXPECT_EQ(readData(c.name), c.expected) << c.name << " through getDataFromFile";
    EXPECT_EQ(readBuffer(c.name), c.expected) << c.name << " through getFileData";
    EXPECT_EQ(readData(c.name), c.expected) << c.name << " read again: a fresh keystream per file";
  }
}

TEST_F(ProtectedImages, StringReadDeciphersAndKeepsTheZeroAfterTheData) {
  write("t.png", encipher(kPng));
  std::string text = FileUtils::getInstance()->getStringFromFile("t.png");
  // The string stops at the first zero of the plain PNG, after its signature.
  ASSERT_GE(text.size(), 8u);
  EXPECT_EQ(Bytes(text.begin(), text.begin() + 8), kPngSignatureOnly);
}

TEST_F(ProtectedImages, MissingFilesGiveEmptyResults) {
  EXPECT_TRUE(readData("missing.png").empty());
  // Starts at -1 so that the 0 expected below must have been written by the call.
  ssize_t size = -1;
  EXPECT_EQ(FileUtils::getInstance()->getFileData("missing.png", "rb", &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_TRUE(readData("").empty());
}

// The entry has a name and content that a read from disk would decipher, so getting the stored
// bytes back shows that the archive path skips that step altogether.
TEST_F(ProtectedImages, ZipReadsAreNeverDeciphered) {
  const Bytes enciphered = encipher(kPng);
  std::string zipPath = dir_.path() + "/images.zip";
  zipFile zip = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(zipOpenNewFileInZip(zip, "a.png", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, enciphered.data(), static_cast<unsigned>(enciphered.size())), ZIP_OK);
  zipCloseFileInZip(zip);
  zipClose(zip, nullptr);

  ssize_t size = 0;
  unsigned char* p = FileUtils::getInstance()->getFileDataFromZip(zipPath, "a.png", &size);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Bytes(p, p + size), enciphered);
  std::free(p);
  EXPECT_EQ(FileUtils::getInstance()->getFileDataFromZip(zipPath, "absent.png", &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST(ProtectedImageTests, MembersOnRawBytes) {
  FileUtils* fu = FileUtils::getInstance();
  // The buffers hold 64 bytes with complete signatures, so the length argument alone decides: 7 is
  // refused and 8 accepted for PNG, 9 refused and 10 accepted for JPEG.
  EXPECT_FALSE(fu->isPngFileData(kPng.data(), 7));
  EXPECT_TRUE(fu->isPngFileData(kPng.data(), 8));
  EXPECT_FALSE(fu->isJpgFileData(kJfif.data(), 9));
  EXPECT_TRUE(fu->isJpgFileData(kJfif.data(), 10));
  Bytes none;
  fu->decodeImageFileData(none.data(), 0);  // nothing to change, nothing to read
}

}  // namespace
