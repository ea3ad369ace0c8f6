// Fuzzes the sound bank readers through the kit: the first byte picks the open mode, the
// rest is the bank. Every subsound's wave format is taken, read, positioned and read again;
// a sample kept compressed is also decoded through the kit's shared decoders.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecPool.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/System.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FMOD::SystemI* system = [] {
    FMOD::SystemI* s = new FMOD::SystemI();
    s->init();
    return s;
  }();
  if (size < 1) return 0;
  static const uint32_t kModes[] = {0, FMOD_CREATESTREAM, FMOD_CREATECOMPRESSEDSAMPLE,
                                    FMOD_CREATESTREAM | FMOD_LOWMEM, FMOD_SOFTWARE, FMOD_HARDWARE};
  const uint32_t mode = kModes[data[0] % (sizeof kModes / sizeof kModes[0])];
  // A copy of exactly the bank's bytes, so that reads past its end are caught.
  std::vector<uint8_t> bank(data + 1, data + size);
  FMOD_CREATESOUNDEXINFO ex{};
  ex.cbsize = sizeof ex;
  ex.length = static_cast<uint32_t>(bank.size());
  FMOD::SoundI* sound = nullptr;
  const char* bytes = bank.empty() ? "" : reinterpret_cast<const char*>(bank.data());
  if (system->createSound(bytes, mode | FMOD_OPENMEMORY, &ex, &sound) != FMOD_OK) return 0;
  int count = 0;
  sound->getNumSubSounds(&count);
  uint8_t buffer[4096];
  for (int i = 0; i < count && i < 64; ++i) {
    FMOD::SoundI* sub = nullptr;
    if (sound->getSubSound(i, &sub) != FMOD_OK || sub == nullptr) continue;
    const FMOD_CODEC_WAVEFORMAT& wf = sub->waveFormat();
    uint32_t got = 0;
    for (int k = 0; k < 16; ++k) {
      if (sub->readData(buffer, sizeof buffer, &got) != FMOD_OK || got == 0) break;
    }
    const uint32_t length = wf.lengthpcm;
    const uint32_t positions[] = {0, 1, 63, 64, 100, length / 2, length > 0 ? length - 1 : 0};
    for (uint32_t p : positions) {
      if (sub->seekData(p) == FMOD_OK) sub->readData(buffer, sizeof buffer, &got);
    }
    int points = 0;
    sub->getNumSyncPoints(&points);
    // A sample kept compressed is decoded by a shared decoder of its format's pool.
    FMOD::DecoderPool* pool = nullptr;
    if (FMOD::pooledSamplesPerDecode(wf.format) != 0 && sub->loadSample() == FMOD_OK &&
        system->decoderPool(wf.format, &pool) == FMOD_OK) {
      FMOD::SharedDecoder* decoder = pool->take();
      if (decoder != nullptr && decoder->start(sub) == FMOD_OK) {
        static int16_t pcm[1152 * 2];
        uint32_t frames = 0;
        for (int k = 0; k < 16 && decoder->decode(pcm, &frames) == FMOD_OK; ++k) {
        }
      }
      pool->give(decoder);
    }
  }
  FMOD::Codec* codec = sound->codec();
  uint32_t position = 0;
  codec->description->getposition(&codec->state, &position, FMOD_TIMEUNIT_PCM);
  codec->description->setposition(&codec->state, count, 0, FMOD_TIMEUNIT_PCM);
  codec->description->setposition(&codec->state, 0, 12345, FMOD_TIMEUNIT_RAWBYTES);
  sound->release();
  return 0;
}
