// RC4 over 1 MiB: the engine library's rc4Crypt against OpenSSL's RC4 from its legacy
// provider, both continuing one keystream from call to call.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <vector>

#include "bench/PeerRatio.h"
#include "engine_ext/platform/RC4.h"

namespace {

constexpr size_t kDataSize = 1 << 20;
const unsigned char kKey[] = "GLIMWAFT8-QUOBNEVIR";
// sizeof counts the literal's terminating zero, which is not part of the key: 20 bytes give a
// length of 19.
constexpr int kKeyLength = sizeof kKey - 1;

std::vector<unsigned char> data() {
  std::vector<unsigned char> bytes(kDataSize);
  // The cast keeps the low eight bits, so the bytes start 17, 148, 23 (279 - 256). Being fixed,
  // the input is identical for both ciphers.
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(k * 131 + 17);
  return bytes;
}

void BM_Rc4Crypt_Qorvane(benchmark::State& state) {
  std::vector<unsigned char> bytes = data();
  cocos2d::RC4State rc4;
  cocos2d::rc4Init(&rc4, kKey, kKeyLength);
  for (auto _ : state) {
    // Input and output are the same buffer, so each pass ciphers the previous pass's result.
    // Keying happened before the loop and is not timed.
    cocos2d::rc4Crypt(&rc4, bytes.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// A context keyed for RC4 with kKey, or null when the legacy provider lacks it.
EVP_CIPHER_CTX* openSslRc4(EVP_CIPHER* cipher) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // The order matters: choose the cipher without a key, set the key length, then pass the key. RC4
  // defaults to 16 key bytes, so keying first would ignore the last three. A null cipher from a
  // failed fetch stops the chain before any call uses it.
  if (cipher == nullptr || EVP_EncryptInit_ex2(context, cipher, nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_key_length(context, kKeyLength) != 1 ||
      EVP_EncryptInit_ex2(context, nullptr, kKey, nullptr, nullptr) != 1) {
    // Freed here on failure, so the caller owns a context only when the result is not null.
    EVP_CIPHER_CTX_free(context);
    return nullptr;
  }
  return context;
}

void BM_Rc4Crypt_OpenSSL(benchmark::State& state) {
  // RC4 lives in the legacy provider, which must be loaded before the fetch below can find it.
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
  // Two contexts with the same key: the comparison advances the keystream of this one, while the
  // timed one still starts at its beginning.
  EVP_CIPHER_CTX* check = openSslRc4(cipher);
  EVP_CIPHER_CTX* context = openSslRc4(cipher);
  std::vector<unsigned char> bytes = data();
  int written = 0;
  if (check == nullptr || context == nullptr) {
    // Once an error is set, the timing loop below runs no iterations, so a null context never
    // reaches EVP_EncryptUpdate.
    state.SkipWithError("OpenSSL's legacy RC4 is not available");
  } else {
    // The same key must give the same keystream, or the race means nothing.
    std::vector<unsigned char> ours = bytes, theirs = bytes;
    cocos2d::RC4State rc4;
    cocos2d::rc4Init(&rc4, kKey, kKeyLength);
    cocos2d::rc4Crypt(&rc4, ours.data(), ours.data(), ours.size());
    EVP_EncryptUpdate(check, theirs.data(), &written, theirs.data(), static_cast<int>(theirs.size()));
    if (ours != theirs) state.SkipWithError("keystreams differ");
  }
  for (auto _ : state) {
    EVP_EncryptUpdate(context, bytes.data(), &written, bytes.data(), static_cast<int>(bytes.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  // Reached on the error paths too; the context and cipher frees accept null. The provider goes
  // last, after everything obtained from it.
  EVP_CIPHER_CTX_free(check);
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  if (legacy != nullptr) OSSL_PROVIDER_unload(legacy);
}

BENCHMARK(BM_Rc4Crypt_Qorvane);
BENCHMARK(BM_Rc4Crypt_OpenSSL);

}  // namespace

// At least 0.8 of OpenSSL's throughput.
BENCHRATIO_MAIN({"BM_Rc4Crypt_Qorvane", "BM_Rc4Crypt_OpenSSL", 1 / 0.8})
