// MPEG frame walking of bank data, decoding through libmpg123 in feed mode.
#include "platform/audiokit/CodecMPEG.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/File.h"

namespace FMOD {
namespace {

// kbit/s by bitrate index 1..14: MPEG-1 Layer II, MPEG-1 Layer III, MPEG-2/2.5 Layers II and III.
const int kBitrates[3][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

bool libraryReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
  return ready;
}

mpg123_handle* newDecoder() {
  if (!libraryReady()) return nullptr;
  int error = 0;
  mpg123_handle* h = mpg123_new(nullptr, &error);
  if (h == nullptr) return nullptr;
  // Every frame's samples as the frame gives them: no gapless trimming, no resampling, and
  // no waiting for the next frame's header, since it is fed whole frames that this side
  // has accepted.
  mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_READAHEAD, 0);
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(h) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  return h;
}

bool syncAndLayer(const uint8_t b[4], int layer) {
  if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
  const int bits = (b[1] >> 1) & 3;
  return layer == 0 || (bits == 1 ? 3 : bits == 2 ? 2 : 0) == layer;
}

}  // namespace

FMOD_RESULT decodeMpegFrameHeader(const uint8_t b[4], MpegFrameHeader* out) {
  if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return FMOD_ERR_FORMAT;
  const int versionBits = (b[1] >> 3) & 3;
  const int layerBits = (b[1] >> 1) & 3;
  const int bitrateIndex = b[2] >> 4;
  const int rateIndex = (b[2] >> 2) & 3;
  const int padding = (b[2] >> 1) & 1;
  const int channelMode = b[3] >> 6;
  const int modeExtension = (b[3] >> 4) & 3;
  if (versionBits == 1) return FMOD_ERR_FORMAT;
  if (layerBits != 1 && layerBits != 2) return FMOD_ERR_FORMAT;  // Layer I and the reserved value
  if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return FMOD_ERR_FORMAT;
  const int layer = layerBits == 1 ? 3 : 2;
  if (layer == 2 && modeExtension != 0 && channelMode != 1) return FMOD_ERR_FORMAT;
  const bool mpeg1 = versionBits == 3;
  const int rate = kRates[mpeg1 ? 0 : versionBits == 2 ? 1 : 2][rateIndex];
  const int bitrate = kBitrates[mpeg1 ? (layer == 2 ? 0 : 1) : 2][bitrateIndex];
  const int divisor = layer == 3 && !mpeg1 ? rate * 2 : rate;
  const int body = 144000 * bitrate / divisor + padding - 4;
  if (body < static_cast<int>(MPEG_MIN_BODY) || body > static_cast<int>(MPEG_MAX_BODY)) return FMOD_ERR_FORMAT;
  out->version = mpeg1 ? 1 : versionBits == 2 ? 2 : 25;
  out->layer = layer;
  out->rate = rate;
  out->channels = channelMode == 3 ? 1 : 2;
  out->body = static_cast<uint32_t>(body);
  out->stored = out->body;
  return FMOD_OK;
}

CodecMPEG::~CodecMPEG() {
  for (State& s : state_) {
    if (s.handle != nullptr) mpg123_delete(s.handle);
  }
}

FMOD_RESULT CodecMPEG::init(int states, int layer3Padding) {
  if (states < 1 || states > static_cast<int>(MPEG_MAX_STATES)) return FMOD_ERR_TOOMANYCHANNELS;
  for (int i = 0; i < states; ++i) {
    if (state_[i].handle == nullptr) state_[i].handle = newDecoder();
    if (state_[i].handle == nullptr) return FMOD_ERR_INTERNAL;
  }
  states_ = states;
  padding_ = layer3Padding;
  return FMOD_OK;
}

void CodecMPEG::attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format) {
  file_ = file;
  dataStart_ = dataStart;
  format_ = format;
  reset();
}

void CodecMPEG::reset() {
  for (int i = 0; i < states_; ++i) {
    State& s = state_[i];
    s.layer = 0;
    s.lastBody = 0;
    // A fresh feed drops what the library buffered and its bit reservoir.
    mpg123_close(s.handle);
    mpg123_open_feed(s.handle);
  }
}

FMOD_RESULT CodecMPEG::decodeHeader(const uint8_t bytes[4], int b, MpegFrameHeader* out) const {
  FMOD_RESULT r = decodeMpegFrameHeader(bytes, out);
  if (r != FMOD_OK) return r;
  const State& s = state_[stateOf(b)];
  if (s.layer != 0 && out->layer != s.layer) return FMOD_ERR_FORMAT;
  if (format_.channels > 2) {
    // Each pair's frames, header included, fill whole 16-byte units of the longer of this
    // frame and the pair's last.
    const uint32_t longer = out->body > s.lastBody ? out->body : s.lastBody;
    out->stored = ((longer + 19) & ~15u) - 4;
  } else if (out->layer == 3 && padding_ == 2) {
    out->stored = (out->body + 1) & ~1u;
  } else if (out->layer == 3 && padding_ == 4) {
    out->stored = (out->body + 3) & ~3u;
  }
  return FMOD_OK;
}

// Finds the next accepted frame at the file's position and reads it into frame_: header,
// then its stored body. After a failed attempt a candidate must be followed by the sync of
// another frame of its layer.
FMOD_RESULT CodecMPEG::nextFrame(int b, MpegFrameHeader* header) {
  State& s = state_[stateOf(b)];
  // The sample's data end where the next sample's begin: nothing after is one of its frames.
  const uint64_t dataEnd = dataStart_ + format_.lengthbytes;
  bool searching = false;
  uint32_t at = 0;
  for (;;) {
    FMOD_RESULT r = file_->tell(&at);
    if (r != FMOD_OK) return r;
    if (at + 4ull > dataEnd) return FMOD_ERR_FILE_EOF;
    r = file_->read(frame_, 4, nullptr);
    if (r != FMOD_OK) return r;
    bool ok = decodeHeader(frame_, b, header) == FMOD_OK;
    if (ok && searching) {
      const uint32_t body = at + 4;
      uint8_t next[4];
      ok = body + static_cast<uint64_t>(header->stored) + 4 <= dataEnd &&
           file_->seek(header->stored, SEEK_CUR) == FMOD_OK && file_->read(next, 4, nullptr) == FMOD_OK &&
           syncAndLayer(next, header->layer);
      if (file_->canSeek()) {
        r = file_->seek(body);
        if (r != FMOD_OK) return r;
      }
    }
    if (ok) break;
    searching = true;
    s.layer = 0;
    r = std::memcmp(frame_, "TAG", 3) == 0 ? file_->seek(124, SEEK_CUR) : file_->seek(-3, SEEK_CUR);
    if (r != FMOD_OK) return r;
  }
  // A frame that would run on past the data is refused, not completed from what follows; its
  // padding may be cut short by the end of the data.
  const uint64_t body = at + 4ull;
  if (body + header->body > dataEnd) return FMOD_ERR_FILE_BAD;
  const uint32_t stored = body + header->stored > dataEnd ? static_cast<uint32_t>(dataEnd - body) : header->stored;
  return file_->read(frame_ + 4, stored, nullptr);
}

bool CodecMPEG::decodeFrame(State& s, uint32_t bytes, int16_t* out, int stride, uint32_t room, uint32_t* frames) {
  *frames = 0;
  long rate = 0;
  int channels = 0, encoding = 0;
  // A frame that fills every channel of the output is decoded in place; one of a pair, or
  // one that brings a new format, goes through pcm_ and is spread to its channels.
  bool direct = mpg123_getformat(s.handle, &rate, &channels, &encoding) == MPG123_OK && channels == stride;
  unsigned char* target = direct ? reinterpret_cast<unsigned char*>(out) : reinterpret_cast<unsigned char*>(pcm_);
  size_t capacity = direct ? static_cast<size_t>(room) * 2 * static_cast<size_t>(stride) : sizeof pcm_;
  size_t done = 0;
  int r = mpg123_decode(s.handle, frame_, bytes, target, capacity, &done);
  size_t total = done;
  if (r == MPG123_NEW_FORMAT) {
    // Nothing is written before the new format is announced.
    direct = false;
    target = reinterpret_cast<unsigned char*>(pcm_);
    capacity = sizeof pcm_;
    total = 0;
    do {
      r = mpg123_decode(s.handle, nullptr, 0, target + total, capacity - total, &done);
      total += done;
    } while (r == MPG123_NEW_FORMAT);
  }
  if (r != MPG123_OK && r != MPG123_NEED_MORE) return false;
  if (direct) {
    *frames = static_cast<uint32_t>(total / (2 * static_cast<size_t>(stride)));
    return true;
  }
  if (total == 0) return true;
  if (mpg123_getformat(s.handle, &rate, &channels, &encoding) != MPG123_OK || channels < 1 || channels > 2) {
    return false;
  }
  uint32_t n = static_cast<uint32_t>(total / (2 * static_cast<size_t>(channels)));
  if (n > room) n = room;
  for (uint32_t i = 0; i < n; ++i) {
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(i) * stride + c] = pcm_[i * channels + c];
  }
  *frames = n;
  return true;
}

FMOD_RESULT CodecMPEG::readInternal(void* buffer, uint32_t size, uint32_t* produced) {
  *produced = 0;
  const int channels = format_.channels;
  if (file_ == nullptr || states_ == 0 || channels < 1) return FMOD_ERR_INVALID_PARAM;
  int16_t* out = static_cast<int16_t*>(buffer);
  const uint32_t room = size / (2u * static_cast<uint32_t>(channels));
  for (int b = 0; b < channels;) {
    MpegFrameHeader h;
    FMOD_RESULT r = nextFrame(b, &h);
    if (r != FMOD_OK) return r;
    // A frame whose channels would pass the subsound's would write past the output.
    if (b + h.channels > channels) return FMOD_ERR_FILE_BAD;
    State& s = state_[stateOf(b)];
    s.layer = h.layer;
    s.lastBody = h.body;
    uint32_t frames = 0;
    if (!decodeFrame(s, 4 + h.body, out + b, channels, room, &frames)) return FMOD_OK;
    *produced += frames * 2u * static_cast<uint32_t>(h.channels);
    if (h.rate != format_.frequency) format_.frequency = h.rate;
    b += h.channels;
  }
  return FMOD_OK;
}

FMOD_RESULT CodecMPEG::setPositionInternal(Codec* reader, uint32_t position, uint32_t unit, int working) {
  if (file_ == nullptr || reader == nullptr) return FMOD_ERR_INVALID_PARAM;
  reset();
  if (unit == FMOD_TIMEUNIT_RAWBYTES) return file_->seek(static_cast<int64_t>(dataStart_ + position));
  const uint64_t channels = static_cast<uint64_t>(format_.channels > 0 ? format_.channels : 1);
  const uint64_t frameBytes = MPEG_DECODED_FRAME_BYTES * channels;
  const uint64_t pcmBytes = static_cast<uint64_t>(position) * channels * 2;
  const uint64_t frame = pcmBytes / frameBytes;
  const uint64_t preRoll = frame < 3 ? frame : 3;
  const uint64_t start = frame - preRoll;
  // Bank data have no table of frame offsets: the average stored frame stands in for one.
  uint64_t offset = 0;
  const uint64_t wholeFrames = static_cast<uint64_t>(format_.lengthpcm) * channels * 2 / frameBytes;
  if (start != 0 && wholeFrames != 0) offset = format_.lengthbytes / wholeFrames * start;
  if (offset > format_.lengthbytes) offset = 0;
  FMOD_RESULT r = file_->seek(static_cast<int64_t>(dataStart_ + offset));
  if (r != FMOD_OK) return r;
  // What to drop, in the reader's output: its frames carry the working channel count.
  uint64_t drop = (pcmBytes % frameBytes + preRoll * frameBytes) / channels * static_cast<uint64_t>(working);
  uint8_t scratch[2 * MPEG_DECODED_FRAME_BYTES];
  while (drop > 0) {
    const uint32_t want = drop < sizeof scratch ? static_cast<uint32_t>(drop) : static_cast<uint32_t>(sizeof scratch);
    uint32_t got = 0;
    r = reader->read(scratch, want, &got);
    if (r != FMOD_OK) return r;
    drop -= got == 0 ? want : got;
  }
  return FMOD_OK;
}

}  // namespace FMOD
