// The RC4 stream cipher of the engine library, with no keystream bytes discarded.
#include "engine_ext/platform/RC4.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "rc4Crypt XORs whole little-endian words");

namespace cocos2d {

void rc4Init(RC4State* state, const unsigned char* key, size_t keyLength) {
  if (state == nullptr || key == nullptr || keyLength == 0) return;
  uint8_t* s = state->s;
  for (int k = 0; k < 256; ++k) s[k] = static_cast<uint8_t>(k);
  unsigned j = 0;
  for (size_t k = 0; k < 256; ++k) {
    j = (j + s[k] + key[k % keyLength]) & 0xFF;
    const uint8_t t = s[k];
    s[k] = s[j];
    s[j] = t;
  }
  state->i = 0;
  state->j = 0;
}

namespace {

// The state's byte table is the record's own layout; the long loop works on a copy widened to
// 32-bit entries, whose swaps avoid the partial-register stalls of byte stores and loads
// chained through the same table, and pays 256 entries in and out for it.
constexpr size_t kWideTableFrom = 256;

inline uint8_t nextKeystreamByte(uint8_t* s, unsigned& i, unsigned& j) {
  i = (i + 1) & 0xFF;
  const uint8_t si = s[i];
  j = (j + si) & 0xFF;
  const uint8_t sj = s[j];
  s[j] = si;
  s[i] = sj;
  return s[(si + sj) & 0xFF];
}

// Eight keystream bytes gathered into one little-endian word. The indices are bytes, so
// that they wrap by themselves: no masking on the path from one byte to the next.
inline uint64_t nextKeystreamWord(uint32_t* s, uint8_t& i, uint8_t& j) {
  uint64_t stream = 0;
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    ++i;
    const uint32_t si = s[i];
    j = static_cast<uint8_t>(j + si);
    const uint32_t sj = s[j];
    s[j] = si;
    s[i] = sj;
    stream |= static_cast<uint64_t>(s[static_cast<uint8_t>(si + sj)]) << (8 * k);
  }
  return stream;
}

// The whole words of input are read before any of them is written, so in-place use stays
// correct; two words at a time give the processor two independent XOR and store chains.
size_t cryptWide(uint32_t* s, unsigned& wideI, unsigned& wideJ, const unsigned char* input, unsigned char* output,
                 size_t length) {
  auto i = static_cast<uint8_t>(wideI), j = static_cast<uint8_t>(wideJ);
  size_t n = 0;
  for (; n + 16 <= length; n += 16) {
    const uint64_t first = nextKeystreamWord(s, i, j);
    const uint64_t second = nextKeystreamWord(s, i, j);
    uint64_t words[2];
    std::memcpy(words, input + n, sizeof words);
    words[0] ^= first;  // little-endian host: byte k of a word is input byte n + k
    words[1] ^= second;
    std::memcpy(output + n, words, sizeof words);
  }
  wideI = i;
  wideJ = j;
  return n;
}

}  // namespace

void rc4Crypt(RC4State* state, const unsigned char* input, unsigned char* output, size_t length) {
  if (state == nullptr || length == 0) return;
  unsigned i = state->i;
  unsigned j = state->j;
  size_t n = 0;
  if (length >= kWideTableFrom) {
    uint32_t wide[256];
    for (int k = 0; k < 256; ++k) wide[k] = state->s[k];
    n = cryptWide(wide, i, j, input, output, length);
    for (int k = 0; k < 256; ++k) state->s[k] = static_cast<uint8_t>(wide[k]);
  }
  for (; n < length; ++n) output[n] = input[n] ^ nextKeystreamByte(state->s, i, j);
  state->i = static_cast<uint8_t>(i);
  state->j = static_cast<uint8_t>(j);
}

}  // namespace cocos2d
