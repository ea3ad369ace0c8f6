// qorvane-encipher: makes a protected image (or turns one back into the plain file) with
// the resource key this build was made with. RC4 is its own inverse.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine_ext/platform/RC4.h"

#ifndef QORVANE_RESOURCE_KEY
#error "the build passes the resource key"
#endif

namespace {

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

// Written beside the target and renamed over it, so a failed write leaves no half file.
bool writeAll(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string temporary = path + ".part";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qorvane-encipher IN OUT\n");
    return 2;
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
  if (!writeAll(argv[2], bytes)) {
    std::fprintf(stderr, "qorvane-encipher: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
