// qorvane-audio bank FILE [--json] [--decode N --out FILE.wav]: opens a sound bank with the
// kit's readers, dumps its header and subsounds, or writes one subsound as a WAV file and
// tells what it wrote.
#include <cerrno>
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
#include "tools/qorvane-audio/CommandLine.h"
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
    w.field("numSamples", h.numSamples);
    w.field("sampleHeadersSize", h.sampleHeadersSize);
    w.field("dataSize", h.dataSize);
    w.hexField("flags", h.flags);
    w.bytesField("hash", h.hash, sizeof h.hash);
    w.field("dataStart", four->dataStart());
  } else if (const CodecFSB5* five = dynamic_cast<const CodecFSB5*>(codec)) {
    const FMOD::Fsb5Header& h = five->header();
    w.field("layout", "FSB5");
    w.field("version", h.version);
    w.field("headerSize", five->headerSize());
    w.field("numSamples", h.numSamples);
    w.field("sampleHeadersSize", h.sampleHeadersSize);
    w.field("nameTableSize", h.nameTableSize);
    w.field("dataSize", h.dataSize);
    w.field("format", h.format);
    w.hexField("codecVersion", h.codecVersion);
    w.hexField("flags", h.flags);
    w.bytesField("hash", h.hash, sizeof h.hash);
    w.field("dataStart", five->dataStart());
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
  w.field("lengthBytes", f.lengthbytes);
  w.field("lengthPcm", f.lengthpcm);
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
    w.field("offset", p->offset);
    w.field("name", p->name);
    w.endObject();
  }
  w.endList();
  w.endObject();
}

// Appends the low byte first, as RIFF needs, whatever the byte order of the host: 0x1234 becomes
// 34 12.
void put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
// Low half first, so 0x00010002 becomes 02 00 01 00.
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

int refused(const std::string& error) {
  std::fprintf(stderr, "qorvane-audio: %s\n", error.c_str());
  return kExitRefused;
}

// The subsound's decoded data as a WAV file (8-bit, 16-bit or float PCM), read in bounded
// chunks straight into a temporary file beside path, which takes path's name only when
// whole. Gives the exit status, and on success the frames written.
int writeWav(SoundI* sub, const char* path, uint64_t* frames) {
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
    case ios::Replacement::Done:
      *frames = channels != 0 ? written / (channels * bytesPerSample) : 0;
      return 0;
    case ios::Replacement::Refused: return refused(error);
    case ios::Replacement::Failed: break;
  }
  return fail(path, FMOD_ERR_FILE_BAD);
}

// Hands r back, so that a caller can report an error and return the exit status in one statement.
int fail(const char* what, int r) {
  std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", what, r, FMOD::resultString(r));
  return r;
}

int printed(const DumpWriter& w) { return w.write(stdout) ? 0 : fail("stdout", FMOD_ERR_FILE_BAD); }

int dumpBank(const char* path, SoundI* sound, DumpWriter::Format format) {
  FMOD::Codec* codec = sound->codec();
  int count = 0;
  sound->getNumSubSounds(&count);
  DumpWriter w(format);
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
  return printed(w);
}

// A subsound number that the bank has not: the kit's answer, with what the bank holds.
int noSuchSubsound(const char* path, const char* number, int count) {
  std::string holds = count == 0   ? "no subsounds"
                      : count == 1 ? "1 subsound, 0"
                                   : std::to_string(count) + " subsounds, 0 to " + std::to_string(count - 1);
  std::fprintf(stderr, "qorvane-audio: %s: %d %s: no subsound %s, the bank holds %s\n", path, FMOD_ERR_INVALID_PARAM,
               FMOD::resultString(FMOD_ERR_INVALID_PARAM), number, holds.c_str());
  return FMOD_ERR_INVALID_PARAM;
}

// Writes subsound `number` (digits) of the bank at path to out, and tells what it wrote. The
// whole bank, when it opens, is held meanwhile: its open registers the Vorbis setups that its
// samples store, and a sample may name one that another sample stores. A bank that does not
// open whole may still give the one sample, as an open of its samples alone does in the game.
int decodeSubsound(FMOD::SystemI& system, const char* path, SoundI* whole, const char* number, const char* out,
                   DumpWriter::Format format) {
  errno = 0;
  const unsigned long long asked = std::strtoull(number, nullptr, 10);
  const bool huge = errno == ERANGE || asked > INT32_MAX;
  if (whole != nullptr) {
    int count = 0;
    whole->getNumSubSounds(&count);
    if (huge || asked >= static_cast<unsigned long long>(count)) return noSuchSubsound(path, number, count);
  } else if (huge) {
    return fail(path, FMOD_ERR_INVALID_PARAM);
  }
  // Only the subsound asked for is served, so that the stream gives it in its own channel
  // count rather than widened to the bank's largest.
  int index = static_cast<int>(asked);
  FMOD_CREATESOUNDEXINFO only{};
  only.cbsize = sizeof only;
  only.numsubsounds = 1;
  only.inclusionlist = &index;
  only.inclusionlistnum = 1;
  SoundI* sound = nullptr;
  FMOD_RESULT r = system.createSound(path, FMOD_CREATESTREAM, &only, &sound);
  if (r != FMOD_OK) return fail(path, r);
  SoundI* sub = nullptr;
  if (sound->getSubSound(0, &sub) != FMOD_OK || sub == nullptr) {
    sound->release();
    return fail(path, FMOD_ERR_INVALID_PARAM);
  }
  uint64_t frames = 0;
  int status = writeWav(sub, out, &frames);
  if (status == 0) {
    DumpWriter w(format);
    w.beginObject();
    w.field("file", path);
    w.field("subsound", index);
    w.field("name", sub->waveFormat().name);
    w.field("wrote", out);
    w.field("channels", sub->channels());
    w.field("rate", sub->waveFormat().frequency);
    w.field("frames", frames);
    w.endObject();
    status = printed(w);
  }
  sound->release();
  return status;
}

}  // namespace

const CommandSyntax kBankSyntax = {
    "bank", "FILE [--json] [--decode N --out FILE.wav]",
    "Prints the header and subsounds of a sound bank, or writes subsound N decoded as a WAV file.",
    {"FILE"}, {{"--json", false}, {"--decode", true}, {"--out", true}}};

int runBankCommand(const Arguments& args) {
  const char* path = args.operand(0);
  const char* decode = args.value("--decode");
  const char* out = args.value("--out");
  if ((decode != nullptr) != (out != nullptr)) return refuseArguments(kBankSyntax, "--decode and --out go together");
  // Digits only: strtoull reads "" (and " 1", "+1", "-1") as a number too.
  if (decode != nullptr && (decode[0] == 0 || std::strspn(decode, "0123456789") != std::strlen(decode))) {
    return refuseArguments(kBankSyntax, std::string("bad value '") + decode + "' for --decode");
  }
  const DumpWriter::Format format = args.has("--json") ? DumpWriter::Format::Json : DumpWriter::Format::Text;
  FMOD::SystemI system;
  FMOD_RESULT r = system.init();
  if (r != FMOD_OK) return fail(path, r);
  // As a stream the sound reads its data only when asked, so an open touches headers only.
  SoundI* whole = nullptr;
  r = system.createSound(path, FMOD_CREATESTREAM, nullptr, &whole);
  if (r != FMOD_OK && decode == nullptr) return fail(path, r);
  const int status = decode != nullptr ? decodeSubsound(system, path, whole, decode, out, format)
                                       : dumpBank(path, whole, format);
  if (whole != nullptr) whole->release();
  return status;
}

}  // namespace qorvane_audio
