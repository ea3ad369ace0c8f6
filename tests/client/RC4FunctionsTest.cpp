// RC4 against published vectors, its in-place and split use, and the scripts' byte hash
// and RC4 functions with the calls they refuse.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstring>
#include <vector>

#include "engine_ext/platform/RC4.h"
#include "tests/support/LuaScript.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes fromHex(const std::string& hex) {
  Bytes out;
  for (size_t k = 0; k + 1 < hex.size(); k += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
  return out;
}

Bytes crypt(const Bytes& key, const Bytes& input) {
  cocos2d::RC4State state;
  cocos2d::rc4Init(&state, key.data(), key.size());
  Bytes output(input.size());
  cocos2d::rc4Crypt(&state, input.data(), output.data(), input.size());
  return output;
}

Bytes pattern(size_t size) {
  Bytes data(size);
  for (size_t k = 0; k < size; ++k) data[k] = static_cast<unsigned char>(k * 31 + 7);
  return data;
}

TEST(RC4, MatchesPublishedVectors) {
  const struct {
    const char* key;
    const char* plaintext;
    const char* ciphertextHex;
  } cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
  };
  for (const auto& c : cases) EXPECT_EQ(crypt(bytesOf(c.key), bytesOf(c.plaintext)), fromHex(c.ciphertextHex)) << c.key;
  // RFC 6229, the 40-bit key 0x0102030405: keystream bytes 0 to 31.
  EXPECT_EQ(crypt(fromHex("0102030405"), Bytes(32, 0)),
            fromHex("b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"));
}

TEST(RC4, InPlaceAndSplitCallsGiveTheSameBytes) {
  const Bytes key = bytesOf("a key of some length");
  const Bytes data = pattern(1000);
  const Bytes whole = crypt(key, data);

  Bytes inPlace = data;
  cocos2d::RC4State state;
  cocos2d::rc4Init(&state, key.data(), key.size());
  cocos2d::rc4Crypt(&state, inPlace.data(), inPlace.data(), inPlace.size());
  EXPECT_EQ(inPlace, whole);

  for (size_t split : {0, 1, 13, 500, 999}) {  // splits off the eight-byte grid too
    Bytes pieces(data.size());
    cocos2d::rc4Init(&state, key.data(), key.size());
    cocos2d::rc4Crypt(&state, data.data(), pieces.data(), split);
    cocos2d::rc4Crypt(&state, data.data() + split, pieces.data() + split, data.size() - split);
    EXPECT_EQ(pieces, whole) << split;
  }
}

// OpenSSL's RC4 (legacy provider) over the same key and bytes, in one call.
Bytes openSslCrypt(const Bytes& key, const Bytes& input) {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  Bytes output(input.size());
  int written = 0;
  const bool ok = cipher != nullptr && EVP_EncryptInit_ex2(context, cipher, nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_key_length(context, static_cast<int>(key.size())) == 1 &&
                  EVP_EncryptInit_ex2(context, nullptr, key.data(), nullptr, nullptr) == 1 &&
                  EVP_EncryptUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) == 1;
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  if (legacy != nullptr) OSSL_PROVIDER_unload(legacy);
  return ok ? output : Bytes();
}

// Long calls take another path than short ones; calls of every kind, one after the other,
// must continue one keystream, and carry it on from where the previous call left it.
TEST(RC4, LongAndShortCallsContinueOneKeystream) {
  const Bytes key = bytesOf("GLIMWAFT8-QUOBNEVIR");
  const Bytes data = pattern(9000);
  const Bytes expected = openSslCrypt(key, data);
  if (expected.empty()) GTEST_SKIP() << "OpenSSL's legacy RC4 is not available";
  EXPECT_EQ(crypt(key, data), expected);

  Bytes pieces(data.size());
  cocos2d::RC4State state;
  cocos2d::rc4Init(&state, key.data(), key.size());
  size_t at = 0;
  for (size_t length : {255, 256, 1, 257, 15, 4097, 7}) {
    cocos2d::rc4Crypt(&state, data.data() + at, pieces.data() + at, length);
    at += length;
  }
  cocos2d::rc4Crypt(&state, data.data() + at, pieces.data() + at, data.size() - at);
  EXPECT_EQ(pieces, expected);
}

TEST(RC4, KeyScheduleEdges) {
  const Bytes longKey = pattern(300);
  EXPECT_EQ(crypt(longKey, Bytes(64, 0)), crypt(Bytes(longKey.begin(), longKey.begin() + 256), Bytes(64, 0)));

  cocos2d::RC4State state;
  cocos2d::rc4Init(&state, longKey.data(), 5);
  const cocos2d::RC4State before = state;
  cocos2d::rc4Init(&state, longKey.data(), 0);  // no key: the state stays as it was
  cocos2d::rc4Init(&state, nullptr, 5);
  EXPECT_EQ(0, std::memcmp(&before, &state, sizeof state));
}

TEST(RC4Functions, HashGivesTheHashedBytesUpToAZero) {
  LuaScript script;
  expectEvals(script, {
      {"C_RC4Hash('abc', 3)", "'a\\xFC\\xE0'"},
      {"C_RC4Hash('abc', 5)", "'a\\xFC\\xE024'"},  // the two zero bytes after the text count
      {"C_RC4Hash('a\\0bc', 3)", "'a\\x9E\\xAD'"},  // hashed as 'a' and two zero bytes
      {"C_RC4Hash('aed', 3)", "'a\\xFB'"},          // a zero hash byte ends the result
      {"C_RC4Hash('\\0abc', 4)", "''"},
      {"C_RC4Hash('abc', 0)", "''"},
      {"C_RC4Hash(12, 2)", "'1\\xFC'"},
      {"#C_RC4Hash(string.rep('x', 200), 127) <= 127", "true"},
      {"C_RC4Hash('abc', -1)", ""},
      {"C_RC4Hash('abc', 128)", ""},
      {"C_RC4Hash(nil, 3)", ""},
  });
}

TEST(RC4Functions, CryptKeysAfreshOnEveryCall) {
  LuaScript script;
  expectEvals(script, {
      {"C_RC4Crypt('Plaintext', 9, 'Key', 3)", "'\\xBB\\xF3\\x16\\xE8\\xD9@\\xAF\\x0A\\xD3'"},
      {"C_RC4Crypt('Plaintext!', 9, 'Key!', 3)", "'\\xBB\\xF3\\x16\\xE8\\xD9@\\xAF\\x0A\\xD3'"},
      {"C_RC4Crypt(C_RC4Crypt('secret', 6, 'k', 1), 6, 'k', 1)", "'secret'"},
      {"C_RC4Crypt('abc', 0, 'k', 1)", "''"},
      {"#C_RC4Crypt('\\0\\0\\0\\0', 4, 'Key', 3)", "4"},  // zero bytes belong to the result
      {"C_RC4Init('Key', 3)", ""},
      {"C_RC4Crypt('Plaintext', 9, 'Key', 3) == (function() C_RC4Init('other', 5) return "
       "C_RC4Crypt('Plaintext', 9, 'Key', 3) end)()",
       "true"},
  });
}

TEST(RC4Functions, CryptRefusesLengthsBeyondItsArguments) {
  LuaScript script;
  expectEvals(script, {
      {"C_RC4Crypt('abc', 4, 'k', 1)", ""},
      {"C_RC4Crypt('abc', -1, 'k', 1)", ""},
      {"C_RC4Crypt('abc', 3, 'k', 0)", ""},  // no key: the schedule would divide by zero
      {"C_RC4Crypt('abc', 3, 'k', 2)", ""},
      {"C_RC4Crypt('abc', 3, 'k', -1)", ""},
      {"C_RC4Crypt(nil, 0, 'k', 1)", ""},
      {"C_RC4Crypt('abc', 3, nil, 1)", ""},
      {"C_RC4Init('k', 0)", ""},
      {"C_RC4Init({}, 1)", ""},
  });
}

}  // namespace
