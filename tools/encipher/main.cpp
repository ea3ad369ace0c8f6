// qorvane-encipher: makes a protected image (or turns one back into the plain file) with
// the resource key this build was made with. RC4 is its own inverse.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine_ext/platform/RC4.h"
#include "platform/ios/FileReplacement.h"

#ifndef QORVANE_RESOURCE_KEY
#error "the build passes the resource key"
#endif

namespace {

// A bad command line, or an output path that holds anything but a regular file.
constexpr int kRefused = 2;

bool readAll(const char* path, std::vector<unsigned char>* out) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Written under a temporary name beside the target and renamed over it, so that a failed
// write leaves no half file; anything but a regular file at the target is refused. Gives the
// exit status.
int writeAll(const char* path, const std::vector<unsigned char>& bytes) {
  ios::FileReplacement file;
  std::string error;
  ios::Replacement result = file.open(path, error);
  if (result == ios::Replacement::Done && std::fwrite(bytes.data(), 1, bytes.size(), file.file()) != bytes.size()) {
    result = ios::Replacement::Failed;
    error = std::string("cannot write ") + path;
  }
  if (result == ios::Replacement::Done) result = file.commit(error);
  if (result == ios::Replacement::Done) return 0;
  std::fprintf(stderr, "qorvane-encipher: %s\n", error.c_str());
  return result == ios::Replacement::Refused ? kRefused : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qorvane-encipher IN OUT\n");
    return kRefused;
  }
  std::vector<unsigned char> bytes;
  if (!readAll(argv[1], &bytes)) {
    std::fprintf(stderr, "qorvane-encipher: cannot read %s\n", argv[1]);
    return 1;
  }
  static const char key[] = QORVANE_RESOURCE_KEY;
  cocos2d::RC4State state;
  cocos2d::rc4Init(&state, reinterpret_cast<const unsigned char*>(key), std::strlen(key));
  cocos2d::rc4Crypt(&state, bytes.data(), bytes.data(), bytes.size());
  return writeAll(argv[2], bytes);
}
