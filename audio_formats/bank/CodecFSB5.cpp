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

// Frees syncChunks on its own because walk allocates that table separately. The other tables lie
// inside the record's block and go with it. The headers and syncChunks entries point into the
// sample-header area, which this function leaves alone. It takes a void pointer so that
// openInternal can hand it to settleSharedHeaders as the way to destroy a layout.
void destroyLayout(void* p) {
  Fsb5Layout* layout = static_cast<Fsb5Layout*>(p);
  if (layout == nullptr) return;
  Memory::free(layout->syncChunks);
  Memory::free(layout);
}

// One block for the record and its tables; count was bounded by the area already.
Fsb5Layout* allocLayout(int count) {
  size_t n = static_cast<size_t>(count);
  // With 8-byte pointers each subsound takes 8 + 8 + 4 + 4 = 24 bytes, so three subsounds add 72
  // bytes to the record. bytesHeld counts the same 24 and has to change along with this sum.
  size_t bytes = sizeof(Fsb5Layout) + n * (sizeof(uint64_t) + sizeof(const uint8_t*) + sizeof(uint32_t) + sizeof(int));
  // The walk writes every entry of the tables; only the record needs clearing.
  uint8_t* block = static_cast<uint8_t*>(Memory::alloc(bytes));
  if (block == nullptr) return nullptr;
  std::memset(block, 0, sizeof(Fsb5Layout));
  Fsb5Layout* layout = reinterpret_cast<Fsb5Layout*>(block);
  uint8_t* p = block + sizeof(Fsb5Layout);
  // The tables are laid out from the widest entry to the narrowest, so each one starts aligned
  // even for an odd count. Putting a 4-byte table ahead of the 8-byte ones would break that.
  layout->dataOffsets = reinterpret_cast<uint64_t*>(p);
  p += n * sizeof(uint64_t);
  layout->headers = reinterpret_cast<const uint8_t**>(p);
  p += n * sizeof(const uint8_t*);
  layout->dataLengths = reinterpret_cast<uint32_t*>(p);
  p += n * sizeof(uint32_t);
  layout->sampleIndex = reinterpret_cast<int*>(p);
  layout->count = count;
  return layout;
}


// setUpFormat turns these formats away, but getWaveFormatInternal can still meet them, because the
// output query in openInternal asks for a wave format before setUpFormat runs.
bool keptCompressed(uint32_t format) {
  return format == FMOD_SOUND_FORMAT_MPEG || format == FMOD_SOUND_FORMAT_CELT || format == FMOD_SOUND_FORMAT_VORBIS;
}

// The chunks of a checked sample header, one after the other.
class ChunkWalk {
 public:
  // Bit 0 of the 8-byte sample word tells whether any chunk follows. The cursor then steps over
  // that word, so the first call to next reads a chunk word or ends at once.
  ChunkWalk(const uint8_t* word, const uint8_t* end)
      : cursor_(word, static_cast<size_t>(end - word)), more_((loadU64(word) & 1) != 0) {
    cursor_.skip(8);
  }
  // False at the end of the chain, or where it leaves the area (the open refused such).
  bool next(Fsb5Chunk* chunk) {
    uint32_t w = 0;
    // The cursor is bounded by the end of the area, so a chain that claims more chunks than there
    // are bytes ends here instead of running on.
    if (!more_ || !cursor_.u32(&w)) return false;
    *chunk = decodeFsb5ChunkWord(w, cursor_.here());
    // When this fails, *chunk has already been written but its data would run past the area, so
    // callers may use the chunk only after a true result.
    if (!cursor_.skip(chunk->chunkSize)) return false;
    more_ = chunk->moreChunks;
    return true;
  }

 private:
  ByteCursor cursor_;
  bool more_;
};

}  // namespace

CodecFSB5::CodecFSB5() : Codec(getDescriptionEx()) {}

CodecFSB5::~CodecFSB5() { closeInternal(); }

FMOD_CODEC_DESCRIPTION* CodecFSB5::getDescriptionEx() {
  // The record is built on the first call and shared by every reader afterwards. Its entries are
  // positional, so a callback has to stay in its slot.
  static FMOD_CODEC_DESCRIPTION d = {
      "FMOD FSB 5 Codec", 0x00010100, 0, FMOD_TIMEUNIT_PCM | FMOD_TIMEUNIT_RAWBYTES, FMOD_SOUND_TYPE_FSB,
      &openCallback, &closeCallback, &readCallback, nullptr, &setPositionCallback, &getPositionCallback,
      &soundCreateCallback, &getWaveFormatCallback, &resetCallback, &canPointCallback, &getMemoryUsedCallback,
      &getHeaderIdCallback, &getSampleChunkCallback, &createReader<CodecFSB5>, &destroyReader<CodecFSB5>};
  return &d;
}

// The static callbacks take the kit's state and forward to the member function of the reader
// behind it. They hold no logic of their own, so a change of behaviour belongs in the Internal
// methods.
FMOD_RESULT CodecFSB5::openCallback(FMOD_CODEC_STATE* s, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::openInternal, mode, exinfo);
}
FMOD_RESULT CodecFSB5::closeCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::closeInternal);
}
FMOD_RESULT CodecFSB5::readCallback(FMOD_CODEC_STATE* s, void* buffer, uint32_t size, uint32_t* read) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::readInternal, buffer, size, read);
}
FMOD_RESULT CodecFSB5::setPositionCallback(FMOD_CODEC_STATE* s, int subsound, uint32_t position, uint32_t unit) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::setPositionInternal, subsound, position, unit);
}
FMOD_RESULT CodecFSB5::getPositionCallback(FMOD_CODEC_STATE* s, uint32_t* position, uint32_t unit) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::getPositionInternal, position, unit);
}
FMOD_RESULT CodecFSB5::soundCreateCallback(FMOD_CODEC_STATE* s, int subsound, SoundI* sound) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::soundCreateInternal, subsound, sound);
}
FMOD_RESULT CodecFSB5::getWaveFormatCallback(FMOD_CODEC_STATE* s, int index, FMOD_CODEC_WAVEFORMAT* format) {
  // The trailing false marks a call after the open, which makes getWaveFormatInternal fill in
  // lengthbytes as well.
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::getWaveFormatInternal, index, format, false);
}
FMOD_RESULT CodecFSB5::resetCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::resetInternal);
}
FMOD_RESULT CodecFSB5::canPointCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<CodecFSB5>(s, &CodecFSB5::canPointInternal);
}
FMOD_RESULT CodecFSB5::getMemoryUsedCallback(FMOD_CODEC_STATE* s, FMOD_MEMORY_TRACKER* tracker) {
  CodecFSB5* c = readerOf<CodecFSB5>(s);
  if (c == nullptr) return FMOD_ERR_INVALID_PARAM;
  reportMemoryOnce(tracker, &c->memoryReported_, c->bytesHeld());
  return FMOD_OK;
}
uint64_t CodecFSB5::getHeaderIdCallback(FMOD_CODEC_STATE* s) {
  CodecFSB5* c = readerOf<CodecFSB5>(s);
  // The id is the first eight bytes of the bank id in the header, or 0 when there is no reader.
  return c != nullptr ? loadU64(c->header_.bankId) : 0;
}

// Only the decoders that buffer decoded data across reads (compressed IMA ADPCM, MPEG,
// Vorbis) are reset; VAG prediction carries on from block to block and is cleared by
// positioning.
FMOD_RESULT CodecFSB5::resetInternal() { return FMOD_OK; }

// compressedIma_ is set by setUpFormat, so the answer has meaning only once an open has got that
// far.
FMOD_RESULT CodecFSB5::canPointInternal() { return compressedIma_ ? FMOD_ERR_MEMORY_CANTPOINT : FMOD_OK; }

uint64_t CodecFSB5::bytesHeld() const {
  uint64_t bytes = sizeof(CodecFSB5) + readBufferLength_ + pcmBufferLength;
  // Blocks that belong to a shared entry are left out, so several readers of one bank do not each
  // count the same area and layout.
  if (ownsArea_) bytes += header_.sampleHeadersSize + (nameTable_ != nullptr ? header_.nameTableSize : 0);
  if (ownsLayout_ && layout_ != nullptr) {
    bytes += sizeof(Fsb5Layout) + static_cast<uint64_t>(layout_->count) * 24;
    if (layout_->syncChunks != nullptr) bytes += static_cast<uint64_t>(layout_->count) * sizeof(void*);
  }
  return bytes;
}
// Returns the first chunk of one of the listed types, in stored order. The data is not copied: the
// pointer leads into the sample-header area and lasts only as long as that area does. size may be
// null, data may not. A sample without such a chunk gives FMOD_ERR_FORMAT and leaves both outputs
// untouched.
FMOD_RESULT CodecFSB5::getSampleChunkCallback(FMOD_CODEC_STATE* s, int subsound, const void** data, uint32_t* size) {
  CodecFSB5* c = readerOf<CodecFSB5>(s);
  if (c == nullptr || c->layout_ == nullptr || data == nullptr || subsound < 0 || subsound >= c->layout_->count) {
    return FMOD_ERR_INVALID_PARAM;
  }
  ChunkWalk chunks(c->layout_->headers[subsound], c->areaEnd());
  Fsb5Chunk chunk;
  while (chunks.next(&chunk)) {
    uint32_t t = chunk.chunkType;
    if (t == 6 || t == 7 || t == 9 || t == 10 || t == FSB5_CHUNK_VORBIS) {
      *data = chunk.data;
      if (size != nullptr) *size = chunk.chunkSize;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_FORMAT;
}

uint64_t CodecFSB5::dataOffset(int subsound) const {
  // 0 cannot be mistaken for a real offset, since sample data starts behind the header.
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return 0;
  return layout_->dataOffsets[subsound];
}

// Reads the fixed header and settles which of its two forms the bank has, which fixes headerSize_
// and dataStart_. On success the file stands right behind the header, where the sample headers
// begin.
FMOD_RESULT CodecFSB5::readHeader() {
  File* file = state.file;
  FMOD_RESULT r = file->seek(0);
  if (r != FMOD_OK) return r;
  // The buffer has the size of the version 0 form because the same bytes are read again in that
  // form below.
  uint8_t bytes[FSB5_V0_HEADER_SIZE];
  r = file->read(bytes, FSB5_HEADER_SIZE, nullptr);
  if (r != FMOD_OK) return r;
  header_ = decodeFsb5Header(bytes);
  headerSize_ = FSB5_HEADER_SIZE;
  if (std::memcmp(header_.magic, "FSB5", 4) != 0) return FMOD_ERR_FORMAT;
  if (header_.version > 1) return FMOD_ERR_FORMAT;
  // The sum is made in 64 bits, since three 32-bit sizes can exceed 32 bits together.
  const int64_t areas = static_cast<int64_t>(header_.sampleHeadersSize) + header_.nameTableSize + header_.dataSize;
  // Version 0 alone does not tell the two header forms apart. The version 0 form is chosen only
  // when the file size less the three areas leaves exactly that header's size; otherwise the first
  // decoding stands.
  if (header_.version == 0 && static_cast<int64_t>(file->size()) - areas == FSB5_V0_HEADER_SIZE) {
    r = file->seek(0);
    if (r == FMOD_OK) r = file->read(bytes, FSB5_V0_HEADER_SIZE, nullptr);
    if (r != FMOD_OK) return r;
    header_ = decodeFsb5HeaderV0(bytes);
    headerSize_ = FSB5_V0_HEADER_SIZE;
  }
  // The signed cast refuses zero and also counts from 0x80000000 upwards, which turn negative.
  // Later code can therefore hold a count in an int.
  if (static_cast<int32_t>(header_.numSamples) < 1) return FMOD_ERR_FILE_BAD;
  dataStart_ = static_cast<uint64_t>(headerSize_) + header_.sampleHeadersSize + header_.nameTableSize;
  return FMOD_OK;
}

// The name table starts with one 4-byte offset per sample of the whole bank, served or not.
// getWaveFormatInternal subtracts such an offset from the table size without a check, so each must
// lie inside the table.
FMOD_RESULT CodecFSB5::checkNames() const {
  if (nameTable_ == nullptr) return FMOD_OK;
  // Dividing the size avoids an overflow of 4 * numSamples. A table of 10 bytes has room for two
  // offsets, so three samples are refused.
  if (header_.numSamples > header_.nameTableSize / 4) return FMOD_ERR_FILE_BAD;
  for (uint32_t j = 0; j < header_.numSamples; ++j) {
    if (loadU32(nameTable_ + 4 * static_cast<size_t>(j)) >= header_.nameTableSize) return FMOD_ERR_FILE_BAD;
  }
  return FMOD_OK;
}

// Goes once through the sample headers of the whole bank and fills the layout for the served ones.
// A null map serves every sample. Samples not served must still be stepped over, because headers
// vary in length with their chunks, and their offsets end the sample before them. j counts samples
// in the bank, i counts subsounds.
FMOD_RESULT CodecFSB5::walk(const uint8_t* servedMap) {
  Fsb5Layout* L = layout_;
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
    if (!cur.u64(&word)) return FMOD_ERR_FILE_BAD;
    const Fsb5SampleHeader s = decodeFsb5SampleWord(word);
    // Offsets are stored in units of 32 bytes from the start of the data.
    const uint64_t offset = static_cast<uint64_t>(s.dataOffset) * 32;
    // Offsets may repeat but not go back; otherwise the subtraction below would wrap to a huge
    // length.
    if (offset > dataEnd || s.dataOffset < previousOffset) return FMOD_ERR_FILE_BAD;
    if (pending >= 0) {
      // A sample lasts until the next one in the bank starts. With stored offsets 0, 3 and 10, the
      // first sample has 96 bytes and the second (10 - 3) * 32 = 224. The last one runs to the end
      // of the data and is settled after the loop.
      L->dataLengths[pending] = static_cast<uint32_t>((s.dataOffset - previousOffset) * 32ull);
      pending = -1;
    }
    previousOffset = s.dataOffset;
    int channels = fsb5Channels(s.channelCode);
    if (served) {
      if (s.frequencyCode > 10) return FMOD_ERR_FILE_BAD;
      L->headers[i] = p;
      L->dataOffsets[i] = dataStart_ + offset;
      L->sampleIndex[i] = static_cast<int>(j);
      pending = i;
    }
    bool more = s.hasChunks;
    bool haveSync = false;
    while (more) {
      uint32_t w = 0;
      if (!cur.u32(&w)) return FMOD_ERR_FILE_BAD;
      const Fsb5Chunk c = decodeFsb5ChunkWord(w, cur.here());
      if (!cur.skip(c.chunkSize)) return FMOD_ERR_FILE_BAD;
      more = c.moreChunks;
      // Chunks of samples not served are only measured, so an unknown type or odd size there does
      // not stop the open.
      if (!served) continue;
      switch (c.chunkType) {
        case FSB5_CHUNK_VALUE:
        case FSB5_CHUNK_FREQUENCY:
          if (c.chunkSize != 4) return FMOD_ERR_INTERNAL;
          if (c.chunkType == FSB5_CHUNK_FREQUENCY && loadU32(c.data) == 0) return FMOD_ERR_FILE_BAD;
          break;
        case FSB5_CHUNK_CHANNELS:
          if (c.chunkSize != 1) return FMOD_ERR_INTERNAL;
          if (c.data[0] == 0) return FMOD_ERR_FILE_BAD;
          // The chunk overrides the channel code of the sample word. The checks after the loop,
          // and with them largestChannels, must see this value.
          channels = c.data[0];
          break;
        case FSB5_CHUNK_LOOP:
          if (c.chunkSize != 8) return FMOD_ERR_INTERNAL;
          break;
        case FSB5_CHUNK_LAYOUT:
          if (c.chunkSize != 1) return FMOD_ERR_INTERNAL;
          break;
        case FSB5_CHUNK_SYNC_NAMED:
        case FSB5_CHUNK_SYNC:
          if (haveSync) break;  // one sync chunk per sample; a second is not read
          haveSync = true;
          if (L->syncChunks == nullptr) {
            L->syncChunks = static_cast<const uint8_t**>(
                Memory::calloc(sizeof(const uint8_t*) * static_cast<size_t>(L->count)));
            if (L->syncChunks == nullptr) return FMOD_ERR_MEMORY;
          }
          // Stores the address of the 4-byte chunk word rather than of its data, so
          // soundCreateInternal can decode type and size again.
          L->syncChunks[i] = c.data - 4;
          break;
        case FSB5_CHUNK_VORBIS:
          break;  // Vorbis setups matter only to Vorbis banks, which are not decoded here
        default:
          return FMOD_ERR_FORMAT;
      }
    }
    if (served) {
      if (channels > 2 && mpegOrCelt) L->anyMultichannel = true;
      if (channels > L->largestChannels) L->largestChannels = channels;
      ++i;
    }
  }
  if (pending >= 0) L->dataLengths[pending] = static_cast<uint32_t>(dataEnd - previousOffset * 32ull);
  return FMOD_OK;
}

// Decides from the stored format whether this reader can serve the bank. It needs largestChannels,
// so walk must have run or the layout must come from a shared entry.
FMOD_RESULT CodecFSB5::setUpFormat() {
  const int largest = layout_->largestChannels;
  switch (header_.format) {
    case FMOD_SOUND_FORMAT_PCM8:
    case FMOD_SOUND_FORMAT_PCM16:
    case FMOD_SOUND_FORMAT_PCMFLOAT:
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_IMAADPCM:
      compressedIma_ = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_VAG:
      // The decoder keeps prediction state for 16 channels only.
      return largest > static_cast<int>(VAG_MAX_CHANNELS) ? FMOD_ERR_TOOMANYCHANNELS : FMOD_OK;
    case FMOD_SOUND_FORMAT_CELT:
      if (header_.codecVersion != FSB5_CELT_VERSION) return FMOD_ERR_FORMAT;
      return FMOD_ERR_UNSUPPORTED;
    case FMOD_SOUND_FORMAT_MPEG:
    case FMOD_SOUND_FORMAT_VORBIS:
      return FMOD_ERR_UNSUPPORTED;
    default:
      return FMOD_ERR_FORMAT;
  }
}

FMOD_RESULT CodecFSB5::openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  soundType = FMOD_SOUND_TYPE_FSB;
  // With zero subsounds, positioning and sound creation are refused until the open has succeeded
  // to the end.
  state.numsubsounds = 0;
  entry_ = nullptr;
  openMode_ = mode;
  File* file = state.file;
  if (file == nullptr) return FMOD_ERR_INVALID_PARAM;
  FMOD_RESULT r = readHeader();
  if (r != FMOD_OK) return r;

  // Sizes and counts against the file, before anything is allocated for them.
  if (dataStart_ > file->size()) return FMOD_ERR_FILE_BAD;
  // A sample header has at least its 8-byte word, so 800 bytes hold no more than 100 samples. This
  // bounds the tables of allocLayout.
  if (header_.numSamples > header_.sampleHeadersSize / 8) return FMOD_ERR_FILE_BAD;

  if ((header_.flags & FSB5_FLAG_FOR_OUTPUT) && (mode & (FMOD_SOFTWARE | FMOD_CREATESTREAM))) return FMOD_ERR_FORMAT;
  // Formats 2 to 5 are PCM with more than one byte per value. Big-endian values need swapping,
  // which cannot be done when the caller's memory is to be used as it stands.
  if ((mode & FMOD_OPENMEMORY_POINT) && header_.format >= 2 && header_.format <= 5 &&
      (header_.flags & FSB5_FLAG_BIG_ENDIAN_PCM)) {
    return FMOD_ERR_MEMORY_CANTPOINT;
  }
  // From here to settleSharedHeaders errors are carried in r instead of returned, so the served
  // map is released and the shared entry is settled on failure too.
  ServedSamples served;
  r = chooseServedSamples(exinfo, header_.numSamples, &served);
  if (r != FMOD_OK) return r;
  const bool allServed = served.map == nullptr;

  bool created = false;
  Fsb5Header keyHeader = header_;
  // The key holds the number of samples served, not the bank's own, so opens that serve different
  // numbers do not meet in one entry.
  keyHeader.numSamples = static_cast<uint32_t>(served.count);
  uint8_t key[FSB5_HEADER_SIZE];
  encodeFsb5Header(keyHeader, key);
  r = takeSharedHeaders(Fsb5SharedHeaders, key, FSB5_HEADER_SIZE, header_.hash, file, header_.sampleHeadersSize,
                        &entry_, &created);
  if (r == FMOD_OK && entry_ != nullptr && !created) {
    // The entry's layout may be null, as it is offered only when every sample was served. In that
    // case the area is reused and this open walks it for itself.
    area_ = entry_->area;
    layout_ = static_cast<Fsb5Layout*>(entry_->layout);
    // The creator read the names unless it opened in low-memory mode.
    if (header_.nameTableSize != 0 && entry_->areaLength == header_.sampleHeadersSize + header_.nameTableSize) {
      nameTable_ = area_ + header_.sampleHeadersSize;
    }
  }
  uint32_t areaBytes = header_.sampleHeadersSize;
  const bool withNames = (mode & FMOD_LOWMEM) == 0 && header_.nameTableSize != 0;
  if (r == FMOD_OK && area_ == nullptr) {
    if (withNames) areaBytes += header_.nameTableSize;
    area_ = static_cast<uint8_t*>(Memory::alloc(areaBytes));
    if (area_ == nullptr) {
      r = FMOD_ERR_MEMORY;
    } else {
      ownsArea_ = true;
      // No seek is made here: the read depends on the file standing right behind the header, where
      // readHeader ended.
      r = file->read(area_, areaBytes, nullptr);
      if (r != FMOD_OK) {
        Memory::free(area_);
        area_ = nullptr;
        ownsArea_ = false;
      } else if (withNames) {
        nameTable_ = area_ + header_.sampleHeadersSize;
      }
    }
  }
  if (r == FMOD_OK && layout_ == nullptr) {
    // Names are checked by the open that read them. A shared area has been through this already.
    if (ownsArea_) r = checkNames();
    if (r == FMOD_OK) {
      layout_ = allocLayout(served.count);
      if (layout_ == nullptr) r = FMOD_ERR_MEMORY;
      else ownsLayout_ = true;
    }
    if (r == FMOD_OK) r = walk(served.map);
  }
  releaseServedSamples(&served);
  // MPEG and CELT samples with more than two channels are accepted only in a stream.
  if (r == FMOD_OK && layout_->anyMultichannel && (mode & FMOD_CREATESTREAM) == 0) r = FMOD_ERR_TOOMANYCHANNELS;
  if (r == FMOD_OK && (soundMode & FMOD_SOFTWARE) && system != nullptr &&
      layout_->largestChannels > system->softwareInputChannels()) {
    r = FMOD_ERR_TOOMANYCHANNELS;
  }
  if (r == FMOD_OK && (header_.flags & FSB5_FLAG_FOR_OUTPUT) && system != nullptr && system->outputFormatQuery()) {
    FMOD_CODEC_WAVEFORMAT first;
    // Passing true leaves lengthbytes at zero in the format shown to the output.
    getWaveFormatInternal(0, &first, true);
    if (system->outputFormatQuery()(mode, &first) > 1) r = FMOD_ERR_FORMAT;
  }
  if (r == FMOD_OK) r = setUpFormat();
  // Runs for failed opens too, with r telling the outcome. A layout for a selection of samples is
  // held back, because the key carries only their number, not which ones they are. The ownership
  // flags go by address, as area and layout may pass to the entry here.
  settleSharedHeaders(Fsb5SharedHeaders, entry_, created, r, area_, areaBytes, allServed ? layout_ : nullptr,
                      &destroyLayout, &ownsArea_, &ownsLayout_);
  if (r != FMOD_OK) return r;

  const int largest = layout_->largestChannels;
  // Decode buffers are sized for the widest subsound, so moving to another subsound needs no new
  // allocation.
  if ((mode & FMOD_CREATECOMPRESSEDSAMPLE) == 0) {
    r = allocateDecodeUnits(this, header_.format == FMOD_SOUND_FORMAT_IMAADPCM, header_.format == FMOD_SOUND_FORMAT_VAG,
                            largest, &readBuffer_, &readBufferLength_);
    if (r != FMOD_OK) return r;
  } else if (header_.format == FMOD_SOUND_FORMAT_IMAADPCM && largest > 2) {
    return FMOD_ERR_TOOMANYCHANNELS;
  }

  state.numsubsounds = served.count;
  outputChannels = largest;
  if (served.applyList) {
    // Changed only now, because the walk and the name check needed the bank's full count.
    header_.numSamples = static_cast<uint32_t>(served.count);
    clearAppliedList(exinfo);
  }
  current_ = 0;
  getWaveFormatInternal(0, &currentFormat_);
  // Aims the decoder at the first subsound, so a read may come before any positioning.
  if (header_.format == FMOD_SOUND_FORMAT_VAG) vag_.attach(file, layout_->dataOffsets[0], currentFormat_);
  return FMOD_OK;
}

// Also called by the destructor. Pointers and flags are cleared as it goes, so a second call
// releases no entry or table twice. Area and layout are freed only if owned; otherwise they belong
// to the entry released first.
FMOD_RESULT CodecFSB5::closeInternal() {
  if (entry_ != nullptr) {
    Fsb5SharedHeaders.release(entry_);
    entry_ = nullptr;
  }
  if (ownsLayout_) destroyLayout(layout_);
  layout_ = nullptr;
  ownsLayout_ = false;
  if (ownsArea_) Memory::free(area_);
  area_ = nullptr;
  ownsArea_ = false;
  nameTable_ = nullptr;
  freeDecodeUnits(this, &readBuffer_, &readBufferLength_);
  return FMOD_OK;
}

// Builds the format afresh from the packed word, then lets chunks override it. The order matters:
// channels have to be final before blockalign and channelmask are derived from them.
FMOD_RESULT CodecFSB5::getWaveFormatInternal(int index, FMOD_CODEC_WAVEFORMAT* wf, bool duringOpen) const {
  if (wf == nullptr) return FMOD_ERR_INVALID_PARAM;
  std::memset(wf, 0, sizeof *wf);
  if (layout_ == nullptr || index < 0 || index >= layout_->count) return FMOD_ERR_INVALID_PARAM;
  wf->mode = FMOD_SOFTWARE;
  // The mode is tested as well as the table, because a low-memory open can get a nameTable_ from a
  // shared area.
  if ((openMode_ & FMOD_LOWMEM) == 0 && nameTable_ != nullptr && header_.nameTableSize != 0) {
    const uint32_t at = loadU32(nameTable_ + 4 * static_cast<size_t>(layout_->sampleIndex[index]));
    // Names need not end in a zero inside the table; copy with a bound.
    const size_t room = header_.nameTableSize - at < 255 ? header_.nameTableSize - at : 255;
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
    if (c.chunkType == FSB5_CHUNK_CHANNELS && c.chunkSize == 1) wf->channels = c.data[0];
    if (c.chunkType == FSB5_CHUNK_FREQUENCY && c.chunkSize == 4) wf->frequency = static_cast<int>(loadU32(c.data));
    if (c.chunkType == FSB5_CHUNK_LOOP && c.chunkSize == 8) {
      loopStart = static_cast<int>(loadU32(c.data));
      loopEnd = static_cast<int>(loadU32(c.data + 4));
      haveLoop = true;
    }
    // The byte is read as signed, so 0xFF becomes -1 and counts as no layout given.
    if (c.chunkType == FSB5_CHUNK_LAYOUT && c.chunkSize == 1) layoutValue = static_cast<int8_t>(c.data[0]);
  }
  wf->lengthpcm = s.sampleCount;
  if (!duringOpen) wf->lengthbytes = layout_->dataLengths[index];

  const uint32_t stored = header_.format;
  const bool compressed = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
  if (stored == FMOD_SOUND_FORMAT_IMAADPCM) {
    wf->format = compressed ? FMOD_SOUND_FORMAT_IMAADPCM : FMOD_SOUND_FORMAT_PCM16;
  } else if (stored == FMOD_SOUND_FORMAT_VAG) {
    wf->format = FMOD_SOUND_FORMAT_PCM16;
  } else if (keptCompressed(stored)) {
    if (compressed && (openMode_ & FMOD_CREATESTREAM) == 0) {
      wf->format = static_cast<int>(stored);
      wf->mode |= FMOD_CREATECOMPRESSEDSAMPLE;
    } else {
      wf->format = FMOD_SOUND_FORMAT_PCM16;
    }
  } else {
    wf->format = static_cast<int>(stored);
  }
  switch (wf->format) {
    case FMOD_SOUND_FORMAT_PCM8: wf->blockalign = wf->channels; break;
    // VAG is reported as PCM16, but its block is what one stored block decodes to: 28 samples of 2
    // bytes, or 56 bytes per channel. Stereo gives 112, against 4 for plain PCM16.
    case FMOD_SOUND_FORMAT_PCM16: wf->blockalign = (stored == FMOD_SOUND_FORMAT_VAG ? 56 : 2) * wf->channels; break;
    case FMOD_SOUND_FORMAT_PCMFLOAT: wf->blockalign = 4 * wf->channels; break;
    case FMOD_SOUND_FORMAT_IMAADPCM: wf->blockalign = 36 * wf->channels; break;
    case FMOD_SOUND_FORMAT_MPEG: wf->blockalign = 2304 * wf->channels; break;
    case FMOD_SOUND_FORMAT_CELT:
    case FMOD_SOUND_FORMAT_VORBIS: wf->blockalign = 1; break;
    default: break;
  }
  // A missing, empty or reversed loop becomes the whole sample.
  if (!haveLoop || loopStart >= loopEnd) {
    loopStart = 0;
    loopEnd = lastSampleIndex(s.sampleCount);
  }
  // MPEG kept compressed starts its loop on a multiple of 576 samples, rounded down: 1000 becomes
  // 576.
  if (compressed && stored == FMOD_SOUND_FORMAT_MPEG) loopStart = loopStart / 576 * 576;
  wf->loopstart = loopStart;
  wf->loopend = loopEnd;
  static const uint32_t kMasks[3] = {0x10000000, 0x20000000, 0x40000000};
  // A stored layout of 0 to 2 wins over the masks chosen by channel count. Other channel counts
  // keep a mask of zero.
  if (layoutValue >= 0 && layoutValue <= 2) wf->channelmask = kMasks[layoutValue];
  else if (wf->channels == 6) wf->channelmask = 0x3F;
  else if (wf->channels == 4) wf->channelmask = 0x33;
  return FMOD_OK;
}

FMOD_RESULT CodecFSB5::readInternal(void* buffer, uint32_t size, uint32_t* read) {
  *read = 0;
  if (layout_ == nullptr || buffer == nullptr) return FMOD_ERR_INVALID_PARAM;
  const int channels = currentFormat_.channels;
  // Frames go out with at least outputChannels channels, so a stream over subsounds of different
  // widths keeps one frame size. Data is decoded at the subsound's own width and then widened
  // within the caller's buffer.
  const int working = outputChannels > channels ? outputChannels : channels;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  if (header_.format == FMOD_SOUND_FORMAT_IMAADPCM && currentFormat_.format == FMOD_SOUND_FORMAT_PCM16) {
    // One call decodes one group of blocks, so the buffer must take a whole group after widening,
    // not just before it.
    if (size < IMA_BANK_SAMPLES_PER_BLOCK * 2u * static_cast<uint32_t>(working)) return FMOD_ERR_INVALID_PARAM;
    uint32_t got = 0;
    FMOD_RESULT r = readImaGroup(state.file, readBuffer_, channels, channels == 2, out, size, &got);
    if (r != FMOD_OK) return r;
    *read = widenFrames(out, got, 2, channels, working);
    return FMOD_OK;
  }
  if (header_.format == FMOD_SOUND_FORMAT_VAG) {
    uint32_t got = 0;
    // Asks only for what fits once widened: for a mono subsound in a stereo output, 4096 bytes of
    // room means 2048 bytes decoded. The product is made in 64 bits because size * channels can
    // overflow 32.
    FMOD_RESULT r = vag_.readInternal(out, static_cast<uint32_t>(static_cast<uint64_t>(size) * channels / working), &got);
    *read = widenFrames(out, got, 2, channels, working);
    return r;
  }
  uint32_t unit;
  switch (currentFormat_.format) {
    case FMOD_SOUND_FORMAT_PCM8: unit = 1; break;
    case FMOD_SOUND_FORMAT_PCM16: unit = 2; break;
    case FMOD_SOUND_FORMAT_PCMFLOAT: unit = 4; break;
    default: unit = 1;  // kept compressed: the stored bytes, for the kit's decoders
  }
  return readStoredFrames(state.file, out, size, unit, channels, working, currentFormat_.format,
                          (header_.flags & FSB5_FLAG_BIG_ENDIAN_PCM) != 0, read);
}

FMOD_RESULT CodecFSB5::setPositionInternal(int subsound, uint32_t position, uint32_t unit) {
  // Also with no subsounds: there is nothing to position in.
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return FMOD_ERR_INVALID_POSITION;
  File* file = state.file;
  // A file that cannot seek reports success and keeps the current subsound and format.
  if (!file->canSeek()) return FMOD_OK;
  current_ = subsound;
  getWaveFormatInternal(subsound, &currentFormat_);
  const uint64_t base = layout_->dataOffsets[subsound];
  const uint64_t channels = static_cast<uint64_t>(currentFormat_.channels);
  const uint64_t pos = position;
  // Raw bytes count from the start of the subsound's stored data, whatever its format.
  if (unit == FMOD_TIMEUNIT_RAWBYTES) return file->seek(static_cast<int64_t>(base + pos));
  const uint32_t stored = header_.format;
  if (currentFormat_.format == FMOD_SOUND_FORMAT_PCM16) {
    if (stored == FMOD_SOUND_FORMAT_IMAADPCM) {
      // Output frames are widened to the working count, so that is what a frame weighs.
      const int working = outputChannels > currentFormat_.channels ? outputChannels : currentFormat_.channels;
      return positionIma(this, file, base, pos, currentFormat_.channels, working);
    }
    if (stored == FMOD_SOUND_FORMAT_VAG) {
      // The decoder is attached again each time, since data offset and channel count can differ
      // between subsounds.
      vag_.attach(file, base, currentFormat_);
      return vag_.setPositionInternal(subsound, position, unit);
    }
    if (keptCompressed(stored)) return FMOD_ERR_UNSUPPORTED;
  }
  // Reached by PCM and by data kept compressed, where the position converts straight to a stored
  // byte offset.
  return file->seek(static_cast<int64_t>(base + storedByteOffset(currentFormat_.format, pos, channels)));
}

FMOD_RESULT CodecFSB5::getPositionInternal(uint32_t* position, uint32_t unit) {
  (void)position;
  (void)unit;
  // Only data reported as format 6 would be answered, and the open refuses that format.
  return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT CodecFSB5::soundCreateInternal(int subsound, SoundI* sound) {
  if (layout_ == nullptr || sound == nullptr || subsound < 0 || subsound >= state.numsubsounds) {
    return FMOD_ERR_INVALID_PARAM;
  }
  uint32_t soundMode = 0;
  sound->getMode(&soundMode);
  if ((soundMode & FMOD_CREATESTREAM) == 0) {
    FMOD_CODEC_WAVEFORMAT wf;
    getWaveFormatInternal(subsound, &wf, true);
    // A sound that is not a stream gets its own channel count, so readInternal does not widen it
    // to the largest in the bank. A stream keeps the largest.
    outputChannels = wf.channels;
  }
  if (layout_->syncChunks == nullptr || layout_->syncChunks[subsound] == nullptr) return FMOD_OK;
  const Fsb5Chunk c = decodeFsb5ChunkWord(loadU32(layout_->syncChunks[subsound]), layout_->syncChunks[subsound] + 4);
  const bool named = c.chunkType == FSB5_CHUNK_SYNC_NAMED;
  const uint32_t size = named ? FSB5_SYNC_POINT_NAMED_SIZE : 4u;
  // A remainder too short for an entry is ignored: 10 bytes of unnamed points give two.
  const uint32_t count = c.chunkSize / size;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* entry = c.data + static_cast<size_t>(k) * size;
    char label[257];
    if (named) {
      // The label need not end in a zero within its 256 bytes.
      std::memcpy(label, entry + 4, 256);
      label[256] = 0;
    }
    // A point the sound cannot take is left out; the set-up itself does not fail.
    sound->addSyncPoint(loadU32(entry), FMOD_TIMEUNIT_PCM, named ? label : nullptr, nullptr, subsound);
  }
  return FMOD_OK;
}

}  // namespace FMOD
