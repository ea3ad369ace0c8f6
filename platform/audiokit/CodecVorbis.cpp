// Vorbis packets of FSB5 banks through libvorbis, and the process-wide cache of setups.
#include "platform/audiokit/CodecVorbis.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Thread.h"

namespace FMOD {
namespace {

struct SetupEntry {
  SetupEntry* next;
  uint32_t key;
  int references;
  vorbis_info info;
};

SetupEntry* gSetups = nullptr;  // under the global mutex

SetupEntry* findEntry(uint32_t key) {
  for (SetupEntry* e = gSetups; e != nullptr; e = e->next) {
    if (e->key == key) return e;
  }
  return nullptr;
}

void putU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// The identification and comment headers that the bank leaves out, then its setup header.
FMOD_RESULT decodeSetup(vorbis_info* info, int channels, int rate, const uint8_t* setup, uint32_t length) {
  uint8_t id[30] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  putU32(id + 7, 0);  // version
  id[11] = static_cast<uint8_t>(channels);
  putU32(id + 12, static_cast<uint32_t>(rate));
  id[28] = 8 | 11 << 4;  // block sizes 2^8 and 2^11
  id[29] = 1;            // framing bit
  uint8_t comment[16] = {3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
  ogg_packet packets[3] = {};
  packets[0].packet = id;
  packets[0].bytes = sizeof id;
  packets[0].b_o_s = 1;
  packets[1].packet = comment;
  packets[1].bytes = sizeof comment;
  packets[1].packetno = 1;
  packets[2].packet = const_cast<uint8_t*>(setup);
  packets[2].bytes = length;
  packets[2].packetno = 2;
  vorbis_comment comments;
  vorbis_comment_init(&comments);
  FMOD_RESULT r = FMOD_OK;
  for (ogg_packet& p : packets) {
    if (vorbis_synthesis_headerin(info, &comments, &p) != 0) {
      r = FMOD_ERR_FILE_BAD;
      break;
    }
  }
  vorbis_comment_clear(&comments);
  return r;
}

}  // namespace

FMOD_RESULT CodecVorbis::getSetupHeader(int channels, int rate, uint32_t key, const uint8_t* header, uint32_t length) {
  std::lock_guard<std::mutex> lock(globalMutex());
  if (SetupEntry* e = findEntry(key)) {
    ++e->references;
    return FMOD_OK;
  }
  // The built-in table of setups is not known here: a key must bring its header.
  if (header == nullptr || length == 0) return FMOD_ERR_INTERNAL;
  if (length < 7 || header[0] != 5 || std::memcmp(header + 1, "vorbis", 6) != 0) return FMOD_ERR_FORMAT;
  if (channels < 1 || channels > 255 || rate < 1) return FMOD_ERR_FILE_BAD;
  SetupEntry* e = static_cast<SetupEntry*>(Memory::calloc(sizeof(SetupEntry)));
  if (e == nullptr) return FMOD_ERR_MEMORY;
  vorbis_info_init(&e->info);
  FMOD_RESULT r = decodeSetup(&e->info, channels, rate, header, length);
  if (r != FMOD_OK) {
    vorbis_info_clear(&e->info);
    Memory::free(e);
    return r;
  }
  // libvorbis builds the decoding form of the codebooks in the setup when the first decoder
  // is made from it; made here, under the mutex, the setup is not written again after.
  vorbis_dsp_state warm;
  if (vorbis_synthesis_init(&warm, &e->info) != 0) {
    vorbis_info_clear(&e->info);
    Memory::free(e);
    return FMOD_ERR_FILE_BAD;
  }
  vorbis_dsp_clear(&warm);
  e->key = key;
  e->references = 1;
  SetupEntry** end = &gSetups;
  while (*end != nullptr) end = &(*end)->next;
  *end = e;
  return FMOD_OK;
}

FMOD_RESULT CodecVorbis::releaseSetupHeader(uint32_t key) {
  std::lock_guard<std::mutex> lock(globalMutex());
  for (SetupEntry** link = &gSetups; *link != nullptr; link = &(*link)->next) {
    SetupEntry* e = *link;
    if (e->key != key) continue;
    if (--e->references == 0) {
      *link = e->next;
      vorbis_info_clear(&e->info);
      Memory::free(e);
    }
    return FMOD_OK;
  }
  return FMOD_ERR_INTERNAL;
}

const vorbis_info* VorbisSetupCache::find(uint32_t key) {
  std::lock_guard<std::mutex> lock(globalMutex());
  SetupEntry* e = findEntry(key);
  return e != nullptr ? &e->info : nullptr;
}

int VorbisSetupCache::references(uint32_t key) {
  std::lock_guard<std::mutex> lock(globalMutex());
  SetupEntry* e = findEntry(key);
  return e != nullptr ? e->references : 0;
}

int VorbisSetupCache::size() {
  std::lock_guard<std::mutex> lock(globalMutex());
  int n = 0;
  for (SetupEntry* e = gSetups; e != nullptr; e = e->next) ++n;
  return n;
}

CodecVorbis::~CodecVorbis() {
  if (ready_) {
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
  }
}

void CodecVorbis::setFraming(bool compact) {
  prefixBytes_ = compact ? 2 : 4;
  headerBytes_ = compact ? 2 : 20;
}

void CodecVorbis::attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format) {
  file_ = file;
  dataStart_ = dataStart;
  format_ = format;
}

FMOD_RESULT CodecVorbis::initDecoder(uint32_t key, const uint8_t* seekTable, uint32_t seekTableBytes) {
  const vorbis_info* setup = VorbisSetupCache::find(key);
  if (setup == nullptr) return FMOD_ERR_INTERNAL;
  // The setup was decoded for its first registration's channels: a sample of another count
  // would have its frames written past the output.
  if (setup->channels != format_.channels) return FMOD_ERR_FILE_BAD;
  const uint32_t entries = seekTableBytes / VORBIS_SEEK_ENTRY_BYTES;
  uint32_t lastPosition = 0, lastOffset = 0;
  for (uint32_t k = 0; k < entries; ++k) {
    uint32_t position, offset;
    std::memcpy(&position, seekTable + 8 * static_cast<size_t>(k), 4);
    std::memcpy(&offset, seekTable + 8 * static_cast<size_t>(k) + 4, 4);
    if (offset > format_.lengthbytes || position < lastPosition || offset < lastOffset) return FMOD_ERR_FILE_BAD;
    lastPosition = position;
    lastOffset = offset;
  }
  if (ready_ && setup != setup_) {
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    ready_ = false;
  }
  setup_ = setup;
  seekTable_ = seekTable;
  seekEntries_ = entries;
  if (!ready_) {
    if (vorbis_synthesis_init(&dsp_, const_cast<vorbis_info*>(setup_)) != 0) return FMOD_ERR_INTERNAL;
    if (vorbis_block_init(&dsp_, &block_) != 0) {
      vorbis_dsp_clear(&dsp_);
      return FMOD_ERR_INTERNAL;
    }
    ready_ = true;
  }
  reset();
  return FMOD_OK;
}

FMOD_RESULT CodecVorbis::initFromChunk(const uint8_t* chunk, uint32_t size) {
  if (chunk == nullptr) return FMOD_ERR_FORMAT;
  uint32_t key = 0, tableBytes = 0;
  if (headerBytes_ == 2) {
    if (size < 8) return FMOD_ERR_FILE_BAD;
    std::memcpy(&key, chunk, 4);
    return initDecoder(key, chunk + 8, size - 8);
  }
  if (size < 16) return FMOD_ERR_FILE_BAD;
  std::memcpy(&key, chunk + 4, 4);
  std::memcpy(&tableBytes, chunk + 8, 4);
  if (16 + static_cast<uint64_t>(tableBytes) > size) return FMOD_ERR_FILE_BAD;
  return initDecoder(key, chunk + 16, tableBytes);
}

void CodecVorbis::reset() {
  if (ready_) vorbis_synthesis_restart(&dsp_);
  packetNumber_ = 0;
}

FMOD_RESULT CodecVorbis::readPacketSize(uint32_t* length) {
  uint32_t at = 0;
  FMOD_RESULT r = file_->tell(&at);
  if (r != FMOD_OK) return r;
  // The sample's packets end with its data; a header after them belongs to the next sample.
  if (at + static_cast<uint64_t>(headerBytes_) > dataStart_ + format_.lengthbytes) return FMOD_ERR_FILE_EOF;
  uint8_t prefix[4] = {};
  r = file_->read(prefix, prefixBytes_, nullptr);
  if (r != FMOD_OK) return r;
  std::memcpy(length, prefix, 4);
  if (headerBytes_ > prefixBytes_) return file_->seek(headerBytes_ - prefixBytes_, SEEK_CUR);
  return FMOD_OK;
}

// A packet longer than the decoder takes is refused; one that would run past the sample's
// data is a bad file, not a read into the next sample.
FMOD_RESULT CodecVorbis::checkPacket(uint32_t length) const {
  if (length > VORBIS_MAX_PACKET) return FMOD_ERR_INTERNAL;
  uint32_t at = 0;
  if (file_->tell(&at) != FMOD_OK) return FMOD_ERR_FILE_BAD;
  if (at + static_cast<uint64_t>(length) > dataStart_ + format_.lengthbytes) return FMOD_ERR_FILE_BAD;
  return FMOD_OK;
}

FMOD_RESULT CodecVorbis::decodeNextPacket() {
  uint32_t length = 0;
  FMOD_RESULT r = readPacketSize(&length);
  if (r != FMOD_OK) return r;
  if (length == 0) return FMOD_ERR_FILE_EOF;  // the zeros that pad the sample's data
  r = checkPacket(length);
  if (r != FMOD_OK) return r;
  r = file_->read(packet_, length, nullptr);
  if (r != FMOD_OK) return r;
  ogg_packet op{};
  op.packet = packet_;
  op.bytes = length;
  op.granulepos = -1;
  op.packetno = packetNumber_++;
  if (vorbis_synthesis(&block_, &op) != 0 || vorbis_synthesis_blockin(&dsp_, &block_) != 0) return FMOD_ERR_FILE_BAD;
  return FMOD_OK;
}

// Takes up to frames decoded frames from the state, into out when keep is set.
uint32_t CodecVorbis::take(int16_t* out, uint32_t frames, bool keep) {
  float** pcm = nullptr;
  const int available = vorbis_synthesis_pcmout(&dsp_, &pcm);
  if (available <= 0) return 0;
  const uint32_t n = static_cast<uint32_t>(available) < frames ? static_cast<uint32_t>(available) : frames;
  if (keep) {
    const int channels = setup_->channels;
    for (int c = 0; c < channels; ++c) {
      const float* in = pcm[c];
      for (uint32_t i = 0; i < n; ++i) {
        long v = lrintf(in[i] * 32768.0f);
        out[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
      }
    }
  }
  vorbis_synthesis_read(&dsp_, static_cast<int>(n));
  return n;
}

FMOD_RESULT CodecVorbis::readInternal(void* buffer, uint32_t size, uint32_t* produced) {
  *produced = 0;
  if (!ready_ || file_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  const uint32_t frameBytes = 2u * static_cast<uint32_t>(setup_->channels);
  const uint32_t wanted = size / frameBytes;
  int16_t* out = static_cast<int16_t*>(buffer);
  uint32_t got = 0;
  for (;;) {
    got += take(out + static_cast<size_t>(got) * setup_->channels, wanted - got, true);
    if (got == wanted) break;
    FMOD_RESULT r = decodeNextPacket();
    if (r != FMOD_OK) {
      *produced = got * frameBytes;
      return r;
    }
  }
  *produced = got * frameBytes;
  return FMOD_OK;
}

FMOD_RESULT CodecVorbis::setPositionInternal(uint32_t t) {
  if (!ready_ || file_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  reset();
  const uint32_t rate = format_.frequency > 0 ? static_cast<uint32_t>(format_.frequency) : 1;
  uint64_t c = 0;
  uint64_t offset = 0;
  if (rate < t && seekEntries_ != 0) {
    // A table shorter than the sample: its last entry is the nearest one.
    uint32_t k = t / rate - 1;
    if (k >= seekEntries_) k = seekEntries_ - 1;
    uint32_t position, at;
    std::memcpy(&position, seekTable_ + 8 * static_cast<size_t>(k), 4);
    std::memcpy(&at, seekTable_ + 8 * static_cast<size_t>(k) + 4, 4);
    c = position;
    offset = at;
  }
  FMOD_RESULT r = file_->seek(static_cast<int64_t>(dataStart_ + offset));
  if (r != FMOD_OK) return r;
  // Step over packets reading only their first byte, until the one whose decoding reaches t.
  // Stepped-over packets are not given to libvorbis: after a restart it gives no samples for
  // the first packet it decodes, which a packet given without decoding would then be, and
  // the count below would run one packet ahead of what it gives. Decoding restarts instead at
  // the packet before the one stopped at, whose count the walk knows, so that every sample
  // given from there on has the overlap of a packet decoded whole.
  long prev = 0, b = 0;
  uint32_t length = 0, at = 0, prevAt = 0;
  for (;;) {
    r = file_->tell(&at);
    if (r == FMOD_OK) r = readPacketSize(&length);
    if (r != FMOD_OK) return r;
    r = checkPacket(length);
    if (r != FMOD_OK) return r;
    uint8_t first = 0;
    if (length > 0) {
      r = file_->read(&first, 1, nullptr);
      if (r == FMOD_OK && length > 1) r = file_->seek(length - 1, SEEK_CUR);
      if (r != FMOD_OK) return r;
    }
    ogg_packet op{};
    op.packet = &first;
    op.bytes = length > 0 ? 1 : 0;
    op.granulepos = -1;
    b = vorbis_packet_blocksize(const_cast<vorbis_info*>(setup_), &op);
    if (b <= 0) continue;  // no block size to be told: stepped over
    if (prev != 0) c += static_cast<uint64_t>(prev + b) / 4;
    if (c + static_cast<uint64_t>(b + 2048) / 4 >= t) break;
    prev = b;
    prevAt = at;
  }
  if (prev != 0) {
    c -= static_cast<uint64_t>(prev + b) / 4;
    r = file_->seek(static_cast<int64_t>(prevAt));
    // The packet before gives nothing, being the first after the restart.
    if (r == FMOD_OK) r = decodeNextPacket();
  } else {
    r = file_->seek(static_cast<int64_t>(at));
  }
  if (r != FMOD_OK) return r;
  while (c < t) {
    const uint64_t left = t - c;
    const uint32_t dropped = take(nullptr, left < UINT32_MAX ? static_cast<uint32_t>(left) : UINT32_MAX, false);
    c += dropped;
    if (c >= t) break;
    r = decodeNextPacket();
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
