// What the FSB4 and FSB5 readers share: the callback table, the open skeleton (header area,
// served samples, shared headers, decode units), close, reading, positioning and sync
// points. Each layout's header read fills the bank's facts; its hooks below supply the walk
// of the sample headers, the wave-format rules and the format checks.
#pragma once

#include <cstdint>
#include <memory>

#include "audio_formats/bank/BankOpen.h"
#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/SyncPoints.h"
#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecCELT.h"
#include "platform/audiokit/CodecMPEG.h"
#include "platform/audiokit/CodecVorbis.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

class SoundI;

// Frees a block that came from the kit's allocator.
struct KitFree {
  void operator()(void* block) const { Memory::free(block); }
};
template <class T>
using KitPtr = std::unique_ptr<T, KitFree>;
// Destroys an object made with new (FMOD::nothrow).
struct KitDestroy {
  template <class T>
  void operator()(T* object) const { destroy(object); }
};

// What a walk of the sample-header area finds for the subsounds served: one allocation
// for the record and its per-subsound tables. Shared between opens (read-only) when every
// sample is served.
struct FsbLayout {
  const uint8_t** headers;  // per subsound: where its header starts in the area
  uint64_t* dataOffsets;    // per subsound, from the start of the file
  uint32_t* dataLengths;    // per subsound, when the layout stores no length in the header
  int* sampleIndex;         // per subsound: its sample's place in the bank, likewise
  const uint8_t** syncs;    // per subsound: its sync points' record, or a null table
  int count;
  int largestChannels;
  bool anyIma;
  bool anyHardwareOnly;  // a sample of a kind that only hardware mixing opens
  bool anyMultichannelCompressed;  // MPEG or CELT of more than two channels
  bool anyMpeg;
};

void destroyFsbLayout(void* layout);
struct FsbLayoutFree {
  void operator()(FsbLayout* layout) const { destroyFsbLayout(layout); }
};

// Gives a use of a shared-headers entry back to its list.
struct SharedEntryRelease {
  SharedHeaderList* list = nullptr;
  void operator()(SharedHeaders* entry) const { list->release(entry); }
};

// What a layout's header read finds out about the bank and how this open reads it; the
// core acts on these facts instead of asking the layout.
struct BankFacts {
  uint64_t dataStart = 0;
  uint32_t numSamples = 0;
  uint32_t sampleHeadersSize = 0;
  uint32_t areaLength = 0;  // the bytes after the bank header that an open reads into its own area
  uint64_t bankId = 0;
  const uint8_t* hash = nullptr;           // 16 bytes, in the layout's copy of the header
  SharedHeaderList* sharedList = nullptr;  // null: opens of this bank do not share its headers
  bool lengthsInLayout = false;            // the layout keeps each subsound's data length and sample index
  bool bigEndianPcm = false;
  bool forOutput = false;         // the output is asked whether it takes the first sample's format
  bool syncFailureFails = false;  // a sync point the sound refuses fails the set-up, or is left out
};

class FsbReader : public Codec {
 public:
  ~FsbReader() override;

  static FMOD_RESULT openCallback(FMOD_CODEC_STATE* state, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
  static FMOD_RESULT closeCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT readCallback(FMOD_CODEC_STATE* state, void* buffer, uint32_t size, uint32_t* read);
  static FMOD_RESULT setPositionCallback(FMOD_CODEC_STATE* state, int subsound, uint32_t position, uint32_t unit);
  static FMOD_RESULT getPositionCallback(FMOD_CODEC_STATE* state, uint32_t* position, uint32_t unit);
  static FMOD_RESULT soundCreateCallback(FMOD_CODEC_STATE* state, int subsound, SoundI* sound);
  static FMOD_RESULT getWaveFormatCallback(FMOD_CODEC_STATE* state, int index, FMOD_CODEC_WAVEFORMAT* format);
  static FMOD_RESULT resetCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT canPointCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT getMemoryUsedCallback(FMOD_CODEC_STATE* state, FMOD_MEMORY_TRACKER* tracker);
  static uint64_t getHeaderIdCallback(FMOD_CODEC_STATE* state);

  FMOD_RESULT openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
  FMOD_RESULT closeInternal();
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* read);
  FMOD_RESULT setPositionInternal(int subsound, uint32_t position, uint32_t unit);
  FMOD_RESULT getWaveFormatInternal(int index, FMOD_CODEC_WAVEFORMAT* format) const {
    return waveFormat(index, format, false);
  }
  FMOD_RESULT soundCreateInternal(int subsound, SoundI* sound);

  // For tools and tests.
  uint64_t dataStart() const { return facts_.dataStart; }
  uint64_t dataOffset(int subsound) const;
  bool sharesHeaders() const { return entry_ != nullptr; }

 protected:
  // How the current subsound's stored data become the reader's output.
  enum class Payload { Stored, Ima, Vag, Mpeg, Celt, Vorbis, Compressed };
  struct Reading {
    Payload payload = Payload::Stored;
    bool imaStereoLayout = false;  // two IMA ADPCM channels in the stereo block layout
  };

  // The table every layout registers: its name, its sample-chunk query (or null) and the
  // making of its reader object; every other callback is the core's.
  static FMOD_CODEC_DESCRIPTION describe(const char* name, FMOD_CODEC_GETSAMPLECHUNKCALLBACK sampleChunk,
                                         FMOD_CODEC_CREATECALLBACK create, FMOD_CODEC_DESTROYCALLBACK destroy);

  // objectBytes: the size of the layout's reader object, for the memory report.
  FsbReader(const FMOD_CODEC_DESCRIPTION* description, uint32_t objectBytes)
      : Codec(description), objectBytes_(objectBytes) {}

  // Reads and checks the bank header, up to the choice of served samples, and fills facts_.
  virtual FMOD_RESULT readBankHeader(uint32_t mode) = 0;
  // The key of the bank's shared-headers entry for this many served samples (when
  // facts_.sharedList is set), and its length.
  virtual uint32_t sharedKey(int servedCount, uint8_t* key) const = 0;
  // The area is there and areaLength_ bytes long; readHere: this open read it itself, and
  // checks it before the walk.
  virtual FMOD_RESULT takeArea(bool readHere) = 0;
  // Fills the layout's tables for the samples marked in servedMap (null: all).
  virtual FMOD_RESULT walk(const uint8_t* servedMap) = 0;
  // The checks that depend on how this open asks for the bank, not on the bank alone, so
  // that an open that takes a shared layout makes them too.
  virtual FMOD_RESULT checkForOpenMode(FMOD_CREATESOUNDEXINFO* exinfo) = 0;
  // Picks the decoders of the bank's format: sets hasVag_ and compressedIma_, or refuses.
  virtual FMOD_RESULT chooseDecoder() = 0;
  virtual void applyServedCount(uint32_t count) = 0;
  virtual FMOD_RESULT waveFormat(int index, FMOD_CODEC_WAVEFORMAT* format, bool duringOpen) const = 0;
  // How a subsound's data are read, once its format is current.
  virtual Reading readingOf(int subsound) const = 0;
  // The unit that stored frames are widened in, for the current subsound.
  virtual uint32_t storedUnit(int working) const = 0;
  virtual FMOD_RESULT applyDefaults(int subsound, SoundI* sound) const {
    (void)subsound;
    (void)sound;
    return FMOD_OK;
  }
  virtual SyncPoints syncPointsOf(int subsound) const = 0;
  // Binds the Vorbis decoder to the current subsound before it positions: its setup key and
  // seek table, from its Vorbis chunk (FMOD_ERR_FORMAT when it has none).
  virtual FMOD_RESULT bindVorbis(int subsound) {
    (void)subsound;
    return FMOD_ERR_FORMAT;
  }
  // What a layout releases at close beyond the core's own.
  virtual void closeLayout() {}

  // One block for the record and its tables, every table written by the walk; with
  // lengths, the tables of data lengths and sample indices too.
  static FsbLayout* allocLayout(int count, bool withLengths);
  // The working channel count: what the frames of this reader's output carry.
  int workingChannels(int channels) const { return outputChannels > channels ? outputChannels : channels; }
  // Sets the sync table's entry for subsound i, creating the table on first use.
  FMOD_RESULT noteSync(int i, const uint8_t* record);
  FMOD_RESULT checkSoftwareChannels() const;
  // Attaches the MPEG decoder for decoded reads: one state, or one per channel when the
  // largest sample has more than two; Layer III padding of 0, 2 or 4 bytes.
  FMOD_RESULT attachMpeg(int layer3Padding);
  // Attaches the CELT framing for decoded reads.
  void attachCelt() {
    hasCelt_ = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) == 0;
    if (!hasCelt_) pooledFormat_ = FMOD_SOUND_FORMAT_CELT;
  }
  // Attaches the Vorbis decoder for decoded reads, with the bank's packet framing.
  FMOD_RESULT attachVorbis(bool compactFraming);

  BankFacts facts_;
  uint32_t openMode_ = 0;

  const uint8_t* area_ = nullptr;  // the sample-header area, owned or shared
  uint32_t areaLength_ = 0;
  FsbLayout* layout_ = nullptr;    // the walk's tables, owned or shared

  int current_ = 0;
  FMOD_CODEC_WAVEFORMAT currentFormat_{};
  Reading reading_;

  bool compressedIma_ = false;
  int pooledFormat_ = 0;   // kept compressed: the format whose shared decoders the kit needs
  bool mpegBank_ = false;  // an MPEG decoder is attached, with decoding states or not
  bool hasVag_ = false;
  CodecVAG vag_;
  std::unique_ptr<CodecMPEG, KitDestroy> mpeg_;  // for MPEG banks read decoded
  bool hasCelt_ = false;
  CodecCELT celt_;
  std::unique_ptr<CodecVorbis, KitDestroy> vorbis_;  // for Vorbis banks read decoded

 private:
  // The steps of an open; a failed one leaves what releaseOpen() releases.
  FMOD_RESULT open(FMOD_CREATESOUNDEXINFO* exinfo);
  // The sample-header area: a ready shared entry's (with its layout, when it has one), or
  // read from the file into this open's own, which a new entry takes over once published.
  FMOD_RESULT acquireArea(int servedCount);
  // This open's own layout, filled by the layout's walk.
  FMOD_RESULT walkArea(int servedCount, const uint8_t* servedMap);
  // A bank meant for the output asks it whether it takes the first sample's format.
  FMOD_RESULT askOutput() const;
  // Hands a new entry what this open parsed; a layout of some samples only stays this open's.
  void publishShared(bool allServed);
  // The bank's decoders and what reads through them need: this open's decode units, or the
  // kit's shared decoders when the samples stay compressed.
  FMOD_RESULT attachDecoders();
  // Back to the state before any open: what the open made is released, and a shared entry
  // this open created but never published is marked failed for those waiting on it.
  void releaseOpen();
  // Makes subsound current: its format, and how its data are read.
  void select(int subsound);
  FMOD_RESULT resetInternal();
  FMOD_RESULT canPointInternal() const {
    return compressedIma_ || mpegBank_ ? FMOD_ERR_MEMORY_CANTPOINT : FMOD_OK;
  }
  uint64_t bytesHeld() const;

  const uint32_t objectBytes_;
  KitPtr<uint8_t> ownedArea_;
  std::unique_ptr<FsbLayout, FsbLayoutFree> ownedLayout_;
  std::unique_ptr<SharedHeaders, SharedEntryRelease> entry_;
  bool creating_ = false;  // entry_ is new and not yet published
  uint8_t* readBuffer_ = nullptr;
  uint32_t readBufferLength_ = 0;
  bool memoryReported_ = false;
};

}  // namespace FMOD
