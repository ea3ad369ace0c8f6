// The FSB4 sound bank reader: open with its checks and shared headers, wave formats,
// reading of PCM, IMA ADPCM and VAG, positioning and sound set-up.
#include "audio_formats/bank/CodecFSB.h"

#include <cstring>
#include <new>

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

// Takes void* so that the shared entry can call it without knowing the layout type. The sync table
// is a separate allocation; the header pointers lead into the header area and are not freed here.
void destroyLayout(void* p) {
  Fsb4Layout* layout = static_cast<Fsb4Layout*>(p);
  if (layout == nullptr) return;
  Memory::free(layout->syncBlocks);
  Memory::free(layout);
}

// One block for the record and its two tables; count was bounded by the area already.
Fsb4Layout* allocLayout(int count) {
  size_t n = static_cast<size_t>(count);
  // The 8-byte offsets come before the pointers in the block, so neither table needs padding
  // between them. Freeing the record frees both tables.
  size_t bytes = sizeof(Fsb4Layout) + n * sizeof(uint64_t) + n * sizeof(const uint8_t*);
  // The walk writes every entry of the tables; only the record needs clearing.
  uint8_t* block = static_cast<uint8_t*>(Memory::alloc(bytes));
  if (block == nullptr) return nullptr;
  std::memset(block, 0, sizeof(Fsb4Layout));
  Fsb4Layout* layout = reinterpret_cast<Fsb4Layout*>(block);
  layout->dataOffsets = reinterpret_cast<uint64_t*>(block + sizeof(Fsb4Layout));
  layout->headers = reinterpret_cast<const uint8_t**>(block + sizeof(Fsb4Layout) + n * sizeof(uint64_t));
  layout->count = count;
  return layout;
}

// Sample data starts on 32-byte steps: a length of 33 advances by 64, while 32 advances by 32 and
// 0 by nothing.
uint64_t round32(uint64_t v) { return (v + 31) & ~static_cast<uint64_t>(31); }


// The format a sample's mode names, first matching bit first.
int fsb4Format(uint32_t mode, uint32_t openMode, bool hasVag, bool basic, uint32_t* extraMode) {
  // The result depends on the open as well as on the sample. MPEG and CELT stay compressed only
  // for a compressed open that is not a stream, whereas IMA ADPCM stays compressed for a
  // compressed stream too.
  const bool compressed = (openMode & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
  const bool keep = compressed && (openMode & FMOD_CREATESTREAM) == 0;
  if (mode & FSB4_MODE_PCM8) return FMOD_SOUND_FORMAT_PCM8;
  if (mode & FSB4_MODE_PCM16) return FMOD_SOUND_FORMAT_PCM16;
  if (mode & FSB4_MODE_PCMFLOAT) return FMOD_SOUND_FORMAT_PCMFLOAT;
  if (mode & FSB4_MODE_IMAADPCM) return compressed ? FMOD_SOUND_FORMAT_IMAADPCM : FMOD_SOUND_FORMAT_PCM16;
  if (mode & FSB4_MODE_VAG) return hasVag ? FMOD_SOUND_FORMAT_PCM16 : FMOD_SOUND_FORMAT_VAG;
  if (mode & FSB4_MODE_MPEG) {
    if (!keep) return FMOD_SOUND_FORMAT_PCM16;
    *extraMode |= FMOD_CREATECOMPRESSEDSAMPLE;
    return FMOD_SOUND_FORMAT_MPEG;
  }
  // In a bank with basic headers the CELT bit is not taken as a format, so such a sample ends up
  // with no format.
  if ((mode & FSB4_MODE_CELT) && !basic) {
    if (!keep) return FMOD_SOUND_FORMAT_PCM16;
    *extraMode |= FMOD_CREATECOMPRESSEDSAMPLE;
    return FMOD_SOUND_FORMAT_CELT;
  }
  return FMOD_SOUND_FORMAT_NONE;
}

int blockAlign(int format, int channels, bool decodedVag) {
  switch (format) {
    case FMOD_SOUND_FORMAT_PCM8: return channels;
    // One VAG block decodes to 28 samples of 2 bytes, hence 56 bytes per channel.
    case FMOD_SOUND_FORMAT_PCM16: return (decodedVag ? 56 : 2) * channels;
    case FMOD_SOUND_FORMAT_PCMFLOAT: return 4 * channels;
    case FMOD_SOUND_FORMAT_IMAADPCM: return 36 * channels;
    case FMOD_SOUND_FORMAT_VAG: {
      int unit = 16 * channels;
      // The largest whole number of block groups within 16384 bytes: 3 channels make a unit of 48,
      // and 341 × 48 = 16368. Zero channels give 0 instead of a division by zero.
      return unit > 0 ? 16384 / unit * unit : 0;
    }
    case FMOD_SOUND_FORMAT_MPEG: return 2304 * channels;
    case FMOD_SOUND_FORMAT_CELT: return 1;
    default: return 0;
  }
}

}  // namespace

CodecFSB::CodecFSB() : Codec(getDescriptionEx()) {}

CodecFSB::~CodecFSB() { closeInternal(); }

FMOD_CODEC_DESCRIPTION* CodecFSB::getDescriptionEx() {
  // The table that the kit calls the reader through. It is static, so all readers of this kind
  // share one description.
  static FMOD_CODEC_DESCRIPTION d = {
      "FMOD FSB Codec", 0x00010100, 0, FMOD_TIMEUNIT_PCM | FMOD_TIMEUNIT_RAWBYTES, FMOD_SOUND_TYPE_FSB,
      &openCallback, &closeCallback, &readCallback, nullptr, &setPositionCallback, &getPositionCallback,
      &soundCreateCallback, &getWaveFormatCallback, &resetCallback, &canPointCallback, &getMemoryUsedCallback,
      &getHeaderIdCallback, nullptr, &createReader<CodecFSB>, &destroyReader<CodecFSB>};
  return &d;
}

FMOD_RESULT CodecFSB::openCallback(FMOD_CODEC_STATE* s, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::openInternal, mode, exinfo);
}
FMOD_RESULT CodecFSB::closeCallback(FMOD_CODEC_STATE* s) {
  // The result of closing is dropped, so the kit sees a close as successful even when there is no
  // reader behind the state.
  forwardToReader<CodecFSB>(s, &CodecFSB::closeInternal);
  return FMOD_OK;
}
FMOD_RESULT CodecFSB::readCallback(FMOD_CODEC_STATE* s, void* buffer, uint32_t size, uint32_t* read) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::readInternal, buffer, size, read);
}
FMOD_RESULT CodecFSB::setPositionCallback(FMOD_CODEC_STATE* s, int subsound, uint32_t position, uint32_t unit) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::setPositionInternal, subsound, position, unit);
}
FMOD_RESULT CodecFSB::getPositionCallback(FMOD_CODEC_STATE* s, uint32_t* position, uint32_t) {
  CodecFSB* c = readerOf<CodecFSB>(s);
  if (c == nullptr || c->state.file == nullptr) return FMOD_ERR_INVALID_PARAM;
  uint32_t at = 0;
  FMOD_RESULT r = c->state.file->tell(&at);
  if (r != FMOD_OK) return r;
  (void)position;
  // No sample kind that an open accepts is one whose position is computed here.
  return FMOD_ERR_INVALID_PARAM;
}
FMOD_RESULT CodecFSB::soundCreateCallback(FMOD_CODEC_STATE* s, int subsound, SoundI* sound) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::soundCreateInternal, subsound, sound);
}
FMOD_RESULT CodecFSB::getWaveFormatCallback(FMOD_CODEC_STATE* s, int index, FMOD_CODEC_WAVEFORMAT* format) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::getWaveFormatInternal, index, format);
}
FMOD_RESULT CodecFSB::resetCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::resetInternal);
}
FMOD_RESULT CodecFSB::canPointCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<CodecFSB>(s, &CodecFSB::canPointInternal);
}
FMOD_RESULT CodecFSB::getMemoryUsedCallback(FMOD_CODEC_STATE* s, FMOD_MEMORY_TRACKER* tracker) {
  CodecFSB* c = readerOf<CodecFSB>(s);
  if (c == nullptr) return FMOD_ERR_INVALID_PARAM;
  reportMemoryOnce(tracker, &c->memoryReported_, c->bytesHeld());
  return FMOD_OK;
}
uint64_t CodecFSB::getHeaderIdCallback(FMOD_CODEC_STATE* s) {
  CodecFSB* c = readerOf<CodecFSB>(s);
  return c != nullptr ? loadU64(c->header_.bankId) : 0;
}

// Only the decoders that buffer decoded data across reads (compressed IMA ADPCM, MPEG) are
// reset; VAG prediction carries on from block to block and is cleared by positioning.
FMOD_RESULT CodecFSB::resetInternal() { return FMOD_OK; }

FMOD_RESULT CodecFSB::canPointInternal() { return compressedIma_ ? FMOD_ERR_MEMORY_CANTPOINT : FMOD_OK; }

// Counts only what this reader owns. A header area or layout that belongs to a shared entry is
// left out, so that several opens of one bank do not each report it.
uint64_t CodecFSB::bytesHeld() const {
  uint64_t bytes = sizeof(CodecFSB) + readBufferLength_ + pcmBufferLength;
  if (ownsArea_) bytes += header_.sampleHeadersSize;
  if (ownsLayout_ && layout_ != nullptr) {
    bytes += sizeof(Fsb4Layout) + static_cast<uint64_t>(layout_->count) * (sizeof(uint64_t) + sizeof(void*));
    if (layout_->syncBlocks != nullptr) bytes += static_cast<uint64_t>(layout_->count) * sizeof(void*);
  }
  return bytes;
}

// With basic headers only the bank's first sample has a full header, and its mode, channels and
// frequency hold for all the others. The result points into the header area and is valid only
// while this reader holds that area.
const uint8_t* CodecFSB::fullHeaderOf(int subsound) const {
  return basicHeaders() ? firstHeader_ : layout_->headers[subsound];
}

uint64_t CodecFSB::dataOffset(int subsound) const {
  // An unknown subsound gives 0, which is no possible data offset, since the data follows the bank
  // header.
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return 0;
  return layout_->dataOffsets[subsound];
}

// Goes through every sample record once and fills the layout's tables for the served ones. k
// counts the samples of the bank and i the served subsounds. Unserved samples are parsed too,
// since their sizes are needed to find the records and data that follow. Table entries may be
// incomplete after a failure, so the layout is usable only when this succeeds.
FMOD_RESULT CodecFSB::walk(const uint8_t* servedMap) {
  Fsb4Layout* L = layout_;
  ByteCursor cur(area_, header_.sampleHeadersSize);
  const uint64_t fileSize = state.file->size();
  const bool basic = basicHeaders();
  // Data offsets are not stored in the records; they are summed up from the lengths, starting at
  // the first byte of data.
  uint64_t offset = dataStart_;
  uint64_t lastNamed = 0;
  bool haveNamed = false;
  Fsb4SampleHeader first{};
  // Locals, so that the stores into the tables need not reload the record's fields.
  const uint8_t** headers = L->headers;
  uint64_t* dataOffsets = L->dataOffsets;
  int largest = 0;
  int i = 0;
  for (uint32_t k = 0; k < header_.numSamples; ++k) {
    const bool served = servedMap == nullptr || servedMap[k] != 0;
    uint32_t mode;
    int channels;
    // Sample 0 has a full header even in a bank with basic headers, so the short form starts at
    // the second sample.
    if (k > 0 && basic) {
      if (!cur.has(FSB4_BASIC_HEADER_SIZE)) return FMOD_ERR_FILE_BAD;
      Fsb4BasicSampleHeader b = decodeFsb4BasicSampleHeader(cur.here());
      if (served) {
        if (offset > fileSize) return FMOD_ERR_FILE_BAD;
        headers[i] = cur.here();
        dataOffsets[i] = offset;
      }
      if (first.channels > largest) largest = first.channels;
      if (first.mode & (FSB4_MODE_REFUSED_A | FSB4_MODE_REFUSED_B)) return FMOD_ERR_FORMAT;
      offset += round32(b.dataLength);
      cur.skip(FSB4_BASIC_HEADER_SIZE);
      mode = first.mode;
      channels = first.channels;
    } else {
      // The fixed part must be present before any field is loaded, because the loads below do no
      // checking of their own.
      if (!cur.has(FSB4_SAMPLE_HEADER_FIXED)) return FMOD_ERR_FILE_BAD;
      const uint8_t* p = cur.here();
      // Only the fields the walk needs: it runs once per sample of banks of many thousands.
      Fsb4SampleHeader h;
      h.headerSize = loadU16(p);
      h.dataLength = loadU32(p + 36);
      h.mode = loadU32(p + 48);
      h.frequency = static_cast<int32_t>(loadU32(p + 52));
      h.channels = loadU16(p + 62);
      h.extendedSize = loadU32(p + 72);
      if (k == 0) {
        first = h;
        firstHeader_ = p;
      }
      const bool named = p[2] != 0;
      if (served) {
        // A sample with an empty name has no data of its own and shares that of the last named
        // sample before it. Without such a sample there is no offset to give it.
        if (!named && !haveNamed) return FMOD_ERR_FILE_BAD;
        uint64_t at = named ? offset : lastNamed;
        if (at > fileSize) return FMOD_ERR_FILE_BAD;
        headers[i] = p;
        dataOffsets[i] = at;
      }
      uint32_t span = 0;
      int r = fsb4HeaderSpan(h, &span);
      if (r != FMOD_OK) return static_cast<FMOD_RESULT>(r);
      // The span comes from the file. A value below the fixed size would make the records overlap,
      // and one beyond the remaining bytes would put the next record outside the area.
      if (span < FSB4_SAMPLE_HEADER_FIXED || span > cur.remaining()) return FMOD_ERR_FILE_BAD;
      // Later code divides by the channel count, so zero is refused here.
      if (h.channels == 0 || h.frequency == 0) return FMOD_ERR_FILE_BAD;
      if (served && h.channels > largest) largest = h.channels;
      // One of the two refused bits ends the walk at once. The other is only noted, because
      // whether it matters depends on the open mode, which checkForOpenMode looks at.
      if (h.mode & FSB4_MODE_REFUSED_B) return FMOD_ERR_FORMAT;
      if (h.mode & FSB4_MODE_REFUSED_A) L->anyRefusedUnlessHardware = true;
      if (served && !basic && (h.mode & FSB4_MODE_SYNC)) {
        Fsb4SyncBlock block;
        bool found = false;
        r = fsb4FindSyncBlock(p, span, &block, &found);
        if (r != FMOD_OK) return static_cast<FMOD_RESULT>(r);
        if (found) {
          // The table is allocated when the first sync block turns up, so banks without any pay
          // nothing. It is cleared because a null entry means that the subsound has no sync
          // points.
          if (L->syncBlocks == nullptr) {
            L->syncBlocks = static_cast<const uint8_t**>(
                Memory::calloc(sizeof(const uint8_t*) * static_cast<size_t>(L->count)));
            if (L->syncBlocks == nullptr) return FMOD_ERR_MEMORY;
          }
          L->syncBlocks[i] = p + FSB4_SAMPLE_HEADER_FIXED;
        }
      }
      if (named) {
        lastNamed = offset;
        haveNamed = true;
        // Only named samples advance the offset. With data at 1000 and lengths 100 (named), 50
        // (unnamed) and 10 (named), the offsets are 1000, 1000 and 1128.
        offset += round32(h.dataLength);
      }
      cur.skip(span);
      mode = h.mode;
      channels = h.channels;
    }
    // These two flags cover unserved samples as well, unlike the channel maximum for full headers,
    // which counts served ones only.
    if (mode & FSB4_MODE_IMAADPCM) L->anyIma = true;
    if ((mode & (FSB4_MODE_MPEG | FSB4_MODE_CELT)) && channels > 2) L->anyMultichannelMpegCelt = true;
    if (served) ++i;
  }
  L->largestChannels = largest;
  return FMOD_OK;
}

// The checks that depend on how this open asks for the bank, not on the bank alone, so that
// an open that takes a shared layout makes them too.
FMOD_RESULT CodecFSB::checkForOpenMode() const {
  if (layout_->anyRefusedUnlessHardware && (openMode_ & FMOD_HARDWARE) == 0) return FMOD_ERR_FORMAT;
  if ((soundMode & FMOD_SOFTWARE) && system != nullptr && layout_->largestChannels > system->softwareInputChannels()) {
    return FMOD_ERR_TOOMANYCHANNELS;
  }
  if (layout_->anyMultichannelMpegCelt && (openMode_ & FMOD_CREATESTREAM) == 0) return FMOD_ERR_TOOMANYCHANNELS;
  return FMOD_OK;
}

// Picks the decoder from the bank's first sample alone, even when an inclusion list leaves that
// sample out. The tests run in a fixed order, so with several format bits set the first match
// decides. Plain PCM falls through to success with no decoder chosen.
FMOD_RESULT CodecFSB::chooseDecoder() {
  Fsb4SampleHeader first = decodeFsb4SampleHeader(firstHeader_);
  if (first.mode & (FSB4_MODE_REFUSED_A | FSB4_MODE_REFUSED_B)) return FMOD_ERR_FORMAT;
  if (first.mode & FSB4_MODE_IMAADPCM) {
    compressedIma_ = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
    return FMOD_OK;
  }
  if (first.mode & FSB4_MODE_MPEG) return FMOD_ERR_UNSUPPORTED;
  if (first.mode & (FSB4_MODE_VAG | FSB4_MODE_VAG_DECODER)) {
    // The decoder keeps prediction state for 16 channels only.
    if (layout_->largestChannels > static_cast<int>(VAG_MAX_CHANNELS)) return FMOD_ERR_TOOMANYCHANNELS;
    hasVag_ = true;
    return FMOD_OK;
  }
  if (first.mode & FSB4_MODE_CELT) {
    uint32_t span = 0;
    // The span is checked first so that the word after the fixed header is known to lie within the
    // record before it is loaded.
    if (fsb4HeaderSpan(first, &span) != FMOD_OK || span < FSB4_SAMPLE_HEADER_FIXED + 4 ||
        loadU32(firstHeader_ + FSB4_SAMPLE_HEADER_FIXED) != FSB4_CELT_WORD) {
      return FMOD_ERR_FORMAT;
    }
    return FMOD_ERR_UNSUPPORTED;
  }
  return FMOD_OK;
}

// Reads and checks the bank header, obtains the header area and layout (shared or its own), then
// sets up decoding for subsound 0. A failed open may leave buffers or a shared entry behind, which
// closeInternal gives back.
FMOD_RESULT CodecFSB::openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  soundType = FMOD_SOUND_TYPE_FSB;
  state.numsubsounds = 0;
  entry_ = nullptr;
  openMode_ = mode;
  File* file = state.file;
  if (file == nullptr) return FMOD_ERR_INVALID_PARAM;
  FMOD_RESULT r = file->seek(0);
  if (r != FMOD_OK) return r;
  uint32_t got = 0;
  r = file->read(headerBytes_, FSB4_HEADER_SIZE, &got);
  if (r != FMOD_OK) return r;
  if (got < FSB4_HEADER_SIZE) return FMOD_ERR_FILE_BAD;
  header_ = decodeFsb4Header(headerBytes_);
  if (std::memcmp(header_.magic, "FSB4", 4) != 0) return FMOD_ERR_FORMAT;
  if (header_.version <= 0x30000) return FMOD_ERR_VERSION;
  // The signed view also turns away counts above 2147483647, which would not fit the int counts
  // used later.
  if (static_cast<int32_t>(header_.numSamples) < 1) return FMOD_ERR_FILE_BAD;
  if (header_.flags & FSB4_FLAG_REFUSED) return FMOD_ERR_FORMAT;
  if ((header_.flags & FSB4_FLAG_FOR_OUTPUT) && (mode & (FMOD_SOFTWARE | FMOD_CREATESTREAM))) return FMOD_ERR_FORMAT;

  // Sizes and counts against the file, before anything is allocated for them.
  const uint64_t fileSize = file->size();
  if (FSB4_HEADER_SIZE + static_cast<uint64_t>(header_.sampleHeadersSize) > fileSize) return FMOD_ERR_FILE_BAD;
  // Each sample takes at least a basic header, so this bounds the count by an area that is known
  // to fit in the file. The layout tables can then be sized from it.
  if (header_.numSamples > header_.sampleHeadersSize / FSB4_BASIC_HEADER_SIZE) return FMOD_ERR_FILE_BAD;
  const bool shareable = header_.version >= FSB4_SHAREABLE_VERSION;
  dataStart_ = (shareable ? FSB4_HEADER_SIZE : FSB4_OLD_HEADER_SIZE) + static_cast<uint64_t>(header_.sampleHeadersSize);

  ServedSamples served;
  r = chooseServedSamples(exinfo, header_.numSamples, &served);
  if (r != FMOD_OK) return r;
  const bool allServed = served.map == nullptr;

  bool created = false;
  // Once an entry has been created, other opens may be waiting on it. From here to
  // settleSharedHeaders errors are therefore kept in r instead of being returned, so that the
  // entry is always either published or marked as failed.
  if (shareable) {
    uint8_t key[FSB4_HEADER_SIZE];
    std::memcpy(key, headerBytes_, FSB4_HEADER_SIZE);
    uint32_t count = static_cast<uint32_t>(served.count);
    // The served count replaces the sample count in the key, so opens that serve different numbers
    // of samples of one bank do not share an entry.
    std::memcpy(key + 4, &count, 4);
    r = takeSharedHeaders(Fsb4SharedHeaders, key, FSB4_HEADER_SIZE, header_.hash, file, header_.sampleHeadersSize,
                          &entry_, &created);
    if (r == FMOD_OK && entry_ != nullptr && !created) {
      area_ = entry_->area;
      // The layout may be null here: a creator that served only part of the bank publishes its
      // area without one, and this open then walks the area itself.
      layout_ = static_cast<Fsb4Layout*>(entry_->layout);
    }
  }
  if (r == FMOD_OK && area_ == nullptr) {
    area_ = static_cast<uint8_t*>(Memory::alloc(header_.sampleHeadersSize));
    if (area_ == nullptr) {
      r = FMOD_ERR_MEMORY;
    } else {
      ownsArea_ = true;
      r = file->read(area_, header_.sampleHeadersSize, nullptr);
      if (r != FMOD_OK) {
        Memory::free(area_);
        area_ = nullptr;
        ownsArea_ = false;
      }
    }
  }
  if (r == FMOD_OK) {
    // The first record starts the area, so this holds for a shared layout too, where walk does not
    // run.
    firstHeader_ = area_;
    if (layout_ == nullptr) {
      layout_ = allocLayout(served.count);
      if (layout_ == nullptr) {
        r = FMOD_ERR_MEMORY;
      } else {
        ownsLayout_ = true;
        // walk allocates nothing that outlives the layout, so setting the ownership flag first is
        // enough for closeInternal to free everything after a failure.
        r = walk(served.map);
      }
    }
  }
  releaseServedSamples(&served);
  if (r == FMOD_OK) r = checkForOpenMode();
  // The layout belongs to the samples' modes, so the output's query already sees it.
  if (exinfo != nullptr && exinfo->speakermap >= 1 && exinfo->speakermap <= 3) {
    static const uint32_t kLayouts[3] = {FSB4_MODE_LAYOUT_A, FSB4_MODE_LAYOUT_B, FSB4_MODE_LAYOUT_C};
    speakerBits_ = kLayouts[exinfo->speakermap - 1];
  }
  if (r == FMOD_OK && (header_.flags & FSB4_FLAG_FOR_OUTPUT) && system != nullptr && system->outputFormatQuery()) {
    FMOD_CODEC_WAVEFORMAT first;
    getWaveFormatInternal(0, &first);
    if (system->outputFormatQuery()(mode, &first) > 1) r = FMOD_ERR_FORMAT;
  }
  if (r == FMOD_OK) r = chooseDecoder();
  // A layout built for a subset is kept back, because another list of the same length could name
  // different samples. It stays owned by this reader.
  settleSharedHeaders(Fsb4SharedHeaders, entry_, created, r, area_, header_.sampleHeadersSize,
                      allServed ? layout_ : nullptr, &destroyLayout, &ownsArea_, &ownsLayout_);
  if (r != FMOD_OK) return r;

  const int largest = layout_->largestChannels;
  if ((mode & FMOD_CREATECOMPRESSEDSAMPLE) == 0) {
    r = allocateDecodeUnits(this, layout_->anyIma, hasVag_, largest, &readBuffer_, &readBufferLength_);
    // The entry is already settled by now, so returning directly leaves no other open waiting.
    if (r != FMOD_OK) return r;
  } else if (compressedIma_ && largest > 2) {
    return FMOD_ERR_TOOMANYCHANNELS;
  }

  // Set only after everything above has succeeded, so a failed open reports no subsounds and the
  // positioning and sound set-up calls refuse to work on it.
  state.numsubsounds = served.count;
  outputChannels = largest;
  if (served.applyList) {
    header_.numSamples = static_cast<uint32_t>(served.count);
    clearAppliedList(exinfo);
  }
  current_ = 0;
  getWaveFormatInternal(0, &currentFormat_);
  // The mode word sits 48 bytes into a full header. It is kept beside the wave format because the
  // format alone does not tell decoded IMA ADPCM or VAG from stored 16-bit PCM.
  currentMode_ = loadU32(fullHeaderOf(0) + 48);
  if (hasVag_) vag_.attach(file, layout_->dataOffsets[0], currentFormat_);
  return FMOD_OK;
}

// Clears each pointer and flag as it goes, so a second call, such as the destructor's after an
// explicit close, finds nothing left to free.
FMOD_RESULT CodecFSB::closeInternal() {
  if (entry_ != nullptr) {
    Fsb4SharedHeaders.release(entry_);
    entry_ = nullptr;
  }
  // A reader may own its layout while the area belongs to the entry just released. That order
  // works because destroyLayout frees the tables without following the header pointers.
  if (ownsLayout_) destroyLayout(layout_);
  layout_ = nullptr;
  ownsLayout_ = false;
  if (ownsArea_) Memory::free(area_);
  area_ = nullptr;
  ownsArea_ = false;
  firstHeader_ = nullptr;
  freeDecodeUnits(this, &readBuffer_, &readBufferLength_);
  return FMOD_OK;
}

FMOD_RESULT CodecFSB::getWaveFormatInternal(int index, FMOD_CODEC_WAVEFORMAT* wf) const {
  if (wf == nullptr) return FMOD_ERR_INVALID_PARAM;
  // Cleared before the index is checked, so a bad index leaves an all-zero format and no stale
  // values.
  std::memset(wf, 0, sizeof *wf);
  if (layout_ == nullptr || index < 0 || index >= layout_->count) return FMOD_ERR_INVALID_PARAM;
  const bool basic = basicHeaders();
  const uint8_t* full = fullHeaderOf(index);
  const Fsb4SampleHeader h = decodeFsb4SampleHeader(full);
  // The first sample's table entry is the full header itself. Any other entry in such a bank is a
  // short record that supplies just the length in bytes and in samples.
  const bool ownBasic = basic && layout_->headers[index] != firstHeader_;
  const uint32_t mode = h.mode | speakerBits_;

  std::memcpy(wf->name, h.name, strnlen(h.name, sizeof h.name));
  uint32_t extra = 0;
  wf->format = fsb4Format(mode, openMode_, hasVag_, basic, &extra);
  wf->channels = h.channels;
  wf->frequency = h.frequency;
  if (ownBasic) {
    Fsb4BasicSampleHeader b = decodeFsb4BasicSampleHeader(layout_->headers[index]);
    wf->lengthbytes = b.dataLength;
    wf->lengthpcm = b.sampleCount;
  } else {
    wf->lengthbytes = h.dataLength;
    wf->lengthpcm = h.sampleCount;
  }
  const bool decodedVag = hasVag_ && (mode & FSB4_MODE_VAG) && wf->format == FMOD_SOUND_FORMAT_PCM16;
  wf->blockalign = blockAlign(wf->format, wf->channels, decodedVag);
  wf->mode = FMOD_SOFTWARE | extra;
  if (basic) {
    wf->loopstart = 0;
    wf->loopend = 0;
  } else {
    // Compressed MPEG loops start on a 576-sample granule; the rounded start is the one
    // that must lie below the end.
    uint32_t stored = h.loopStart;
    // A start of 1000 becomes 576, so with an end of 900 the loop survives, although the stored
    // start lies beyond the end.
    if ((openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) && (h.mode & FSB4_MODE_MPEG)) stored = stored / 576 * 576;
    int start = static_cast<int>(stored);
    int end = static_cast<int>(h.loopEnd);
    // An empty or reversed loop is replaced by the whole sample.
    if (start >= end) {
      start = 0;
      end = lastSampleIndex(h.sampleCount);
    }
    wf->loopstart = start;
    wf->loopend = end;
    wf->mode |= (h.mode & FSB4_MODE_LOOP_NORMAL) ? FMOD_LOOP_NORMAL : (h.mode & FSB4_MODE_LOOP_BIDI);
  }
  wf->channelmask = fsb4ChannelMask(mode, wf->channels);
  return FMOD_OK;
}

FMOD_RESULT CodecFSB::readPcm(uint8_t* out, uint32_t size, uint32_t* read) {
  const int channels = currentFormat_.channels;
  const int working = outputChannels > channels ? outputChannels : channels;
  uint32_t unit;
  switch (currentFormat_.format) {
    case FMOD_SOUND_FORMAT_PCM8: unit = 1; break;
    case FMOD_SOUND_FORMAT_PCM16: unit = 2; break;
    case FMOD_SOUND_FORMAT_PCMFLOAT: unit = 4; break;
    case FMOD_SOUND_FORMAT_VAG: unit = 16; break;
    // For mono widened to stereo each 4-byte word is written twice in a row, so the words of the
    // two channels alternate within the block. Other layouts are moved in whole 36-byte blocks.
    case FMOD_SOUND_FORMAT_IMAADPCM: unit = channels == 1 && working == 2 ? 4 : 36; break;
    default: unit = currentFormat_.blockalign > channels ? static_cast<uint32_t>(currentFormat_.blockalign / channels) : 1;
  }
  return readStoredFrames(state.file, out, size, unit, channels, working, currentFormat_.format,
                          (header_.flags & FSB4_FLAG_BIG_ENDIAN_PCM) != 0, read);
}

FMOD_RESULT CodecFSB::readInternal(void* buffer, uint32_t size, uint32_t* read) {
  *read = 0;
  if (layout_ == nullptr || buffer == nullptr) return FMOD_ERR_INVALID_PARAM;
  const int channels = currentFormat_.channels;
  const int working = outputChannels > channels ? outputChannels : channels;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  if ((currentMode_ & FSB4_MODE_IMAADPCM) && currentFormat_.format == FMOD_SOUND_FORMAT_PCM16) {
    const bool stereoLayout = channels == 2 && (currentMode_ & FSB4_MODE_IMA_STEREO) != 0;
    // A group is decoded in full and then widened in place, so the buffer must hold 64 frames at
    // the working count. A mono subsound with working 2 decodes to 128 bytes and needs 256.
    if (size < IMA_BANK_SAMPLES_PER_BLOCK * 2u * static_cast<uint32_t>(working)) return FMOD_ERR_INVALID_PARAM;
    uint32_t got = 0;
    FMOD_RESULT r = readImaGroup(state.file, readBuffer_, channels, stereoLayout, out, size, &got);
    if (r != FMOD_OK) return r;
    *read = widenFrames(out, got, 2, channels, working);
    return FMOD_OK;
  }
  if (hasVag_ && (currentMode_ & (FSB4_MODE_VAG | FSB4_MODE_VAG_DECODER))) {
    uint32_t got = 0;
    // The decoder gets only the share of the buffer that its own channels fill, which leaves room
    // to widen: 4096 bytes with mono and working 2 let it write 2048. The product is formed in 64
    // bits so that it cannot overflow.
    FMOD_RESULT r = vag_.readInternal(out, static_cast<uint32_t>(static_cast<uint64_t>(size) * channels / working), &got);
    *read = widenFrames(out, got, 2, channels, working);
    return r;
  }
  return readPcm(out, size, read);
}

FMOD_RESULT CodecFSB::setPositionInternal(int subsound, uint32_t position, uint32_t unit) {
  // Also with no subsounds: there is nothing to position in.
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return FMOD_ERR_INVALID_POSITION;
  File* file = state.file;
  // On a file that cannot seek this succeeds without effect, and the current subsound stays
  // selected as well.
  if (!file->canSeek()) return FMOD_OK;
  current_ = subsound;
  // The format and mode are switched before any seek, because positionIma decodes through the
  // normal read path, which relies on both.
  getWaveFormatInternal(subsound, &currentFormat_);
  currentMode_ = loadU32(fullHeaderOf(subsound) + 48);
  const uint64_t base = layout_->dataOffsets[subsound];
  const uint64_t channels = static_cast<uint64_t>(currentFormat_.channels);
  const uint64_t pos = position;
  // Raw byte positions skip the decoders and count from the start of the subsound's stored data.
  if (unit == FMOD_TIMEUNIT_RAWBYTES) return file->seek(static_cast<int64_t>(base + pos));
  if (currentFormat_.format == FMOD_SOUND_FORMAT_PCM16) {
    if (currentMode_ & FSB4_MODE_MPEG) return FMOD_ERR_UNSUPPORTED;
    if (currentMode_ & FSB4_MODE_IMAADPCM) {
      // Output frames are widened to the working count, so that is what a frame weighs.
      const int working = outputChannels > currentFormat_.channels ? outputChannels : currentFormat_.channels;
      return positionIma(this, file, base, pos, currentFormat_.channels, working);
    }
    if (hasVag_ && (currentMode_ & (FSB4_MODE_VAG | FSB4_MODE_VAG_DECODER))) {
      // Attached again on each call, since the subsound, and with it the data offset and channel
      // count, may have changed.
      vag_.attach(file, base, currentFormat_);
      return vag_.setPositionInternal(subsound, position, unit);
    }
    if (currentMode_ & FSB4_MODE_CELT) return FMOD_ERR_UNSUPPORTED;
  }
  return file->seek(static_cast<int64_t>(base + storedByteOffset(currentFormat_.format, pos, channels)));
}

FMOD_RESULT CodecFSB::soundCreateInternal(int subsound, SoundI* sound) {
  if (layout_ == nullptr || sound == nullptr || subsound < 0 || subsound >= state.numsubsounds) {
    return FMOD_ERR_INVALID_PARAM;
  }
  FMOD_CODEC_WAVEFORMAT wf;
  getWaveFormatInternal(subsound, &wf);
  uint32_t soundMode = 0;
  sound->getMode(&soundMode);
  // A sound that is not a stream is read at its own channel count, so its frames are not widened
  // to the bank's largest.
  if ((soundMode & FMOD_CREATESTREAM) == 0) outputChannels = wf.channels;

  const Fsb4SampleHeader h = decodeFsb4SampleHeader(fullHeaderOf(subsound));
  float pan;
  // 0, 128 and 255 map exactly to left, centre and right. The formula alone would put 128 at about
  // 0.004; a value such as 64 gives about -0.498.
  if (h.pan == 0) pan = -1.0f;
  else if (h.pan == 255) pan = 1.0f;
  else if (h.pan == 128) pan = 0.0f;
  else pan = static_cast<float>(h.pan / 255.0 * 2 - 1);
  FMOD_RESULT r = sound->setDefaults(static_cast<float>(h.frequency), static_cast<float>(h.volume / 255.0), pan,
                                     h.priority);
  if (r != FMOD_OK) return r;
  // Applied here rather than in the header area, which other opens may be reading.
  float minDistance = h.minDistance, maxDistance = h.maxDistance;
  // Equal distances, including both zero, leave no range to fade over, so 1 and 10000 are used
  // instead.
  if (minDistance == maxDistance) {
    minDistance = 1.0f;
    maxDistance = 10000.0f;
  }
  r = sound->set3DMinMaxDistance(minDistance, maxDistance);
  // Result 47 does not stop the set-up; the sync points are still added.
  if (r != FMOD_OK && r != 47) return r;

  if (layout_->syncBlocks != nullptr && layout_->syncBlocks[subsound] != nullptr) {
    const uint8_t* block = layout_->syncBlocks[subsound];
    const uint32_t count = loadU32(block + 4);
    const bool named = (h.mode & FSB4_MODE_SYNC_UNNAMED) == 0;
    // The count is at byte 4 of the block and the entries start at byte 8. Each begins with a
    // 4-byte PCM offset, followed by the label when the points are named.
    const uint8_t* entry = block + 8;
    for (uint32_t k = 0; k < count; ++k) {
      char label[257];
      const char* name = nullptr;
      if (named) {
        // The label need not end in a zero within its 256 bytes.
        std::memcpy(label, entry + 4, 256);
        label[256] = 0;
        name = label;
      }
      r = sound->addSyncPoint(loadU32(entry), FMOD_TIMEUNIT_PCM, name, nullptr, subsound);
      if (r != FMOD_OK) return r;
      entry += named ? FSB4_SYNC_POINT_NAMED_SIZE : 4u;
    }
  }
  return FMOD_OK;
}

}  // namespace FMOD
