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

inline uint8_t nextKeystreamByte(uint8_t* s, unsigned& i, unsigned& j) {
  i = (i + 1) & 0xFF;
  const uint8_t si = s[i];
  j = (j + si) & 0xFF;
  const uint8_t sj = s[j];
  s[i] = sj;
  s[j] = si;
  return s[(si + sj) & 0xFF];
}

}  // namespace

void rc4Crypt(RC4State* state, const unsigned char* input, unsigned char* output, size_t length) {
  if (state == nullptr || length == 0) return;
  uint8_t* s = state->s;
  unsigned i = state->i;
  unsigned j = state->j;
  size_t n = 0;
  // Eight keystream bytes are gathered into one word and XORed at once; the whole word of
  // input is read before any of it is written, so in-place use stays correct.
  for (; n + 8 <= length; n += 8) {
    uint64_t stream = 0;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) stream |= static_cast<uint64_t>(nextKeystreamByte(s, i, j)) << (8 * k);
    uint64_t word;
    std::memcpy(&word, input + n, sizeof word);
    word ^= stream;  // little-endian host: byte k of the word is input byte n + k
    std::memcpy(output + n, &word, sizeof word);
  }
  for (; n < length; ++n) output[n] = input[n] ^ nextKeystreamByte(s, i, j);
  state->i = static_cast<uint8_t>(i);
  state->j = static_cast<uint8_t>(j);
}

}  // namespace cocos2d
