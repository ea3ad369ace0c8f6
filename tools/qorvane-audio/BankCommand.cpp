// qorvane-audio bank FILE [--json] [--decode N --out FILE.wav]: opens a sound bank with the
// kit's readers, dumps its header and subsounds, and can write one subsound as a WAV file.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_formats/bank/CodecFSB.h"
#include "audio_formats/bank/CodecFSB5.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/System.h"
#include "platform/audiokit/fmod_result.h"
#include "platform/ios/FileReplacement.h"
#include "tools/qorvane-audio/Commands.h"
#include "tools/qorvane-audio/DumpWriter.h"

namespace qorvane_audio {

namespace {

using FMOD::CodecFSB;
using FMOD::CodecFSB5;
using FMOD::SoundI;

void dumpHeader(DumpWriter& w, FMOD::Codec* codec) {
  if (const CodecFSB* four = dynamic_cast<const CodecFSB*>(codec)) {
    const FMOD::Fsb4Header& h = four->header();
    w.field("layout", "FSB4");
    w.hexField("version", h.version);
    w.field("numSamples", uint64_t(h.numSamples));
    w.field("sampleHeadersSize", uint64_t(h.sampleHeadersSize));
    w.field("dataSize", uint64_t(h.dataSize));
    w.hexField("flags", h.flags);
    w.bytesField("hash", h.hash, sizeof h.hash);
    w.field("dataStart", uint64_t(four->dataStart()));
  } else if (const CodecFSB5* five = dynamic_cast<const CodecFSB5*>(codec)) {
    const FMOD::Fsb5Header& h = five->header();
    w.field("layout", "FSB5");
    w.field("version", uint64_t(h.version));
    w.field("headerSize", uint64_t(five->headerSize()));
    w.field("numSamples", uint64_t(h.numSamples));
    w.field("sampleHeadersSize", uint64_t(h.sampleHeadersSize));
    w.field("nameTableSize", uint64_t(h.nameTableSize));
    w.field("dataSize", uint64_t(h.dataSize));
    w.field("format", uint64_t(h.format));
    w.hexField("codecVersion", h.codecVersion);
    w.hexField("flags", h.flags);
    w.bytesField("hash", h.hash, sizeof h.hash);
    w.field("dataStart", uint64_t(five->dataStart()));
  }
  w.hexField("bankId", codec->description->getheaderid(&codec->state), 16);
}

uint64_t dataOffsetOf(FMOD::Codec* codec, int index) {
  const FMOD::FsbReader* reader = dynamic_cast<const FMOD::FsbReader*>(codec);
  return reader != nullptr ? reader->dataOffset(index) : 0;
}

void dumpSubsound(DumpWriter& w, FMOD::Codec* codec, SoundI* sub) {
  const FMOD_CODEC_WAVEFORMAT& f = sub->waveFormat();
  w.beginObject();
  w.field("index", sub->subsoundIndex());
  w.field("name", f.name);
  w.field("format", f.format);
  w.field("channels", f.channels);
  w.field("frequency", f.frequency);
  w.field("dataOffset", dataOffsetOf(codec, sub->subsoundIndex()));
  w.field("lengthBytes", uint64_t(f.lengthbytes));
  w.field("lengthPcm", uint64_t(f.lengthpcm));
  w.field("blockAlign", f.blockalign);
  w.field("loopStart", f.loopstart);
  w.field("loopEnd", f.loopend);
  w.hexField("mode", f.mode);
  w.hexField("channelMask", f.channelmask);
  int points = 0;
  sub->getNumSyncPoints(&points);
  w.beginList("syncPoints");
  for (int i = 0; i < points; ++i) {
    FMOD::FMOD_SYNCPOINT* p = nullptr;
    sub->getSyncPoint(i, &p);
    w.beginObject();
    w.field("offset", uint64_t(p->offset));
    w.field("name", p->name);
    w.endObject();
  }
  w.endList();
  w.endObject();
}

void put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// The largest data chunk a WAV file can describe: its RIFF size counts 36 bytes more.
constexpr uint64_t kWavDataLimit = 0xFFFFFFFFull - 36;

std::string wavHeader(uint16_t tag, uint32_t channels, uint32_t frequency, uint32_t bytesPerSample,
                      uint32_t dataBytes) {
  std::string head = "RIFF";
  put32(head, 36 + dataBytes);
  head += "WAVEfmt ";
  put32(head, 16);
  put16(head, tag);
  put16(head, channels);
  put32(head, frequency);
  put32(head, frequency * channels * bytesPerSample);
  put16(head, channels * bytesPerSample);
  put16(head, bytesPerSample * 8);
  head += "data";
  put32(head, dataBytes);
  return head;
}

int tooLarge(const char* path, uint64_t bytes) {
  std::fprintf(stderr, "qorvane-audio: %s: the decoded subsound (%llu bytes or more) is larger than a WAV file can hold\n",
               path, static_cast<unsigned long long>(bytes));
  return FMOD_ERR_UNSUPPORTED;
}

int fail(const char* what, int r);

// Not a result number of the kit: an output path that is not a regular file is refused as
// qorvane refuses a bad option.
constexpr int kOutputRefused = 2;

int refused(const std::string& error) {
  std::fprintf(stderr, "qorvane-audio: %s\n", error.c_str());
  return kOutputRefused;
}

// The subsound's decoded data as a WAV file (8-bit, 16-bit or float PCM), read in bounded
// chunks straight into a temporary file beside path, which takes path's name only when
// whole. Gives the exit status.
int writeWav(SoundI* sub, const char* path) {
  const FMOD_CODEC_WAVEFORMAT& f = sub->waveFormat();
  uint32_t bytesPerSample;
  uint16_t tag = 1;
  switch (f.format) {
    case FMOD_SOUND_FORMAT_PCM8: bytesPerSample = 1; break;
    case FMOD_SOUND_FORMAT_PCM16: bytesPerSample = 2; break;
    case FMOD_SOUND_FORMAT_PCMFLOAT: bytesPerSample = 4; tag = 3; break;
    default: return fail(path, FMOD_ERR_UNSUPPORTED);  // kept compressed: nothing decodes it here
  }
  const uint32_t channels = static_cast<uint32_t>(sub->channels());
  const uint64_t declared = static_cast<uint64_t>(f.lengthpcm) * channels * bytesPerSample;
  if (declared > kWavDataLimit) return tooLarge(path, declared);
  FMOD_RESULT r = sub->seekData(0);
  if (r != FMOD_OK) return fail(path, r);

  ios::FileReplacement file;
  std::string error;
  const ios::Replacement opened = file.open(path, error);
  if (opened == ios::Replacement::Refused) return refused(error);
  if (opened != ios::Replacement::Done) return fail(path, FMOD_ERR_FILE_NOTFOUND);
  FILE* out = file.file();
  const uint32_t frequency = static_cast<uint32_t>(f.frequency);
  std::string head = wavHeader(tag, channels, frequency, bytesPerSample, 0);
  bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();
  uint64_t written = 0;
  std::vector<uint8_t> buffer(65536);
  while (ok) {
    uint32_t got = 0;
    r = sub->readData(buffer.data(), static_cast<uint32_t>(buffer.size()), &got);
    if (r != FMOD_OK && r != FMOD_ERR_FILE_EOF) return fail(path, r);
    if (written + got > kWavDataLimit) return tooLarge(path, written + got);
    if (f.format == FMOD_SOUND_FORMAT_PCM8) {
      for (uint32_t i = 0; i < got; ++i) buffer[i] ^= 0x80;  // WAV keeps 8-bit samples unsigned
    }
    ok = std::fwrite(buffer.data(), 1, got, out) == got;
    written += got;
    if (r == FMOD_ERR_FILE_EOF || got == 0) break;
  }
  if (ok) {
    head = wavHeader(tag, channels, frequency, bytesPerSample, static_cast<uint32_t>(written));
    ok = std::fseek(out, 0, SEEK_SET) == 0 && std::fwrite(head.data(), 1, head.size(), out) == head.size();
  }
  // Without a commit the temporary file goes: no half-written file is left as if it were whole.
  if (!ok) return fail(path, FMOD_ERR_FILE_BAD);
  switch (file.commit(error)) {
    case ios::Replacement::Done: return 0;
    case ios::Replacement::Refused: return refused(error);
    case ios::Replacement::Failed: break;
  }
  return fail(path, FMOD_ERR_FILE_BAD);
}

int fail(const char* what, int r) {
  std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", what, r, FMOD::resultString(r));
  return r;
}

}  // namespace

int runBankCommand(int argc, char** argv) {
  const char* path = nullptr;
  const char* out = nullptr;
  long decode = -1;
  bool json = false;
  bool usageError = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (std::strcmp(argv[i], "--decode") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const char* number = argv[++i];
      decode = std::strtol(number, &end, 10);
      // Digits only: strtol reads "" (and " 1", "+1") as a number too.
      usageError = usageError || number[0] < '0' || number[0] > '9' || *end != 0 || decode < 0;
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      usageError = true;
    }
  }
  if (usageError || path == nullptr || (decode >= 0) != (out != nullptr)) {
    std::fprintf(stderr, "usage: qorvane-audio bank FILE [--json] [--decode N --out FILE.wav]\n");
    return FMOD_ERR_INVALID_PARAM;
  }
  FMOD::SystemI system;
  FMOD_RESULT r = system.init();
  if (r != FMOD_OK) return fail(path, r);
  SoundI* sound = nullptr;
  if (decode >= 0) {
    // Only the subsound asked for is served, so that the stream gives it in its own channel
    // count rather than widened to the bank's largest.
    if (decode > INT32_MAX) return fail(path, FMOD_ERR_INVALID_PARAM);
    int index = static_cast<int>(decode);
    FMOD_CREATESOUNDEXINFO only{};
    only.cbsize = sizeof only;
    only.numsubsounds = 1;
    only.inclusionlist = &index;
    only.inclusionlistnum = 1;
    r = system.createSound(path, FMOD_CREATESTREAM, &only, &sound);
    if (r != FMOD_OK) return fail(path, r);
    SoundI* sub = nullptr;
    if (sound->getSubSound(0, &sub) != FMOD_OK || sub == nullptr) {
      sound->release();
      return fail(path, FMOD_ERR_INVALID_PARAM);
    }
    const int status = writeWav(sub, out);
    sound->release();
    return status;
  }
  // As a stream the sound reads its data only when asked, so a dump touches headers only.
  r = system.createSound(path, FMOD_CREATESTREAM, nullptr, &sound);
  if (r != FMOD_OK) return fail(path, r);
  FMOD::Codec* codec = sound->codec();
  int count = 0;
  sound->getNumSubSounds(&count);

  DumpWriter w(json ? DumpWriter::Format::Json : DumpWriter::Format::Text);
  w.beginObject();
  w.field("file", path);
  w.field("reader", codec->description->name);
  dumpHeader(w, codec);
  w.field("subsounds", count);
  w.beginList("subsound");
  for (int i = 0; i < count; ++i) {
    SoundI* sub = nullptr;
    sound->getSubSound(i, &sub);
    if (sub != nullptr) dumpSubsound(w, codec, sub);
  }
  w.endList();
  w.endObject();
  sound->release();
  if (!w.write(stdout)) return fail("stdout", FMOD_ERR_FILE_BAD);
  return 0;
}

}  // namespace qorvane_audio
