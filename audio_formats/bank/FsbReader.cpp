// The shared core of the FSB4 and FSB5 readers.
#include "audio_formats/bank/FsbReader.h"

#include <cstring>

#include "audio_formats/bank/BankRead.h"
#include "audio_formats/bank/ByteCursor.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "audio_formats/bank/ReaderCallbacks.h"
#include "audio_formats/bank/SharedHeaders.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/System.h"

namespace FMOD {
namespace {


}  // namespace

void destroyFsbLayout(void* p) {
  FsbLayout* layout = static_cast<FsbLayout*>(p);
  if (layout == nullptr) return;
  Memory::free(layout->syncs);
  Memory::free(layout);
}

FsbLayout* FsbReader::allocLayout(int count, bool withLengths) {
  const size_t n = static_cast<size_t>(count);
  size_t bytes = sizeof(FsbLayout) + n * (sizeof(uint64_t) + sizeof(const uint8_t*));
  if (withLengths) bytes += n * (sizeof(uint32_t) + sizeof(int));
  // The walk writes every entry of the tables; only the record needs clearing.
  uint8_t* block = static_cast<uint8_t*>(Memory::alloc(bytes));
  if (block == nullptr) return nullptr;
  std::memset(block, 0, sizeof(FsbLayout));
  FsbLayout* layout = reinterpret_cast<FsbLayout*>(block);
  uint8_t* p = block + sizeof(FsbLayout);
  layout->dataOffsets = reinterpret_cast<uint64_t*>(p);
  p += n * sizeof(uint64_t);
  layout->headers = reinterpret_cast<const uint8_t**>(p);
  p += n * sizeof(const uint8_t*);
  if (withLengths) {
    layout->dataLengths = reinterpret_cast<uint32_t*>(p);
    p += n * sizeof(uint32_t);
    layout->sampleIndex = reinterpret_cast<int*>(p);
  }
  layout->count = count;
  return layout;
}

FMOD_CODEC_DESCRIPTION FsbReader::describe(const char* name, FMOD_CODEC_GETSAMPLECHUNKCALLBACK sampleChunk,
                                           FMOD_CODEC_CREATECALLBACK create, FMOD_CODEC_DESTROYCALLBACK destroy) {
  return FMOD_CODEC_DESCRIPTION{name, 0x00010100, 0, FMOD_TIMEUNIT_PCM | FMOD_TIMEUNIT_RAWBYTES, FMOD_SOUND_TYPE_FSB,
                                &openCallback, &closeCallback, &readCallback, nullptr, &setPositionCallback,
                                &getPositionCallback, &soundCreateCallback, &getWaveFormatCallback, &resetCallback,
                                &canPointCallback, &getMemoryUsedCallback, &getHeaderIdCallback, sampleChunk, create,
                                destroy};
}

FsbReader::~FsbReader() { closeInternal(); }

FMOD_RESULT FsbReader::openCallback(FMOD_CODEC_STATE* s, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  return forwardToReader<FsbReader>(s, &FsbReader::openInternal, mode, exinfo);
}
FMOD_RESULT FsbReader::closeCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<FsbReader>(s, &FsbReader::closeInternal);
}
FMOD_RESULT FsbReader::readCallback(FMOD_CODEC_STATE* s, void* buffer, uint32_t size, uint32_t* read) {
  return forwardToReader<FsbReader>(s, &FsbReader::readInternal, buffer, size, read);
}
FMOD_RESULT FsbReader::setPositionCallback(FMOD_CODEC_STATE* s, int subsound, uint32_t position, uint32_t unit) {
  return forwardToReader<FsbReader>(s, &FsbReader::setPositionInternal, subsound, position, unit);
}
FMOD_RESULT FsbReader::getPositionCallback(FMOD_CODEC_STATE* s, uint32_t* position, uint32_t) {
  FsbReader* c = readerOf<FsbReader>(s);
  if (c == nullptr || c->state.file == nullptr) return FMOD_ERR_INVALID_PARAM;
  uint32_t at = 0;
  FMOD_RESULT r = c->state.file->tell(&at);
  if (r != FMOD_OK) return r;
  (void)position;
  // No sample kind that an open accepts is one whose position is computed here.
  return FMOD_ERR_INVALID_PARAM;
}
FMOD_RESULT FsbReader::soundCreateCallback(FMOD_CODEC_STATE* s, int subsound, SoundI* sound) {
  return forwardToReader<FsbReader>(s, &FsbReader::soundCreateInternal, subsound, sound);
}
FMOD_RESULT FsbReader::getWaveFormatCallback(FMOD_CODEC_STATE* s, int index, FMOD_CODEC_WAVEFORMAT* format) {
  return forwardToReader<FsbReader>(s, &FsbReader::getWaveFormatInternal, index, format);
}
FMOD_RESULT FsbReader::resetCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<FsbReader>(s, &FsbReader::resetInternal);
}
FMOD_RESULT FsbReader::canPointCallback(FMOD_CODEC_STATE* s) {
  return forwardToReader<FsbReader>(s, &FsbReader::canPointInternal);
}
FMOD_RESULT FsbReader::getMemoryUsedCallback(FMOD_CODEC_STATE* s, FMOD_MEMORY_TRACKER* tracker) {
  FsbReader* c = readerOf<FsbReader>(s);
  if (c == nullptr) return FMOD_ERR_INVALID_PARAM;
  reportMemoryOnce(tracker, &c->memoryReported_, c->bytesHeld());
  return FMOD_OK;
}
uint64_t FsbReader::getHeaderIdCallback(FMOD_CODEC_STATE* s) {
  FsbReader* c = readerOf<FsbReader>(s);
  return c != nullptr ? c->facts_.bankId : 0;
}

uint64_t FsbReader::bytesHeld() const {
  uint64_t bytes = objectBytes_ + readBufferLength_ + pcmBufferLength;
  if (ownedArea_ != nullptr) bytes += areaLength_;
  if (ownedLayout_ != nullptr) {
    const uint64_t n = static_cast<uint64_t>(ownedLayout_->count);
    bytes += sizeof(FsbLayout) + n * (sizeof(uint64_t) + sizeof(void*));
    if (ownedLayout_->dataLengths != nullptr) bytes += n * (sizeof(uint32_t) + sizeof(int));
    if (ownedLayout_->syncs != nullptr) bytes += n * sizeof(void*);
  }
  return bytes;
}

uint64_t FsbReader::dataOffset(int subsound) const {
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return 0;
  return layout_->dataOffsets[subsound];
}

FMOD_RESULT FsbReader::noteSync(int i, const uint8_t* record) {
  FsbLayout* L = layout_;
  if (L->syncs == nullptr) {
    L->syncs = static_cast<const uint8_t**>(Memory::calloc(sizeof(const uint8_t*) * static_cast<size_t>(L->count)));
    if (L->syncs == nullptr) return FMOD_ERR_MEMORY;
  }
  L->syncs[i] = record;
  return FMOD_OK;
}

FMOD_RESULT FsbReader::attachMpeg(int layer3Padding) {
  // Kept compressed, the samples are decoded by the kit's shared decoders, not here.
  compressedMpegPadding = layer3Padding;
  mpegBank_ = true;
  if (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) {
    pooledFormat_ = FMOD_SOUND_FORMAT_MPEG;
    return FMOD_OK;
  }
  mpeg_.reset(new (nothrow) CodecMPEG());
  if (mpeg_ == nullptr) return FMOD_ERR_MEMORY;
  const int largest = layout_->largestChannels;
  return mpeg_->init(largest > 2 ? largest : 1, layer3Padding);
}

FMOD_RESULT FsbReader::attachVorbis(bool compactFraming) {
  compressedVorbisCompact = compactFraming;
  if (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) {
    pooledFormat_ = FMOD_SOUND_FORMAT_VORBIS;
    return FMOD_OK;
  }
  vorbis_.reset(new (nothrow) CodecVorbis());
  if (vorbis_ == nullptr) return FMOD_ERR_MEMORY;
  vorbis_->setFraming(compactFraming);
  return FMOD_OK;
}

// Only the decoders that buffer decoded data across reads (compressed IMA ADPCM, MPEG) are
// reset; VAG prediction carries on from block to block and is cleared by positioning.
FMOD_RESULT FsbReader::resetInternal() {
  if (mpeg_ != nullptr) mpeg_->reset();
  if (vorbis_ != nullptr) vorbis_->reset();
  return FMOD_OK;
}

FMOD_RESULT FsbReader::checkSoftwareChannels() const {
  if ((soundMode & FMOD_SOFTWARE) && system != nullptr && layout_->largestChannels > system->softwareInputChannels()) {
    return FMOD_ERR_TOOMANYCHANNELS;
  }
  return FMOD_OK;
}

FMOD_RESULT FsbReader::openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  // Only a reader that is open holds anything: a failed open and a close release it all.
  if (layout_ != nullptr) releaseOpen();
  soundType = FMOD_SOUND_TYPE_FSB;
  openMode_ = mode;
  if (state.file == nullptr) return FMOD_ERR_INVALID_PARAM;
  const FMOD_RESULT r = open(exinfo);
  if (r != FMOD_OK) releaseOpen();
  return r;
}

FMOD_RESULT FsbReader::open(FMOD_CREATESOUNDEXINFO* exinfo) {
  FMOD_RESULT r = readBankHeader(openMode_);
  if (r != FMOD_OK) return r;
  ServedSamples served;
  r = chooseServedSamples(exinfo, facts_.numSamples, &served);
  if (r != FMOD_OK) return r;
  KitPtr<uint8_t> servedMap(served.map);
  r = acquireArea(served.count);
  if (r != FMOD_OK) return r;
  if (layout_ == nullptr) {
    r = walkArea(served.count, servedMap.get());
    if (r != FMOD_OK) return r;
  }
  servedMap.reset();

  r = checkForOpenMode(exinfo);
  if (r != FMOD_OK) return r;
  r = askOutput();
  if (r != FMOD_OK) return r;
  r = chooseDecoder();
  if (r != FMOD_OK) return r;
  publishShared(served.map == nullptr);
  r = attachDecoders();
  if (r != FMOD_OK) return r;

  state.numsubsounds = served.count;
  outputChannels = layout_->largestChannels;
  if (served.applyList) {
    applyServedCount(static_cast<uint32_t>(served.count));
    clearAppliedList(exinfo);
  }
  select(0);
  if (hasVag_) vag_.attach(state.file, layout_->dataOffsets[0], currentFormat_);
  if (mpeg_ != nullptr) mpeg_->attach(state.file, layout_->dataOffsets[0], currentFormat_);
  if (hasCelt_) celt_.attach(state.file, layout_->dataOffsets[0], currentFormat_);
  return FMOD_OK;
}

FMOD_RESULT FsbReader::acquireArea(int servedCount) {
  File* file = state.file;
  if (facts_.sharedList != nullptr) {
    uint8_t key[sizeof SharedHeaders::key];
    const uint32_t keyLength = sharedKey(servedCount, key);
    SharedHeaders* entry = nullptr;
    FMOD_RESULT r = takeSharedHeaders(*facts_.sharedList, key, keyLength, facts_.hash, file,
                                      facts_.sampleHeadersSize, &entry, &creating_);
    entry_ = std::unique_ptr<SharedHeaders, SharedEntryRelease>(entry, SharedEntryRelease{facts_.sharedList});
    if (r != FMOD_OK) return r;
    if (entry_ != nullptr && !creating_) {
      area_ = entry_->area;
      areaLength_ = entry_->areaLength;
      layout_ = static_cast<FsbLayout*>(entry_->layout);
      return takeArea(false);
    }
  }
  areaLength_ = facts_.areaLength;
  ownedArea_.reset(static_cast<uint8_t*>(Memory::alloc(areaLength_)));
  if (ownedArea_ == nullptr) return FMOD_ERR_MEMORY;
  FMOD_RESULT r = file->read(ownedArea_.get(), areaLength_, nullptr);
  if (r != FMOD_OK) return r;
  area_ = ownedArea_.get();
  return takeArea(true);
}

FMOD_RESULT FsbReader::walkArea(int servedCount, const uint8_t* servedMap) {
  ownedLayout_.reset(allocLayout(servedCount, facts_.lengthsInLayout));
  if (ownedLayout_ == nullptr) return FMOD_ERR_MEMORY;
  layout_ = ownedLayout_.get();
  return walk(servedMap);
}

FMOD_RESULT FsbReader::askOutput() const {
  if (!facts_.forOutput || system == nullptr || !system->outputFormatQuery()) return FMOD_OK;
  FMOD_CODEC_WAVEFORMAT first;
  waveFormat(0, &first, true);
  return system->outputFormatQuery()(openMode_, &first) > 1 ? FMOD_ERR_FORMAT : FMOD_OK;
}

void FsbReader::publishShared(bool allServed) {
  if (!creating_) return;
  // The entry owns what it is handed from now on.
  facts_.sharedList->publish(entry_.get(), ownedArea_.release(), areaLength_,
                             allServed ? ownedLayout_.release() : nullptr, &destroyFsbLayout);
  creating_ = false;
}

FMOD_RESULT FsbReader::attachDecoders() {
  const int largest = layout_->largestChannels;
  if ((openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) == 0) {
    return allocateDecodeUnits(this, layout_->anyIma, hasVag_, mpeg_ != nullptr, hasCelt_, vorbis_ != nullptr,
                               largest, &readBuffer_, &readBufferLength_);
  }
  if ((compressedIma_ || layout_->anyMpeg || pooledFormat_ == FMOD_SOUND_FORMAT_VORBIS) && largest > 2) {
    return FMOD_ERR_TOOMANYCHANNELS;
  }
  if (compressedIma_) pooledFormat_ = FMOD_SOUND_FORMAT_IMAADPCM;
  if (pooledFormat_ != 0 && system != nullptr) return system->decoderPool(pooledFormat_, nullptr);
  return FMOD_OK;
}

void FsbReader::releaseOpen() {
  if (creating_) facts_.sharedList->fail(entry_.get());
  creating_ = false;
  entry_.reset();
  ownedLayout_.reset();
  layout_ = nullptr;
  ownedArea_.reset();
  area_ = nullptr;
  areaLength_ = 0;
  freeDecodeUnits(this, &readBuffer_, &readBufferLength_);
  mpeg_.reset();
  vorbis_.reset();
  hasCelt_ = false;
  hasVag_ = false;
  compressedIma_ = false;
  pooledFormat_ = 0;
  mpegBank_ = false;
  state.numsubsounds = 0;
  closeLayout();
}

FMOD_RESULT FsbReader::closeInternal() {
  releaseOpen();
  return FMOD_OK;
}

void FsbReader::select(int subsound) {
  current_ = subsound;
  waveFormat(subsound, &currentFormat_, false);
  reading_ = readingOf(subsound);
}

FMOD_RESULT FsbReader::readInternal(void* buffer, uint32_t size, uint32_t* read) {
  *read = 0;
  if (layout_ == nullptr || buffer == nullptr) return FMOD_ERR_INVALID_PARAM;
  const int channels = currentFormat_.channels;
  const int working = workingChannels(channels);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  FMOD_RESULT r;
  switch (reading_.payload) {
    case Payload::Ima:
      if (size < IMA_BANK_SAMPLES_PER_BLOCK * 2u * static_cast<uint32_t>(working)) return FMOD_ERR_INVALID_PARAM;
      r = readImaGroup(state.file, readBuffer_, channels, reading_.imaStereoLayout, out, size, &got);
      if (r != FMOD_OK) return r;
      *read = widenFrames(out, got, 2, channels, working);
      return FMOD_OK;
    case Payload::Vag:
      r = vag_.readInternal(out, static_cast<uint32_t>(static_cast<uint64_t>(size) * channels / working), &got);
      *read = widenFrames(out, got, 2, channels, working);
      return r;
    case Payload::Mpeg:
      r = mpeg_->readInternal(out, static_cast<uint32_t>(static_cast<uint64_t>(size) * channels / working), &got);
      *read = widenFrames(out, got, 2, channels, working);
      // The end of the file ends the sample: what was decoded is served, and the kit's read
      // sees the end when a call gives nothing.
      return r == FMOD_ERR_FILE_EOF ? FMOD_OK : r;
    case Payload::Celt:
      return celt_.readInternal(out, size, read);
    case Payload::Vorbis:
      r = vorbis_->readInternal(out, static_cast<uint32_t>(static_cast<uint64_t>(size) * channels / working), &got);
      *read = widenFrames(out, got, 2, channels, working);
      return r == FMOD_ERR_FILE_EOF ? FMOD_OK : r;  // as for MPEG
    case Payload::Stored:
    case Payload::Compressed:
      break;
  }
  return readStoredFrames(state.file, out, size, storedUnit(working), channels, working, currentFormat_.format,
                          facts_.bigEndianPcm, read);
}

FMOD_RESULT FsbReader::setPositionInternal(int subsound, uint32_t position, uint32_t unit) {
  // Also with no subsounds: there is nothing to position in.
  if (layout_ == nullptr || subsound < 0 || subsound >= state.numsubsounds) return FMOD_ERR_INVALID_POSITION;
  File* file = state.file;
  if (!file->canSeek()) return FMOD_OK;
  select(subsound);
  const uint64_t base = layout_->dataOffsets[subsound];
  const int channels = currentFormat_.channels;
  const uint64_t pos = position;
  if (unit == FMOD_TIMEUNIT_RAWBYTES) return file->seek(static_cast<int64_t>(base + pos));
  switch (reading_.payload) {
    case Payload::Ima:
      // Output frames are widened to the working count, so that is what a frame weighs.
      return positionIma(this, file, base, pos, channels, workingChannels(channels));
    case Payload::Vag:
      vag_.attach(file, base, currentFormat_);
      return vag_.setPositionInternal(subsound, position, unit);
    case Payload::Mpeg:
      mpeg_->attach(file, base, currentFormat_);
      return mpeg_->setPositionInternal(this, position, unit, workingChannels(channels));
    case Payload::Celt:
      celt_.attach(file, base, currentFormat_);
      return celt_.setPositionInternal(position);
    case Payload::Vorbis: {
      vorbis_->attach(file, base, currentFormat_);
      FMOD_RESULT r = bindVorbis(subsound);
      if (r != FMOD_OK) return r;
      return vorbis_->setPositionInternal(position);
    }
    case Payload::Compressed:
      return FMOD_ERR_UNSUPPORTED;
    case Payload::Stored:
      break;
  }
  return file->seek(static_cast<int64_t>(
      base + storedByteOffset(currentFormat_.format, pos, static_cast<uint64_t>(channels))));
}

FMOD_RESULT FsbReader::soundCreateInternal(int subsound, SoundI* sound) {
  if (layout_ == nullptr || sound == nullptr || subsound < 0 || subsound >= state.numsubsounds) {
    return FMOD_ERR_INVALID_PARAM;
  }
  uint32_t createMode = 0;
  sound->getMode(&createMode);
  if ((createMode & FMOD_CREATESTREAM) == 0) {
    FMOD_CODEC_WAVEFORMAT wf;
    waveFormat(subsound, &wf, true);
    outputChannels = wf.channels;
  }
  FMOD_RESULT r = applyDefaults(subsound, sound);
  if (r != FMOD_OK) return r;
  const SyncPoints points = syncPointsOf(subsound);
  const size_t stride = points.named ? SYNC_POINT_NAMED_SIZE : SYNC_POINT_POSITION_SIZE;
  for (uint32_t k = 0; k < points.count; ++k) {
    const uint8_t* entry = points.entries + k * stride;
    char label[SYNC_POINT_LABEL_SIZE + 1];
    if (points.named) {
      // The label need not end in a zero within its bytes.
      std::memcpy(label, entry + SYNC_POINT_POSITION_SIZE, SYNC_POINT_LABEL_SIZE);
      label[SYNC_POINT_LABEL_SIZE] = 0;
    }
    r = sound->addSyncPoint(loadU32(entry), FMOD_TIMEUNIT_PCM, points.named ? label : nullptr, nullptr, subsound);
    if (r != FMOD_OK && facts_.syncFailureFails) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
