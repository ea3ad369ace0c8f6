// Image: decoding what libpng and libjpeg write, and refusing truncated, corrupt and
// oversized data without crashing or leaking.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <functional>

#include "platform/engine/platform/Image.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using cocos2d::Image;
using enginetest::Bytes;

namespace {

// Feeds encoded files to Image and compares the decoded pixels, or checks that the data is refused
// and nothing is kept. Valid files come from the encoders of ImageFixtures; most broken ones are
// made from them by cutting them short or patching bytes at known offsets, so that a refusal can
// be tied to one change. The largest texture size is static state of Image, shared by the whole
// program, so the tests that change it go through ContextTextureSize, which puts the old value
// back.
Bytes pixelsOf(const Image& image) { return Bytes(image.getData(), image.getData() + image.getDataLen()); }

// Uses a fresh Image for every call, so a result never depends on data decoded earlier.
bool decodes(const Bytes& data) {
  Image image;
  return image.initWithImageData(data.data(), ssize_t(data.size()));
}

// Most significant byte first, as PNG stores its integers: 20000 is 0x4E20 and becomes 00 00 4E
// 20. The four bytes at the offset must already exist.
void writeBE32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

// IHDR is the first chunk: length at 8, type at 12, width at 16, height at 20, CRC at 29.
Bytes withPngSize(Bytes png, uint32_t width, uint32_t height) {
  writeBE32(png, 16, width);
  writeBE32(png, 20, height);
  // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12. Without a new
  // one the file would be refused for its checksum and the size would never be put to the test.
  writeBE32(png, 29, uint32_t(crc32(0, png.data() + 12, 17)));
  return png;
}

// Position of the 0xFF that starts the marker. The search begins after the two bytes that open
// every JPEG, so 0 can't be a match and stands for "not found".
size_t findJpegMarker(const Bytes& jpeg, uint8_t marker) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  }
  return 0;
}

// SOF0 or SOF2: marker, length (2), precision (1), height (2), width (2), components (1).
Bytes withJpegFrame(Bytes jpeg, const std::function<void(uint8_t* frame)>& change) {
  size_t sof = findJpegMarker(jpeg, 0xC0);
  if (sof == 0) sof = findJpegMarker(jpeg, 0xC2);
  // Skips 0xFF, the marker and the two length bytes, so that frame[0] is the precision,
  // frame[1..2] the height and frame[3..4] the width, high byte first. Without a frame marker the
  // file comes back unchanged.
  if (sof != 0) change(&jpeg[sof + 4]);
  return jpeg;
}

struct PngCase {
  const char* name;
  int width, height, colorType, bitDepth;
  Bytes pixels;
  Bytes expectedRgba;
};

// The expected values follow from integer division: 200 at alpha 128 gives 200 * 129 / 256 = 100,
// palette grey 85 at the same alpha gives 42, and alpha 255 multiplies by 256 / 256, leaving the
// colour exact.
TEST(ImagePng, DecodesEveryColourTypeToPremultipliedRgba) {
  const PngCase cases[] = {
      // colour times (alpha + 1) / 256, as the engine premultiplies
      {"rgba", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128}, {100, 50, 25, 128}},
      {"rgba opaque keeps colour", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"rgba transparent", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 0}, {0, 0, 0, 0}},
      {"rgb gains opaque alpha", 1, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, {10, 20, 30, 255}},
      {"grey", 1, 1, PNG_COLOR_TYPE_GRAY, 8, {77}, {77, 77, 77, 255}},
      {"grey with alpha", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 64}, {50, 50, 50, 64}},
      {"palette with transparency", 3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 3},
       {0, 0, 0, 0, 42, 42, 42, 128, 255, 255, 255, 255}},
      {"16-bit keeps the high byte", 1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0x80, 0x10, 0, 0xFF, 0xFF, 0xFF},
       {255, 128, 0, 255}},
      {"1-bit grey", 2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}, {255, 255, 255, 255, 0, 0, 0, 255}},
      {"top row first", 1, 2, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 0, 255}, {255, 0, 0, 255, 0, 0, 255, 255}},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes png = enginetest::encodePng(c.width, c.height, c.colorType, c.bitDepth, c.pixels);
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), ssize_t(png.size())));
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
    EXPECT_EQ(image.getFileType(), Image::Format::PNG);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(pixelsOf(image), c.expectedRgba);
  }
}

TEST(ImageJpeg, DecodesToOpaqueRgbaTopRowFirst) {
  struct JpegCase {
    const char* name;
    int components;
    bool progressive;
  };
  const JpegCase cases[] = {{"rgb baseline", 3, false}, {"rgb progressive", 3, true}, {"grey", 1, false}};
  for (const JpegCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Upper half light, lower half dark: row order and colour in one image.
    const int w = 16, h = 16;
    Bytes pixels;
    for (int y = 0; y < h; ++y) {
      // All components of a pixel get the same value, so the RGB and the grey cases share one
      // expected result.
      for (int x = 0; x < w * c.components; ++x) pixels.push_back(y < h / 2 ? 220 : 30);
    }
    Bytes jpeg = enginetest::encodeJpeg(w, h, c.components, pixels, c.progressive);
    Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), ssize_t(jpeg.size())));
    EXPECT_EQ(image.getFileType(), Image::Format::JPG);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    // Fatal on a mismatch, because the last row is read through a raw pointer below: it starts at
    // 15 * 16 * 4 = 960 of 1024 bytes.
    ASSERT_EQ(image.getDataLen(), w * h * 4);
    const unsigned char* top = image.getData();
    const unsigned char* bottom = image.getData() + (h - 1) * w * 4;
    // JPEG is lossy, so the colours may differ by up to 4; alpha isn't stored in the file and must
    // be exactly 255.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(top[k], 220, 4);
      EXPECT_NEAR(bottom[k], 30, 4);
    }
    EXPECT_EQ(top[3], 255);
    EXPECT_EQ(bottom[3], 255);
  }
}

TEST(ImageRefusal, TruncatedFilesAtEveryLength) {
  const Bytes files[] = {enginetest::solidPng(7, 5, 1, 2, 3, 4), enginetest::solidJpeg(24, 24, 90, 160, 20)};
  for (const Bytes& whole : files) {
    // Shows that the complete file decodes, so each refusal below is due to the cut alone.
    ASSERT_TRUE(decodes(whole));
    // Runs from no bytes at all to one byte short of the end, so even a file that lacks just the
    // last byte of its end marker must be refused.
    for (size_t len = 0; len < whole.size(); ++len) {
      SCOPED_TRACE(len);
      EXPECT_FALSE(decodes(Bytes(whole.begin(), whole.begin() + len)));
    }
  }
}

TEST(ImageRefusal, CorruptAndOversizedData) {
  Bytes png = enginetest::solidPng(4, 4, 9, 9, 9, 9);
  Bytes jpeg = enginetest::solidJpeg(16, 16, 9, 9, 9);
  Bytes progressive = enginetest::encodeJpeg(16, 16, 1, Bytes(256, 9), true);
  // 16000 is 0x3E80, so both height and width get 0x3E as high byte and 0x80 as low byte.
  auto to16000 = [](uint8_t* f) { f[1] = f[3] = 0x3E, f[2] = f[4] = 0x80; };
  Bytes badIhdrCrc = png;
  // Changes a bit of the height but leaves the stored checksum as it was.
  badIhdrCrc[20] ^= 0x01;
  Bytes badIdat = png;
  // Counting from the end, 12 bytes are IEND and 4 the IDAT checksum, so 20 back is the first byte
  // of the Adler-32 sum that closes the zlib stream.
  badIdat[png.size() - 12 - 8] ^= 0x40;  // inside the IDAT before IEND's 12 bytes and its own CRC
  Bytes garbageAfterSignature(png.begin(), png.begin() + 8);
  garbageAfterSignature.resize(64, 0x5A);
  // The added 2 keeps the scan marker's own two bytes; everything after them is dropped.
  Bytes jpegHeaderOnly(jpeg.begin(), jpeg.begin() + long(findJpegMarker(jpeg, 0xDA)) + 2);

  struct Case {
    const char* name;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"neither signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"png signature then garbage", garbageAfterSignature},
      {"png header checksum wrong", badIhdrCrc},
      {"png pixel data corrupt", badIdat},
      {"png wider than the limit", withPngSize(png, 20000, 4)},
      {"png taller than the limit", withPngSize(png, 4, 0x7FFFFFFF)},
      // within the limits, but a few bytes cannot inflate to 16000 x 16000 pixels
      {"png too short for its size", withPngSize(png, 16000, 16000)},
      {"png of zero width", withPngSize(png, 0, 4)},
      {"jpeg wider than the limit", withJpegFrame(jpeg, [](uint8_t* f) { f[3] = 0x4E, f[4] = 0x20; })},
      {"jpeg of 16000 x 16000 with 16 x 16 data", withJpegFrame(jpeg, to16000)},
      // progressive decoding would hold the coefficients of the whole declared image
      {"progressive jpeg of 16000 x 16000 with 16 x 16 data", withJpegFrame(progressive, to16000)},
      {"jpeg of zero height", withJpegFrame(jpeg, [](uint8_t* f) { f[1] = f[2] = 0; })},
      {"jpeg of 12-bit precision", withJpegFrame(jpeg, [](uint8_t* f) { f[0] = 12; })},
      {"jpeg cut after its scan header", jpegHeaderOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    EXPECT_FALSE(image.initWithImageData(c.data.data(), ssize_t(c.data.size())));
    // A refusal must leave neither a buffer nor a length behind, even when decoding had already
    // begun.
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getDataLen(), 0);
  }
}

// The largest texture side as a GL context would have given it, for one case; 0 leaves the
// value of a program without a context.
class ContextTextureSize {
 public:
  // The old value is saved before the body replaces it.
  explicit ContextTextureSize(int side) : _saved(Image::getMaxTextureSize()) {
    if (side != 0) Image::setMaxTextureSize(side);
  }
  // Runs at the end of each loop pass, so a case with side 0 finds the program's default and not
  // the side of the case before it.
  ~ContextTextureSize() { Image::setMaxTextureSize(_saved); }

 private:
  int _saved;
};

TEST(ImageRefusal, DecodedSizePastTheBounds) {
  ASSERT_EQ(Image::getMaxTextureSize(), Image::DEFAULT_MAX_TEXTURE_SIZE);  // no context in this program
  const int kNoContext = 0;
  const int kDefault = Image::DEFAULT_MAX_TEXTURE_SIZE;
  // The division rounds down, so 8192 columns by this many rows stay within MAX_PIXELS and one
  // more row goes past it.
  const int kBudgetRows = int(Image::MAX_PIXELS / 8192);  // of 8192 pixels each
  struct Case {
    const char* name;
    int contextSide;
    Bytes data;
    bool decodes;
  };
  const Case cases[] = {
      // about 32 KB of file that would have inflated to 1 GiB of RGBA
      {"png of 16384 x 16384 in 1-bit grey", 16384, enginetest::blankPng(16384, 16384), false},
      {"png at the pixel budget", 16384, enginetest::blankPng(8192, kBudgetRows), true},
      {"png one row past the pixel budget", 16384, enginetest::blankPng(8192, kBudgetRows + 1), false},
      {"png as wide as the context's largest texture", 8192, enginetest::blankPng(8192, 1), true},
      {"png wider than the context's largest texture", 8192, enginetest::blankPng(8193, 1), false},
      {"png taller than the context's largest texture", 8192, enginetest::blankPng(1, 8193), false},
      {"png wider than any image, whatever the context says", 32768, enginetest::blankPng(Image::MAX_SIDE + 1, 1),
       false},
      {"png as wide as the default, without a context", kNoContext, enginetest::blankPng(kDefault, 1), true},
      {"png wider than the default, without a context", kNoContext, enginetest::blankPng(kDefault + 1, 1), false},
      {"jpeg one row past the pixel budget", 16384, enginetest::blankJpeg(8192, kBudgetRows + 1), false},
      {"jpeg as wide as the default, without a context", kNoContext, enginetest::blankJpeg(kDefault, 8), true},
      {"jpeg wider than the default, without a context", kNoContext, enginetest::blankJpeg(kDefault + 1, 8), false},
  };
  // Confirms the premise of the first case: the file is tiny although its pixels, at one bit each,
  // fill 16384 * 16384 / 8 bytes, or 32 MiB.
  EXPECT_LT(cases[0].data.size(), 64u * 1024);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to stand before the decoding, which is meant to see this case's limit.
    ContextTextureSize context(c.contextSide);
    Image image;
    EXPECT_EQ(image.initWithImageData(c.data.data(), ssize_t(c.data.size())), c.decodes);
    EXPECT_EQ(image.getData() != nullptr, c.decodes);
  }
}

TEST(ImageRefusal, FailedInitDropsTheEarlierImage) {
  Bytes png = enginetest::solidPng(2, 2, 1, 1, 1, 255);
  Image image;
  ASSERT_TRUE(image.initWithImageData(png.data(), ssize_t(png.size())));
  // 20 bytes end right after the width in the header: 8 of signature, 4 of length, 4 of type and 4
  // of width.
  EXPECT_FALSE(image.initWithImageData(png.data(), 20));
  EXPECT_EQ(image.getData(), nullptr);
  EXPECT_EQ(image.getWidth(), 0);
}

TEST(ImageFile, ReadsThroughTheFileUtility) {
  testsupport::TempDirectory dir("engine");
  std::string path = dir.write("tile.png", enginetest::solidPng(3, 2, 0, 0, 255, 255));
  Image image;
  ASSERT_TRUE(image.initWithImageFile(path));
  EXPECT_EQ(image.getWidth(), 3);
  EXPECT_EQ(image.getHeight(), 2);
  // Byte 2 is the blue of the first pixel, which stays 255 because the tile is opaque.
  EXPECT_EQ(pixelsOf(image).at(2), 255);

  Image missing;
  EXPECT_FALSE(missing.initWithImageFile(dir.path() + "/absent.png"));
}

}  // namespace
