// Protected image data: PNG and JPEG files shipped enciphered with RC4 under the resource
// key, recognised by name and deciphered in place unless their content is already plain.
#include <cstring>

#include "engine_ext/platform/RC4.h"
#include "platform/engine/platform/FileUtils.h"

#ifndef QORVANE_RESOURCE_KEY
#define QORVANE_RESOURCE_KEY "GLIMWAFT8-QUOBNEVIR"
#endif

namespace cocos2d {

namespace {
// The key's bytes without the terminating zero; a build setting, the same for every device.
constexpr char kResourceKey[] = QORVANE_RESOURCE_KEY;
constexpr size_t kResourceKeyLength = sizeof kResourceKey - 1;
static_assert(kResourceKeyLength > 0, "the resource key must not be empty");

const unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
}  // namespace

bool FileUtils::isImageFileName(const std::string& name) {
  if (name.size() < 5) return false;
  const char* tail = name.c_str() + name.size() - 4;
  return std::memcmp(tail, ".png", 4) == 0 || std::memcmp(tail, ".jpg", 4) == 0;
}

bool FileUtils::isPngFileData(const unsigned char* data, ssize_t length) {
  return data != nullptr && length >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

bool FileUtils::isJpgFileData(const unsigned char* data, ssize_t length) {
  return data != nullptr && length >= 10 && (std::memcmp(data + 6, "JFIF", 4) == 0 || std::memcmp(data + 6, "Exif", 4) == 0);
}

void FileUtils::decodeImageFileData(unsigned char* data, ssize_t length) {
  if (data == nullptr || length <= 0) return;
  if (isJpgFileData(data, length) || isPngFileData(data, length)) return;
  // A fresh keystream per file, on this call's stack: reads run on the loading thread too.
  RC4State state;
  rc4Init(&state, reinterpret_cast<const unsigned char*>(kResourceKey), kResourceKeyLength);
  rc4Crypt(&state, data, data, static_cast<size_t>(length));
}

}  // namespace cocos2d
