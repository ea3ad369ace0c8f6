// Opening fixtures in the tests: small banks, a reader over a memory file, sounds made by the
// kit, and the row type of the refusal tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio_formats/bank/CodecFSB.h"
#include "audio_formats/bank/CodecFSB5.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/System.h"
#include "tools/sound-writers/BankWriter.h"

namespace banktest {

// 16-bit PCM samples of frames × channels bytes of a constant, so that a read shows which
// sample it came from.
inline Fsb4SampleFixture fsb4PcmSample(const std::string& name, uint32_t frames, uint16_t channels = 1) {
  Fsb4SampleFixture s;
  s.name = name;
  s.sampleCount = frames;
  s.channels = channels;
  s.data.assign(static_cast<size_t>(frames) * 2 * channels, 0x11);
  return s;
}

inline Fsb5SampleFixture fsb5PcmSample(const std::string& name, uint32_t frames, uint32_t channelCode = 0) {
  Fsb5SampleFixture s;
  s.name = name;
  s.sampleCount = frames;
  s.channelCode = channelCode;
  s.data.assign(static_cast<size_t>(frames) * 2 * (channelCode == 0 ? 1 : 2), 0x22);
  return s;
}

// An FSB4 bank of one sample of the given mode, channels, length and stored data.
inline Bytes oneSampleFsb4Bank(uint32_t mode, uint16_t channels, uint32_t frames, Bytes data, uint32_t flags = 0) {
  Fsb4BankFixture k;
  k.flags = flags;
  Fsb4SampleFixture s;
  s.name = "s";
  s.mode = mode;
  s.channels = channels;
  s.sampleCount = frames;
  s.data = std::move(data);
  k.samples = {s};
  return k.build();
}

// An FSB5 bank of one sample of the given format, channel code, length, stored data and
// chunks.
inline Bytes oneSampleFsb5Bank(uint32_t format, uint32_t channelCode, uint32_t frames, Bytes data, uint32_t flags = 0,
                               uint32_t codecVersion = 0, std::vector<Fsb5ChunkFixture> chunks = {}) {
  Fsb5BankFixture k;
  k.format = format;
  k.flags = flags;
  k.codecVersion = codecVersion;
  Fsb5SampleFixture s;
  s.channelCode = channelCode;
  s.sampleCount = frames;
  s.data = std::move(data);
  s.chunks = std::move(chunks);
  k.samples = {s};
  return k.build();
}

// Mono samples of 10, 20 and 30 frames.
inline Fsb4BankFixture threeSampleFsb4Bank() {
  Fsb4BankFixture b;
  b.samples = {fsb4PcmSample("a", 10), fsb4PcmSample("b", 20), fsb4PcmSample("c", 30)};
  return b;
}

inline Fsb5BankFixture threeSampleFsb5Bank() {
  Fsb5BankFixture b;
  b.samples = {fsb5PcmSample("zero", 10), fsb5PcmSample("one", 20), fsb5PcmSample("two", 30)};
  return b;
}

// Overwrites a little-endian 32-bit field of a built bank.
inline void setU32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A row of a refusal table: the bytes of a bad bank, the open mode, the result it must give.
struct Refusal {
  const char* what;
  std::function<Bytes()> bytes;
  uint32_t mode;
  FMOD_RESULT expected;
};

// One reader opened over bytes that the handle keeps alive.
class ReaderHandle {
 public:
  ReaderHandle(const FMOD_CODEC_DESCRIPTION* description, std::vector<uint8_t> bytes,
               FMOD::SystemI* system = nullptr)
      : description_(description), bytes_(std::move(bytes)), system_(system) {}
  ~ReaderHandle() { close(); }
  ReaderHandle(const ReaderHandle&) = delete;
  ReaderHandle& operator=(const ReaderHandle&) = delete;

  FMOD_RESULT open(uint32_t mode = 0, FMOD_CREATESOUNDEXINFO* exinfo = nullptr) {
    close();
    FMOD_RESULT r = FMOD::File::openMemory(bytes_.data(), static_cast<uint32_t>(bytes_.size()), &file_);
    if (r != FMOD_OK) return r;
    state_ = description_->create();
    if (state_ == nullptr) return FMOD_ERR_MEMORY;
    state_->file = file_;
    codec()->system = system_;
    codec()->soundMode = mode;
    return description_->open(state_, mode, exinfo);
  }
  void close() {
    if (state_ != nullptr) {
      description_->close(state_);
      description_->destroy(state_);
      state_ = nullptr;
    }
    FMOD::File::close(file_);
    file_ = nullptr;
  }
  FMOD::Codec* codec() const { return FMOD::Codec::fromState(state_); }
  template <class Reader>
  Reader* as() const { return static_cast<Reader*>(codec()); }
  FMOD::File* file() const { return file_; }
  FMOD_CODEC_STATE* state() const { return state_; }
  FMOD_CODEC_WAVEFORMAT format(int index) const {
    FMOD_CODEC_WAVEFORMAT wf{};
    description_->getwaveformat(state_, index, &wf);
    return wf;
  }

 private:
  const FMOD_CODEC_DESCRIPTION* description_;
  std::vector<uint8_t> bytes_;
  FMOD::SystemI* system_;
  FMOD::File* file_ = nullptr;
  FMOD_CODEC_STATE* state_ = nullptr;
};

inline FMOD_RESULT createFromMemory(FMOD::SystemI& system, const std::vector<uint8_t>& bytes, uint32_t mode,
                                    FMOD::SoundI** sound, FMOD_CREATESOUNDEXINFO* exinfo = nullptr) {
  FMOD_CREATESOUNDEXINFO local{};
  if (exinfo == nullptr) exinfo = &local;
  exinfo->cbsize = sizeof *exinfo;
  exinfo->length = static_cast<uint32_t>(bytes.size());
  return system.createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, exinfo, sound);
}

// Everything a subsound gives from its current position on.
inline std::vector<uint8_t> readAll(FMOD::SoundI* sound, uint32_t chunk = 4096) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(chunk);
  for (;;) {
    uint32_t got = 0;
    FMOD_RESULT r = sound->readData(buffer.data(), chunk, &got);
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    if (r != FMOD_OK || got == 0) break;
  }
  return out;
}

inline std::vector<int16_t> asSamples(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> s(bytes.size() / 2);
  if (!s.empty()) std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

// The 16-bit samples of a bank's first subsound from position seekTo on, read in chunks of
// chunk bytes; empty when the bank does not open.
inline std::vector<int16_t> decodeFirstSubsound(FMOD::SystemI& system, const std::vector<uint8_t>& bank, uint32_t mode,
                                                uint32_t seekTo = 0, uint32_t chunk = 5000) {
  FMOD::SoundI* sound = nullptr;
  if (createFromMemory(system, bank, mode, &sound) != FMOD_OK) return {};
  FMOD::SoundI* sub = nullptr;
  sound->getSubSound(0, &sub);
  std::vector<int16_t> out;
  if (seekTo == 0 || sub->seekData(seekTo) == FMOD_OK) out = asSamples(readAll(sub, chunk));
  sound->release();
  return out;
}

}  // namespace banktest
