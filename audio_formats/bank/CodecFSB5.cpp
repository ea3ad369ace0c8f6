// The FSB5 sound bank reader: header forms, open with its checks and shared headers, wave
// formats from the packed words and chunks, reading of PCM, IMA ADPCM and VAG, positioning.
#include "audio_formats/bank/CodecFSB5.h"

#include <cstring>

#include "audio_formats/bank/BankOpen.h"
#include "audio_formats/bank/BankRead.h"
#include "audio_formats/bank/ByteCursor.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "audio_formats/bank/ReaderCallbacks.h"
#include "audio_formats/bank/SharedHeaders.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/System.h"

namespace FMOD {
namespace {

// The bytes of a sample word's data offset, or of a difference of two.
uint64_t dataBytes(uint32_t dataOffset) { return static_cast<uint64_t>(dataOffset) * FSB5_DATA_OFFSET_UNIT; }

// These three formats can stay packed in memory. waveFormat reports them as stored only for a
// compressed sample that is not streamed, and readingOf uses the same test for its last fallback.
bool keptCompressed(uint32_t format) {
  return format == FMOD_SOUND_FORMAT_MPEG || format == FMOD_SOUND_FORMAT_CELT || format == FMOD_SOUND_FORMAT_VORBIS;
}

// The chunks after a sample word, read from a cursor that ends past the last of them. A
// chunk that leaves the area ends the chain and fails the cursor.
class ChunkChain {
 public:
  // The cursor is held by reference, so once the chain has been read to its end, walk finds the
  // cursor at the next sample word. Stopping early would leave it among this sample's chunks.
  ChunkChain(ByteCursor& cursor, bool hasChunks) : cursor_(cursor), more_(hasChunks) {}
  bool next(Fsb5Chunk* chunk) {
    if (!more_) return false;
    uint32_t w = 0;
    cursor_.u32(&w);
    *chunk = decodeFsb5ChunkWord(w, cursor_.here());
    if (cursor_.skip(chunk->chunkSize) != FMOD_OK) return false;
    more_ = chunk->moreChunks;
    return true;
  }

 private:
  ByteCursor& cursor_;
  bool more_;
};

// The chunks of a sample header that the open checked, up to the end of the area.
class ChunkWalk {
 public:
  // Bit 0 of the sample word says whether a chunk follows; the skip below steps over the word, so
  // the first next() reads the first chunk. The chain refers to this object's own cursor, so a
  // ChunkWalk must not be copied: the copy's chain would move the original's cursor.
  ChunkWalk(const uint8_t* word, const uint8_t* end)
      : cursor_(word, static_cast<size_t>(end - word)), chain_(cursor_, (loadU64(word) & 1) != 0) {
    cursor_.skip(FSB5_SAMPLE_WORD_SIZE);
  }
  bool next(Fsb5Chunk* chunk) { return chain_.next(chunk); }

 private:
  ByteCursor cursor_;
  ChunkChain chain_;
};

}  // namespace

CodecFSB5::CodecFSB5() : FsbReader(getDescriptionEx(), sizeof(CodecFSB5)) {}

FMOD_CODEC_DESCRIPTION* CodecFSB5::getDescriptionEx() {
  // Built on the first call; later calls get the same object.
  static FMOD_CODEC_DESCRIPTION d =
      describe("FMOD FSB 5 Codec", &getSampleChunkCallback, &createReader<CodecFSB5>, &destroyReader<CodecFSB5>);
  return &d;
}

// Finds a sample's codec chunk by walking its chunks again from the sample word. The pointer
// handed out lies inside the sample header area and is good only as long as that area. size may be
// null, data may not; a sample without such a chunk gives FMOD_ERR_FORMAT.
FMOD_RESULT CodecFSB5::getSampleChunkCallback(FMOD_CODEC_STATE* s, int subsound, const void** data, uint32_t* size) {
  CodecFSB5* c = static_cast<CodecFSB5*>(readerOf<FsbReader>(s));
  if (c == nullptr || c->layout_ == nullptr || data == nullptr || subsound < 0 || subsound >= c->layout_->count) {
    return FMOD_ERR_INVALID_PARAM;
  }
  ChunkWalk chunks(c->layout_->headers[subsound], c->areaEnd());
  Fsb5Chunk chunk;
  while (chunks.next(&chunk)) {
    if (fsb5IsCodecChunk(chunk.chunkType)) {
      *data = chunk.data;
      if (size != nullptr) *size = chunk.chunkSize;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_FORMAT;
}

// Reads the short header first, decides from it whether the file has the longer version 0 form,
// then fills facts_ for the steps that follow. header_ and headerSize_ are set before the checks,
// so they show what was read even when the bank is refused.
FMOD_RESULT CodecFSB5::readBankHeader(uint32_t mode) {
  File* file = state.file;
  FMOD_RESULT r = file->seek(0);
  if (r != FMOD_OK) return r;
  uint8_t bytes[FSB5_V0_HEADER_SIZE];
  r = file->read(bytes, FSB5_HEADER_SIZE, nullptr);
  if (r != FMOD_OK) return r;
  header_ = decodeFsb5Header(bytes);
  headerSize_ = FSB5_HEADER_SIZE;
  facts_.bankId = loadU64(header_.bankId);
  if (std::memcmp(header_.magic, "FSB5", 4) != 0) return FMOD_ERR_FORMAT;
  if (header_.version > 1) return FMOD_ERR_FORMAT;
  // Summed in 64 bits, because three 32-bit sizes can pass 4 GiB together.
  const int64_t areas = static_cast<int64_t>(header_.sampleHeadersSize) + header_.nameTableSize + header_.dataSize;
  // Both forms carry version 0, so the file size tells them apart: what remains beside the three
  // areas must be exactly the longer header. With any other remainder the short form stands.
  if (header_.version == 0 && static_cast<int64_t>(file->size()) - areas == FSB5_V0_HEADER_SIZE) {
    r = file->seek(0);
    if (r == FMOD_OK) r = file->read(bytes, FSB5_V0_HEADER_SIZE, nullptr);
    if (r != FMOD_OK) return r;
    header_ = decodeFsb5HeaderV0(bytes);
    headerSize_ = FSB5_V0_HEADER_SIZE;
  }
  // The longer form may have replaced header_, so the id is taken again.
  facts_.bankId = loadU64(header_.bankId);
  // Tested as signed, so counts from 0x80000000 up are refused along with zero and the later casts
  // of a count to int stay positive.
  if (asSigned(header_.numSamples) < 1) return FMOD_ERR_FILE_BAD;
  const uint64_t dataStart = static_cast<uint64_t>(headerSize_) + header_.sampleHeadersSize + header_.nameTableSize;

  // Sizes and counts against the file, before anything is allocated for them. Areas the
  // file does not hold are where a cut file ends (the read would give the same); a count
  // the area cannot hold contradicts the bank itself.
  if (dataStart > file->size()) return FMOD_ERR_FILE_EOF;
  if (header_.numSamples > header_.sampleHeadersSize / FSB5_SAMPLE_WORD_SIZE) return FMOD_ERR_FILE_BAD;

  if ((header_.flags & FSB5_FLAG_FOR_OUTPUT) && (mode & (FMOD_SOFTWARE | FMOD_CREATESTREAM))) return FMOD_ERR_FORMAT;
  // Memory opened with FMOD_OPENMEMORY_POINT is used in place, so there is no copy in which
  // big-endian samples could have their bytes swapped.
  if ((mode & FMOD_OPENMEMORY_POINT) && header_.format >= 2 && header_.format <= 5 &&
      (header_.flags & FSB5_FLAG_BIG_ENDIAN_PCM)) {
    return FMOD_ERR_MEMORY_CANTPOINT;
  }
  // With names wanted, areaLength covers sample headers and names as one block. takeArea later
  // recognises the names by that length, not by the mode.
  const bool withNames = (mode & FMOD_LOWMEM) == 0 && header_.nameTableSize != 0;
  facts_.dataStart = dataStart;
  facts_.numSamples = header_.numSamples;
  facts_.sampleHeadersSize = header_.sampleHeadersSize;
  facts_.areaLength = header_.sampleHeadersSize + (withNames ? header_.nameTableSize : 0);
  facts_.hash = header_.hash;
  facts_.sharedList = &Fsb5SharedHeaders;
  // walk works out each byte length from neighbouring data offsets, so the layout is where the
  // lengths are kept.
  facts_.lengthsInLayout = true;
  facts_.bigEndianPcm = (header_.flags & FSB5_FLAG_BIG_ENDIAN_PCM) != 0;
  facts_.forOutput = (header_.flags & FSB5_FLAG_FOR_OUTPUT) != 0;
  facts_.syncFailureFails = false;
  return FMOD_OK;
}

// The key is the bank header with its count replaced by the served count, so opens that serve
// different numbers of samples get different keys. A bank with the longer header is also encoded
// in the short form, and key must have room for FSB5_HEADER_SIZE bytes.
uint32_t CodecFSB5::sharedKey(int servedCount, uint8_t* key) const {
  Fsb5Header keyHeader = header_;
  keyHeader.numSamples = static_cast<uint32_t>(servedCount);
  encodeFsb5Header(keyHeader, key);
  return FSB5_HEADER_SIZE;
}

// The names follow the sample headers when the area holds them: a shared area holds them
// unless its creator opened in low-memory mode. Names this open read are checked before
// any is taken.
FMOD_RESULT CodecFSB5::takeArea(bool readHere) {
  const bool withNames =
      header_.nameTableSize != 0 && areaLength_ == header_.sampleHeadersSize + header_.nameTableSize;
  nameTable_ = withNames ? area_ + header_.sampleHeadersSize : nullptr;
  if (!readHere || nameTable_ == nullptr) return FMOD_OK;
  // The count comes first, because nameOffsetOf indexes the table without a bound of its own.
  if (header_.numSamples > header_.nameTableSize / FSB5_NAME_OFFSET_SIZE) return FMOD_ERR_FILE_BAD;
  for (uint32_t j = 0; j < header_.numSamples; ++j) {
    // An offset below the table size also keeps the subtraction in waveFormat from wrapping.
    if (nameOffsetOf(j) >= header_.nameTableSize) return FMOD_ERR_FILE_BAD;
  }
  return FMOD_OK;
}

// One pass over the sample headers that fills the layout for the served samples. j counts the
// bank's samples and i the served ones; a null servedMap serves all. Samples left out are still
// parsed, because the next word is found only by passing their chunks and because their offset
// ends the served sample before them.
FMOD_RESULT CodecFSB5::walk(const uint8_t* servedMap) {
  FsbLayout* L = layout_;
  ByteCursor cur(area_, header_.sampleHeadersSize);
  const uint64_t dataEnd = header_.dataSize;
  const bool mpegOrCelt = header_.format == FMOD_SOUND_FORMAT_MPEG || header_.format == FMOD_SOUND_FORMAT_CELT;
  uint32_t previousOffset = 0;
  int pending = -1;  // the served subsound whose length waits for the next sample's offset
  int i = 0;
  for (uint32_t j = 0; j < header_.numSamples; ++j) {
    const bool served = servedMap == nullptr || servedMap[j] != 0;
    const uint8_t* p = cur.here();
    uint64_t word = 0;
    if (cur.u64(&word) != FMOD_OK) return cur.result();
    const Fsb5SampleHeader s = decodeFsb5SampleWord(word);
    const uint64_t offset = dataBytes(s.dataOffset);
    // Offsets may repeat but not fall, so the difference below cannot wrap. A repeated offset, or
    // one equal to the data size, gives an empty sample.
    if (offset > dataEnd || s.dataOffset < previousOffset) return FMOD_ERR_FILE_BAD;
    if (pending >= 0) {
      // A sample reaches to the next sample's offset, whether that one is served or not: offsets
      // of 4 and 10 units make the first 6 units long.
      L->dataLengths[pending] = static_cast<uint32_t>(dataBytes(s.dataOffset - previousOffset));
      pending = -1;
    }
    previousOffset = s.dataOffset;
    // The packed code gives the count unless a channels chunk replaces it below.
    int channels = fsb5Channels(s.channelCode);
    if (served) {
      // Refused even if a frequency chunk follows, since waveFormat needs a valid packed code
      // before it looks at chunks.
      if (s.frequencyCode > 10) return FMOD_ERR_FILE_BAD;
      // A pointer into the area, not a copy, so the area must outlive the layout.
      L->headers[i] = p;
      L->dataOffsets[i] = facts_.dataStart + offset;
      L->sampleIndex[i] = static_cast<int>(j);
      pending = i;
    }
    ChunkChain chunks(cur, s.hasChunks);
    bool haveSync = false;
    Fsb5Chunk c;
    while (chunks.next(&c)) {
      if (!served) continue;
      switch (c.chunkType) {
        case FSB5_CHUNK_VALUE:
        case FSB5_CHUNK_FREQUENCY:
          // The size is checked before the data are read, which keeps the load below inside the
          // chunk.
          if (c.chunkSize != fsb5FixedChunkSize(c.chunkType)) return FMOD_ERR_INTERNAL;
          if (c.chunkType == FSB5_CHUNK_FREQUENCY && loadU32(c.data) == 0) return FMOD_ERR_FILE_BAD;
          break;
        case FSB5_CHUNK_CHANNELS:
          if (c.chunkSize != fsb5FixedChunkSize(c.chunkType)) return FMOD_ERR_INTERNAL;
          if (c.data[0] == 0) return FMOD_ERR_FILE_BAD;
          channels = c.data[0];
          break;
        case FSB5_CHUNK_LOOP:
        case FSB5_CHUNK_LAYOUT:
          if (c.chunkSize != fsb5FixedChunkSize(c.chunkType)) return FMOD_ERR_INTERNAL;
          break;
        case FSB5_CHUNK_SYNC_NAMED:
        case FSB5_CHUNK_SYNC: {
          if (haveSync) break;  // one sync chunk per sample; a second is not read
          haveSync = true;
          // The address of the chunk word is noted, not that of its data, because syncPointsOf
          // decodes the word again for type and size.
          FMOD_RESULT r = noteSync(i, c.data - FSB5_CHUNK_WORD_SIZE);
          if (r != FMOD_OK) return r;
          break;
        }
        case FSB5_CHUNK_VORBIS:
          break;  // Vorbis setups matter only to Vorbis banks, which are not decoded here
        default:
          return FMOD_ERR_FORMAT;
      }
    }
    // next() returns false both after the last chunk and on a failure; the cursor tells the two
    // apart.
    if (!cur.ok()) return cur.result();
    if (served) {
      // Only here is the channel count final, as a chunk may have replaced the packed one.
      if (channels > 2 && mpegOrCelt) L->anyMultichannelCompressed = true;
      if (channels > L->largestChannels) L->largestChannels = channels;
      ++i;
    }
  }
  L->anyIma = header_.format == FMOD_SOUND_FORMAT_IMAADPCM;
  L->anyMpeg = header_.format == FMOD_SOUND_FORMAT_MPEG;
  // No offset follows the last sample, so it runs to the end of the data. If the last sample is
  // left out, its offset has already settled the one before and nothing is pending.
  if (pending >= 0) L->dataLengths[pending] = static_cast<uint32_t>(dataEnd - dataBytes(previousOffset));
  return FMOD_OK;
}

FMOD_RESULT CodecFSB5::checkForOpenMode(FMOD_CREATESOUNDEXINFO*) {
  if (layout_->anyMultichannelCompressed && (openMode_ & FMOD_CREATESTREAM) == 0) return FMOD_ERR_TOOMANYCHANNELS;
  return checkSoftwareChannels();
}

// Must run after walk, whose largestChannels decides whether VAG and Vorbis banks are accepted.
FMOD_RESULT CodecFSB5::chooseDecoder() {
  const int largest = layout_->largestChannels;
  switch (header_.format) {
    case FMOD_SOUND_FORMAT_PCM8:
    case FMOD_SOUND_FORMAT_PCM16:
    case FMOD_SOUND_FORMAT_PCMFLOAT:
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_IMAADPCM:
      // waveFormat makes the same test when it chooses between IMA ADPCM and PCM16; the two must
      // agree.
      compressedIma_ = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
      compressedImaStereoLayout = true;  // every stereo sample
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_VAG:
      // The decoder keeps prediction state for 16 channels only.
      if (largest > static_cast<int>(VAG_MAX_CHANNELS)) return FMOD_ERR_TOOMANYCHANNELS;
      hasVag_ = true;
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_CELT:
      if (header_.codecVersion != FSB5_CELT_VERSION) return FMOD_ERR_FORMAT;
      attachCelt();
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_MPEG:
      return attachMpeg(4);  // FSB5 banks always pad Layer III frames to 4 bytes
    case FMOD_SOUND_FORMAT_VORBIS: {
      if (largest > 255) return FMOD_ERR_TOOMANYCHANNELS;
      FMOD_RESULT r = registerVorbisSetups();
      if (r != FMOD_OK) return r;
      // registerVorbisSetups takes the same codecVersion test to mean compact chunks, so change
      // both together.
      return attachVorbis(header_.codecVersion != 0);
    }
    default:
      return FMOD_ERR_FORMAT;
  }
}

// Describes one served subsound from its sample word, then lets its chunks override the packed
// values. During the open lengthbytes stays zero.
FMOD_RESULT CodecFSB5::waveFormat(int index, FMOD_CODEC_WAVEFORMAT* wf, bool duringOpen) const {
  if (wf == nullptr) return FMOD_ERR_INVALID_PARAM;
  std::memset(wf, 0, sizeof *wf);
  if (layout_ == nullptr || index < 0 || index >= layout_->count) return FMOD_ERR_INVALID_PARAM;
  wf->mode = FMOD_SOFTWARE;
  if ((openMode_ & FMOD_LOWMEM) == 0 && nameTable_ != nullptr && header_.nameTableSize != 0) {
    // Names are stored by place in the bank, so the served index is mapped back first.
    const uint32_t at = nameOffsetOf(static_cast<uint32_t>(layout_->sampleIndex[index]));
    // Names need not end in a zero inside the table; copy with a bound that leaves the
    // record's name its terminating zero.
    const size_t most = sizeof wf->name - 1;
    // A name at 90 in a 100-byte table may take at most 10 bytes. The terminating zero comes from
    // the memset above.
    const size_t room = header_.nameTableSize - at < most ? header_.nameTableSize - at : most;
    const char* name = reinterpret_cast<const char*>(nameTable_ + at);
    std::memcpy(wf->name, name, strnlen(name, room));
  }
  const Fsb5SampleHeader s = decodeFsb5SampleWord(loadU64(layout_->headers[index]));
  wf->channels = fsb5Channels(s.channelCode);
  wf->frequency = fsb5Frequency(s.frequencyCode);
  if (wf->frequency == 0) return FMOD_ERR_INTERNAL;
  int loopStart = 0, loopEnd = 0;
  bool haveLoop = false;
  int layoutValue = -1;
  ChunkWalk chunks(layout_->headers[index], areaEnd());
  Fsb5Chunk c;
  while (chunks.next(&c)) {
    // walk has refused served samples whose chunks of the types used below have a wrong size, so
    // this passes over other chunks and keeps the loads in bounds.
    if (c.chunkSize != fsb5FixedChunkSize(c.chunkType)) continue;
    if (c.chunkType == FSB5_CHUNK_CHANNELS) wf->channels = c.data[0];
    if (c.chunkType == FSB5_CHUNK_FREQUENCY) wf->frequency = asSigned(loadU32(c.data));
    if (c.chunkType == FSB5_CHUNK_LOOP) {
      loopStart = asSigned(loadU32(c.data));
      loopEnd = asSigned(loadU32(c.data + 4));
      haveLoop = true;
    }
    // Read as signed, so a stored 0xFF gives -1, the same as having no layout chunk.
    if (c.chunkType == FSB5_CHUNK_LAYOUT) layoutValue = static_cast<int8_t>(c.data[0]);
  }
  wf->lengthpcm = s.sampleCount;
  if (!duringOpen) wf->lengthbytes = layout_->dataLengths[index];

  const uint32_t stored = header_.format;
  const bool compressed = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
  // The format reported is the one delivered, not the one stored; readingOf decodes IMA ADPCM when
  // the current format is PCM16.
  if (stored == FMOD_SOUND_FORMAT_IMAADPCM) {
    wf->format = compressed ? FMOD_SOUND_FORMAT_IMAADPCM : FMOD_SOUND_FORMAT_PCM16;
  } else if (stored == FMOD_SOUND_FORMAT_VAG) {
    wf->format = FMOD_SOUND_FORMAT_PCM16;
  } else if (keptCompressed(stored)) {
    // A stream gets PCM16 even when compressed samples were asked for.
    if (compressed && (openMode_ & FMOD_CREATESTREAM) == 0) {
      wf->format = static_cast<int>(stored);
      wf->mode |= FMOD_CREATECOMPRESSEDSAMPLE;
    } else {
      wf->format = FMOD_SOUND_FORMAT_PCM16;
    }
  } else {
    wf->format = static_cast<int>(stored);
  }
  wf->blockalign = blockAlign(wf->format, wf->channels, stored == FMOD_SOUND_FORMAT_VAG);
  // A missing, empty or reversed loop becomes the whole sample: a start and end of 500 give 0 to
  // the last index.
  if (!haveLoop || loopStart >= loopEnd) {
    loopStart = 0;
    loopEnd = lastSampleIndex(s.sampleCount);
  }
  if (compressed && stored == FMOD_SOUND_FORMAT_MPEG) {
    // Rounds the start down to a granule boundary and leaves the end alone. With granules of 576
    // samples, as in Layer III, 1000 becomes 576.
    loopStart = loopStart / static_cast<int>(MPEG_SAMPLES_PER_GRANULE) * static_cast<int>(MPEG_SAMPLES_PER_GRANULE);
  }
  wf->loopstart = loopStart;
  wf->loopend = loopEnd;
  wf->channelmask = speakerMask(layoutValue, wf->channels);
  return FMOD_OK;
}

// Every stereo IMA ADPCM sample is in the stereo block layout.
FsbReader::Reading CodecFSB5::readingOf(int) const {
  const uint32_t stored = header_.format;
  const bool decoded = currentFormat_.format == FMOD_SOUND_FORMAT_PCM16;
  Reading reading;
  reading.imaStereoLayout = true;
  // VAG goes to its decoder whatever the current format, the others only when the output is PCM16.
  // Payload::Compressed must come last: it catches the packed formats whose decoder is not
  // attached.
  if (decoded && stored == FMOD_SOUND_FORMAT_IMAADPCM) reading.payload = Payload::Ima;
  else if (stored == FMOD_SOUND_FORMAT_VAG) reading.payload = Payload::Vag;
  else if (decoded && mpeg_ != nullptr && stored == FMOD_SOUND_FORMAT_MPEG) reading.payload = Payload::Mpeg;
  else if (decoded && hasCelt_ && stored == FMOD_SOUND_FORMAT_CELT) reading.payload = Payload::Celt;
  else if (decoded && vorbis_ != nullptr && stored == FMOD_SOUND_FORMAT_VORBIS) reading.payload = Payload::Vorbis;
  else if (decoded && keptCompressed(stored)) reading.payload = Payload::Compressed;
  return reading;
}

uint32_t CodecFSB5::storedUnit(int) const {
  // Kept compressed, the stored bytes go as they are, for the kit's decoders.
  const uint32_t sampleBytes = pcmSampleBytes(currentFormat_.format);
  // A format without a fixed sample size is counted in single bytes.
  return sampleBytes != 0 ? sampleBytes : 1;
}

// Leaves the pointer null and the count zero, so the destructor can run after closeLayout without
// releasing a key twice.
void CodecFSB5::SetupKeys::reset() {
  for (int i = 0; i < count; ++i) CodecVorbis::releaseSetupHeader(keys[i]);
  Memory::free(keys);
  keys = nullptr;
  count = 0;
}

const uint8_t* CodecFSB5::vorbisChunkOf(int subsound, uint32_t* size) const {
  ChunkWalk chunks(layout_->headers[subsound], areaEnd());
  Fsb5Chunk chunk;
  while (chunks.next(&chunk)) {
    if (chunk.chunkType == FSB5_CHUNK_VORBIS) {
      *size = chunk.chunkSize;
      return chunk.data;
    }
  }
  return nullptr;
}

// Every served sample's setup key, with the header its chunk stores in the full layout; a
// full chunk that stores none registers nothing. Sizes inside the chunk are checked against
// the chunk before anything is taken from it.
FMOD_RESULT CodecFSB5::registerVorbisSetups() {
  const int count = layout_->count;
  setupKeys_.reset();
  setupKeys_.keys = static_cast<uint32_t*>(Memory::alloc(sizeof(uint32_t) * static_cast<size_t>(count)));
  if (setupKeys_.keys == nullptr) return FMOD_ERR_MEMORY;
  const bool compact = header_.codecVersion != 0;
  for (int i = 0; i < count; ++i) {
    uint32_t size = 0;
    const uint8_t* chunk = vorbisChunkOf(i, &size);
    // Not an error here; bindVorbis refuses such a sample when it is selected.
    if (chunk == nullptr) continue;
    FMOD_CODEC_WAVEFORMAT wf;
    FMOD_RESULT r = waveFormat(i, &wf, true);
    if (r != FMOD_OK) return r;
    uint32_t key;
    const uint8_t* setup = nullptr;
    uint32_t setupLength = 0;
    if (compact) {
      // A compact chunk gives only the key, in its first word, so setup stays null.
      if (size < 8) return FMOD_ERR_FILE_BAD;
      key = loadU32(chunk);
    } else {
      if (size < 16) return FMOD_ERR_FILE_BAD;
      key = loadU32(chunk + 4);
      const uint64_t tableBytes = loadU32(chunk + 8);
      setupLength = loadU32(chunk + 12);
      // The sum is in 64 bits and cannot wrap. A table of 40 bytes and a setup of 100 need a chunk
      // of at least 156, with the setup starting at byte 56.
      if (16 + tableBytes + setupLength > size) return FMOD_ERR_FILE_BAD;
      if (setupLength == 0) continue;
      setup = chunk + 16 + tableBytes;
    }
    r = CodecVorbis::getSetupHeader(wf.channels, wf.frequency, key, setup, setupLength);
    if (r != FMOD_OK) return r;
    // Counted only once registered, so reset releases exactly what was taken even if a later
    // sample fails. Samples sharing a key store it once each, one release per registration.
    setupKeys_.keys[setupKeys_.count++] = key;
  }
  return FMOD_OK;
}

FMOD_RESULT CodecFSB5::bindVorbis(int subsound) {
  uint32_t size = 0;
  const uint8_t* chunk = vorbisChunkOf(subsound, &size);
  if (chunk == nullptr) return FMOD_ERR_FORMAT;
  return vorbis_->initFromChunk(chunk, size);
}

SyncPoints CodecFSB5::syncPointsOf(int subsound) const {
  SyncPoints points;
  if (layout_->syncs == nullptr || layout_->syncs[subsound] == nullptr) return points;
  const uint8_t* word = layout_->syncs[subsound];
  const Fsb5Chunk c = decodeFsb5ChunkWord(loadU32(word), word + FSB5_CHUNK_WORD_SIZE);
  points.named = c.chunkType == FSB5_CHUNK_SYNC_NAMED;
  // The division drops a tail shorter than one point.
  points.count = c.chunkSize / (points.named ? SYNC_POINT_NAMED_SIZE : SYNC_POINT_POSITION_SIZE);
  points.entries = c.data;
  return points;
}

}  // namespace FMOD
