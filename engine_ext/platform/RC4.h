// The RC4 stream cipher that the client adds to the engine library: used by the protected
// image reads and by the scripts' C_RC4Init and C_RC4Crypt.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// Owns nothing; whoever declares one owns it. States never shared between threads may be
// used on different threads at once.
struct RC4State {
  uint8_t i;
  uint8_t j;
  uint8_t s[256];
};

// The standard key schedule; afterwards i = j = 0. Only the first 256 key bytes take part.
// A missing or empty key leaves the state untouched: the schedule has no meaning for it.
void rc4Init(RC4State* state, const unsigned char* key, size_t keyLength);
// XORs length bytes of input with the state's next keystream bytes into output, which may
// be input itself; the state advances so that a later call continues the keystream.
void rc4Crypt(RC4State* state, const unsigned char* input, unsigned char* output, size_t length);

}  // namespace cocos2d
