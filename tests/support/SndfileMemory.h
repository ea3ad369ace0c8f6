// libsndfile over a byte vector, for decoding the WAV twins of bank payloads in tests and
// benchmarks with an independent decoder.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace banktest {

struct SndfileMemory {
  explicit SndfileMemory(const std::vector<uint8_t>& b) : bytes(&b) {}
  // Opens for reading; null when libsndfile refuses the bytes.
  SNDFILE* open(SF_INFO* info) {
    at = 0;
    *info = SF_INFO{};
    return sf_open_virtual(&io, SFM_READ, info, this);
  }

  const std::vector<uint8_t>* bytes;
  sf_count_t at = 0;

 private:
  static SndfileMemory* of(void* u) { return static_cast<SndfileMemory*>(u); }
  static sf_count_t length(void* u) { return static_cast<sf_count_t>(of(u)->bytes->size()); }
  static sf_count_t seek(sf_count_t offset, int whence, void* u) {
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? of(u)->at : length(u);
    of(u)->at = std::min(std::max<sf_count_t>(0, base + offset), length(u));
    return of(u)->at;
  }
  static sf_count_t read(void* p, sf_count_t n, void* u) {
    n = std::min(n, length(u) - of(u)->at);
    std::memcpy(p, of(u)->bytes->data() + of(u)->at, static_cast<size_t>(n));
    of(u)->at += n;
    return n;
  }
  static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t tell(void* u) { return of(u)->at; }
  SF_VIRTUAL_IO io = {length, seek, read, write, tell};
};

}  // namespace banktest
