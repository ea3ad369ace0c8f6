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

// Kept compressed, a mono IMA ADPCM sample widened to two channels goes this many bytes at a
// time.
constexpr uint32_t kImaMonoWideningUnit = 4;

// Where the data of the sample after one of this many bytes begin.
uint64_t alignedLength(uint64_t dataLength) {
  // A length that is already a multiple stays as it is, and zero stays zero, so an empty sample
  // takes no room.
  return (dataLength + FSB4_DATA_ALIGNMENT - 1) / FSB4_DATA_ALIGNMENT * FSB4_DATA_ALIGNMENT;
}

// The format a sample's mode names, first matching bit first.
int fsb4Format(uint32_t mode, uint32_t openMode, bool hasVag, bool basic, uint32_t* extraMode) {
  const bool compressed = (openMode & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
  // A stream decodes MPEG and CELT even if compressed samples were asked for. IMA ADPCM below
  // looks at the compressed flag alone, so a stream opened with that flag still reports it
  // undecoded.
  const bool keep = compressed && (openMode & FMOD_CREATESTREAM) == 0;
  if (mode & FSB4_MODE_PCM8) return FMOD_SOUND_FORMAT_PCM8;
  if (mode & FSB4_MODE_PCM16) return FMOD_SOUND_FORMAT_PCM16;
  if (mode & FSB4_MODE_PCMFLOAT) return FMOD_SOUND_FORMAT_PCMFLOAT;
  if (mode & FSB4_MODE_IMAADPCM) return compressed ? FMOD_SOUND_FORMAT_IMAADPCM : FMOD_SOUND_FORMAT_PCM16;
  // Once chooseDecoder has set up VAG decoding, the samples are reported as the 16-bit data it
  // gives; before that they count as stored VAG.
  if (mode & FSB4_MODE_VAG) return hasVag ? FMOD_SOUND_FORMAT_PCM16 : FMOD_SOUND_FORMAT_VAG;
  if (mode & FSB4_MODE_MPEG) {
    if (!keep) return FMOD_SOUND_FORMAT_PCM16;
    *extraMode |= FMOD_CREATECOMPRESSEDSAMPLE;
    return FMOD_SOUND_FORMAT_MPEG;
  }
  // In a bank with basic headers the CELT bit names no format, and the result is
  // FMOD_SOUND_FORMAT_NONE.
  if ((mode & FSB4_MODE_CELT) && !basic) {
    if (!keep) return FMOD_SOUND_FORMAT_PCM16;
    *extraMode |= FMOD_CREATECOMPRESSEDSAMPLE;
    return FMOD_SOUND_FORMAT_CELT;
  }
  return FMOD_SOUND_FORMAT_NONE;
}

}  // namespace

CodecFSB::CodecFSB() : FsbReader(getDescriptionEx(), sizeof(CodecFSB)) {}

FMOD_CODEC_DESCRIPTION* CodecFSB::getDescriptionEx() {
  // The static is built on the first call, so the constructor and the registration share one
  // description.
  static FMOD_CODEC_DESCRIPTION d = describe("FMOD FSB Codec", nullptr, &createReader<CodecFSB>, &destroyReader<CodecFSB>);
  return &d;
}

Fsb4SampleHeader CodecFSB::fullHeaderOf(int subsound) const {
  // With basic headers only the bank's first header is complete. The other entries point at
  // shorter records, which must not be decoded as full ones, so lengths from this result are the
  // first sample's.
  return basicHeaders() ? first_ : decodeFsb4SampleHeader(layout_->headers[subsound]);
}

uint32_t CodecFSB::modeOf(int subsound) const {
  return basicHeaders() ? first_.mode : decodeFsb4SampleHeader(layout_->headers[subsound]).mode;
}

FMOD_RESULT CodecFSB::readBankHeader(uint32_t mode) {
  File* file = state.file;
  FMOD_RESULT r = file->seek(0);
  if (r != FMOD_OK) return r;
  uint32_t got = 0;
  r = file->read(headerBytes_, FSB4_HEADER_SIZE, &got);
  if (r != FMOD_OK) return r;
  if (got < FSB4_HEADER_SIZE) return FMOD_ERR_FILE_BAD;
  header_ = decodeFsb4Header(headerBytes_);
  facts_.bankId = loadU64(header_.bankId);
  if (std::memcmp(header_.magic, "FSB4", 4) != 0) return FMOD_ERR_FORMAT;
  if (header_.version <= FSB4_LAST_REFUSED_VERSION) return FMOD_ERR_VERSION;
  // Taken as signed, so a count of zero and one with the top bit set are both refused.
  if (asSigned(header_.numSamples) < 1) return FMOD_ERR_FILE_BAD;
  if (header_.flags & FSB4_FLAG_REFUSED) return FMOD_ERR_FORMAT;
  if ((header_.flags & FSB4_FLAG_FOR_OUTPUT) && (mode & (FMOD_SOFTWARE | FMOD_CREATESTREAM))) return FMOD_ERR_FORMAT;

  // Sizes and counts against the file, before anything is allocated for them. An area the
  // file does not hold is where a cut file ends (the read would give the same); a count
  // the area cannot hold contradicts the bank itself.
  const uint64_t fileSize = file->size();
  // The sum is made in 64 bits, as a size near 0xFFFFFFFF would wrap in 32 and pass the check.
  if (FSB4_HEADER_SIZE + static_cast<uint64_t>(header_.sampleHeadersSize) > fileSize) return FMOD_ERR_FILE_EOF;
  // The basic header is the size used for this early bound; walk still checks each record against
  // the area. Dividing avoids the overflow that a product could have.
  if (header_.numSamples > header_.sampleHeadersSize / FSB4_BASIC_HEADER_SIZE) return FMOD_ERR_FILE_BAD;
  // The version decides both where the data start and whether the headers may be shared. An older
  // bank gets no shared list.
  const bool shareable = header_.version >= FSB4_SHAREABLE_VERSION;
  facts_.dataStart =
      (shareable ? FSB4_HEADER_SIZE : FSB4_OLD_HEADER_SIZE) + static_cast<uint64_t>(header_.sampleHeadersSize);
  facts_.numSamples = header_.numSamples;
  facts_.sampleHeadersSize = header_.sampleHeadersSize;
  facts_.areaLength = header_.sampleHeadersSize;
  facts_.hash = header_.hash;
  facts_.sharedList = shareable ? &Fsb4SharedHeaders : nullptr;
  facts_.lengthsInLayout = false;
  facts_.bigEndianPcm = (header_.flags & FSB4_FLAG_BIG_ENDIAN_PCM) != 0;
  facts_.forOutput = (header_.flags & FSB4_FLAG_FOR_OUTPUT) != 0;
  facts_.syncFailureFails = true;
  return FMOD_OK;
}

// key needs room for FSB4_HEADER_SIZE bytes, and readBankHeader must have filled headerBytes_. The
// served count replaces the stored one, so an open that serves 2 of 10 samples does not match one
// that serves all 10.
uint32_t CodecFSB::sharedKey(int servedCount, uint8_t* key) const {
  std::memcpy(key, headerBytes_, FSB4_HEADER_SIZE);
  const uint32_t count = static_cast<uint32_t>(servedCount);
  std::memcpy(key + FSB4_HEADER_NUM_SAMPLES, &count, 4);
  return FSB4_HEADER_SIZE;
}

// The first full header gives the bank its decoder, and every sample of a bank with basic
// headers its properties; an area too short for it fails the walk.
FMOD_RESULT CodecFSB::takeArea(bool) {
  // This points into the area and copies nothing, so the area must outlive its use. waveFormat
  // also compares against this address to recognise the first sample.
  firstHeader_ = area_;
  first_ = areaLength_ >= FSB4_SAMPLE_HEADER_FIXED ? decodeFsb4SampleHeader(area_) : Fsb4SampleHeader{};
  return FMOD_OK;
}

// Steps through each header, served or not, because a sample's data offset is the sum of the
// aligned lengths before it. k counts the bank's samples and i the served ones: if only samples 2
// and 7 are served, they fill entries 0 and 1, with offsets that still include the skipped data.
FMOD_RESULT CodecFSB::walk(const uint8_t* servedMap) {
  FsbLayout* L = layout_;
  ByteCursor cur(area_, header_.sampleHeadersSize);
  const uint64_t fileSize = state.file->size();
  const bool basic = basicHeaders();
  uint64_t offset = facts_.dataStart;
  // A header without a name has no data of its own: it reuses the offset of the last named header,
  // and the running offset does not advance for it.
  uint64_t lastNamed = 0;
  bool haveNamed = false;
  int i = 0;
  for (uint32_t k = 0; k < header_.numSamples; ++k) {
    const bool served = servedMap == nullptr || servedMap[k] != 0;
    uint32_t mode;
    int channels;
    // Even a bank with basic headers starts with one full header, so sample 0 takes the other
    // branch.
    if (k > 0 && basic) {
      const uint8_t* p = cur.take(FSB4_BASIC_HEADER_SIZE);
      if (p == nullptr) return cur.result();
      const Fsb4BasicSampleHeader b = decodeFsb4BasicSampleHeader(p);
      // Data that would start past the end of the file: the file was cut.
      if (served) {
        // An offset equal to the file size passes here; only data that would begin beyond the end
        // are refused. Samples not served are not checked.
        if (offset > fileSize) return FMOD_ERR_FILE_EOF;
        L->headers[i] = p;
        L->dataOffsets[i] = offset;
      }
      if (first_.channels > L->largestChannels) L->largestChannels = first_.channels;
      if (first_.mode & (FSB4_MODE_HARDWARE_ONLY | FSB4_MODE_REFUSED)) return FMOD_ERR_FORMAT;
      offset += alignedLength(b.dataLength);
      mode = first_.mode;
      channels = first_.channels;
    } else {
      // The cursor stays put until the header's whole span is known, as the span depends on fields
      // inside the fixed part.
      if (cur.need(FSB4_SAMPLE_HEADER_FIXED) != FMOD_OK) return cur.result();
      const uint8_t* p = cur.here();
      const Fsb4SampleHeader h = decodeFsb4SampleHeader(p);
      if (served) {
        // Without an earlier named header there are no data to reuse.
        if (!h.named && !haveNamed) return FMOD_ERR_FILE_BAD;
        uint64_t at = h.named ? offset : lastNamed;
        if (at > fileSize) return FMOD_ERR_FILE_EOF;
        L->headers[i] = p;
        L->dataOffsets[i] = at;
      }
      uint32_t span = 0;
      FMOD_RESULT r = fsb4HeaderSpan(h, &span);
      if (r != FMOD_OK) return r;
      // Skipping checks that the whole span lies in the area, so it has to come before the search
      // for the sync block in that span.
      if (cur.skip(span) != FMOD_OK) return cur.result();
      // A refused header ends the open even if its sample is not served.
      if (h.channels == 0 || h.frequency == 0) return FMOD_ERR_FILE_BAD;
      if (served && h.channels > L->largestChannels) L->largestChannels = h.channels;
      if (h.mode & FSB4_MODE_REFUSED) return FMOD_ERR_FORMAT;
      if (h.mode & FSB4_MODE_HARDWARE_ONLY) L->anyHardwareOnly = true;
      // i still is this sample's served index here, since it advances only at the end of the loop.
      if (served && !basic && (h.mode & FSB4_MODE_SYNC)) {
        const uint8_t* sync = nullptr;
        r = fsb4FindSyncBlock(p, h.mode, span, &sync);
        if (r == FMOD_OK && sync != nullptr) r = noteSync(i, sync);
        if (r != FMOD_OK) return r;
      }
      if (h.named) {
        lastNamed = offset;
        haveNamed = true;
        offset += alignedLength(h.dataLength);
      }
      mode = h.mode;
      channels = h.channels;
    }
    // These flags describe the whole bank, so samples that are not served raise them too.
    if (mode & FSB4_MODE_IMAADPCM) L->anyIma = true;
    if (mode & FSB4_MODE_MPEG) L->anyMpeg = true;
    if ((mode & (FSB4_MODE_MPEG | FSB4_MODE_CELT)) && channels > 2) L->anyMultichannelCompressed = true;
    if (served) ++i;
  }
  return FMOD_OK;
}

// Needs the finished layout: these checks use the flags and channel counts that walk gathered.
FMOD_RESULT CodecFSB::checkForOpenMode(FMOD_CREATESOUNDEXINFO* exinfo) {
  // The layout belongs to the samples' modes, so the output's query already sees it.
  if (exinfo != nullptr && exinfo->speakermap >= 1 && exinfo->speakermap <= 3) {
    static const uint32_t kSpeakerMaps[3] = {FSB4_MODE_SPEAKER_MAP_1, FSB4_MODE_SPEAKER_MAP_2, FSB4_MODE_SPEAKER_MAP_3};
    speakerBits_ = kSpeakerMaps[exinfo->speakermap - 1];
  }
  // Samples marked as hardware-only need an open that asks for hardware.
  if (layout_->anyHardwareOnly && (openMode_ & FMOD_HARDWARE) == 0) return FMOD_ERR_FORMAT;
  FMOD_RESULT r = checkSoftwareChannels();
  if (r != FMOD_OK) return r;
  // MPEG or CELT with more than two channels is accepted only as a stream.
  if (layout_->anyMultichannelCompressed && (openMode_ & FMOD_CREATESTREAM) == 0) return FMOD_ERR_TOOMANYCHANNELS;
  return FMOD_OK;
}

// The first header alone picks the decoder for the whole bank. The order of the tests matters when
// several mode bits are set: IMA ADPCM comes before MPEG, then VAG, then CELT.
FMOD_RESULT CodecFSB::chooseDecoder() {
  if (first_.mode & (FSB4_MODE_HARDWARE_ONLY | FSB4_MODE_REFUSED)) return FMOD_ERR_FORMAT;
  if (first_.mode & FSB4_MODE_IMAADPCM) {
    compressedIma_ = (openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) != 0;
    compressedImaStereoLayout = (first_.mode & FSB4_MODE_IMA_STEREO) != 0;
    return FMOD_OK;
  }
  if (first_.mode & FSB4_MODE_MPEG) {
    // 2-byte padding wins when both are set.
    const int padding = (header_.flags & FSB4_FLAG_MPEG_PAD2) ? 2 : (header_.flags & FSB4_FLAG_MPEG_PAD4) ? 4 : 0;
    return attachMpeg(padding);
  }
  if (first_.mode & (FSB4_MODE_VAG | FSB4_MODE_VAG_DECODER)) {
    // The decoder keeps prediction state for 16 channels only.
    if (layout_->largestChannels > static_cast<int>(VAG_MAX_CHANNELS)) return FMOD_ERR_TOOMANYCHANNELS;
    hasVag_ = true;
    return FMOD_OK;
  }
  if (first_.mode & FSB4_MODE_CELT) {
    uint32_t span = 0;
    // The span is tested first, so the word behind the fixed part is read only if the header
    // reaches that far.
    if (fsb4HeaderSpan(first_, &span) != FMOD_OK || span < FSB4_SAMPLE_HEADER_FIXED + 4 ||
        loadU32(firstHeader_ + FSB4_SAMPLE_HEADER_FIXED) != FSB4_CELT_WORD) {
      return FMOD_ERR_FORMAT;
    }
    attachCelt();
    return FMOD_OK;
  }
  return FMOD_OK;
}

FMOD_RESULT CodecFSB::waveFormat(int index, FMOD_CODEC_WAVEFORMAT* wf, bool) const {
  if (wf == nullptr) return FMOD_ERR_INVALID_PARAM;
  // Cleared before the index is checked, so a bad index leaves the caller zeros and not old
  // values.
  std::memset(wf, 0, sizeof *wf);
  if (layout_ == nullptr || index < 0 || index >= layout_->count) return FMOD_ERR_INVALID_PARAM;
  const bool basic = basicHeaders();
  const Fsb4SampleHeader h = fullHeaderOf(index);
  // Compares addresses, not index 0: with an inclusion list, subsound 0 may be a later sample
  // whose lengths stand in its own basic record.
  const bool ownBasic = basic && layout_->headers[index] != firstHeader_;
  const uint32_t mode = h.mode | speakerBits_;

  // The stored name may fill its field without a terminator, so the copy is bounded by the field's
  // size.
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
  // Tells 16-bit samples from the VAG decoder apart from stored 16-bit PCM, which blockAlign
  // treats differently.
  const bool decodedVag = hasVag_ && (mode & FSB4_MODE_VAG) && wf->format == FMOD_SOUND_FORMAT_PCM16;
  wf->blockalign = blockAlign(wf->format, wf->channels, decodedVag);
  wf->mode = FMOD_SOFTWARE | extra;
  // Samples of a bank with basic headers report no loop points and no loop mode.
  if (basic) {
    wf->loopstart = 0;
    wf->loopend = 0;
  } else {
    // Compressed MPEG loops start on a granule; the rounded start is the one that must lie
    // below the end.
    uint32_t stored = h.loopStart;
    if ((openMode_ & FMOD_CREATECOMPRESSEDSAMPLE) && (h.mode & FSB4_MODE_MPEG)) {
      // The division drops the remainder: a start at 1000 becomes 576. With a loop end of 900 the
      // loop is then valid, though 1000 would not have been.
      stored = stored / MPEG_SAMPLES_PER_GRANULE * MPEG_SAMPLES_PER_GRANULE;
    }
    int start = asSigned(stored);
    int end = asSigned(h.loopEnd);
    // An empty or reversed loop is replaced by the whole sample.
    if (start >= end) {
      start = 0;
      end = lastSampleIndex(h.sampleCount);
    }
    wf->loopstart = start;
    wf->loopend = end;
    // The normal loop wins if both bits are set; the bidi bit is passed on with its stored value.
    wf->mode |= (h.mode & FSB4_MODE_LOOP_NORMAL) ? FMOD_LOOP_NORMAL : (h.mode & FSB4_MODE_LOOP_BIDI);
  }
  wf->channelmask = fsb4ChannelMask(mode, wf->channels);
  return FMOD_OK;
}

// The first matching bit decides, as it does for the reported format.
FsbReader::Reading CodecFSB::readingOf(int subsound) const {
  const uint32_t mode = modeOf(subsound);
  // Depends on currentFormat_ belonging to this subsound. Stored 16-bit PCM also counts as decoded
  // here, but matches none of the tests below and keeps the default payload. MPEG or CELT whose
  // decoder is not attached ends up as Payload::Compressed.
  const bool decoded = currentFormat_.format == FMOD_SOUND_FORMAT_PCM16;
  Reading reading;
  reading.imaStereoLayout = (mode & FSB4_MODE_IMA_STEREO) != 0;
  if (decoded && (mode & FSB4_MODE_IMAADPCM)) reading.payload = Payload::Ima;
  else if (hasVag_ && (mode & (FSB4_MODE_VAG | FSB4_MODE_VAG_DECODER))) reading.payload = Payload::Vag;
  else if (decoded && mpeg_ != nullptr && (mode & FSB4_MODE_MPEG)) reading.payload = Payload::Mpeg;
  else if (decoded && hasCelt_ && (mode & FSB4_MODE_CELT)) reading.payload = Payload::Celt;
  else if (decoded && (mode & (FSB4_MODE_MPEG | FSB4_MODE_CELT))) reading.payload = Payload::Compressed;
  return reading;
}

uint32_t CodecFSB::storedUnit(int working) const {
  const int channels = currentFormat_.channels;
  switch (currentFormat_.format) {
    case FMOD_SOUND_FORMAT_PCM8:
    case FMOD_SOUND_FORMAT_PCM16:
    case FMOD_SOUND_FORMAT_PCMFLOAT: return pcmSampleBytes(currentFormat_.format);
    case FMOD_SOUND_FORMAT_VAG: return VAG_BLOCK_BYTES;
    // Each 4 bytes of a mono block are doubled, so a 36-byte block widens to 72 bytes made of 9
    // pairs.
    case FMOD_SOUND_FORMAT_IMAADPCM: return channels == 1 && working == 2 ? kImaMonoWideningUnit : IMA_BLOCK_BYTES;
    default:
      // The unit is one channel's share of the block alignment, with 1 as the floor:
      // readStoredFrames divides by it. CELT and Vorbis, aligned to 1, get 1.
      return currentFormat_.blockalign > channels ? static_cast<uint32_t>(currentFormat_.blockalign / channels) : 1;
  }
}

FMOD_RESULT CodecFSB::applyDefaults(int subsound, SoundI* sound) const {
  const Fsb4SampleHeader h = fullHeaderOf(subsound);
  float pan;
  // The ends and the centre are set exactly. By the formula 128 would give about 0.004 instead of
  // 0, while 64 gives about -0.498.
  if (h.pan == 0) pan = -1.0f;
  else if (h.pan == 255) pan = 1.0f;
  else if (h.pan == 128) pan = 0.0f;
  else pan = static_cast<float>(h.pan / 255.0 * 2 - 1);
  FMOD_RESULT r = sound->setDefaults(static_cast<float>(h.frequency), static_cast<float>(h.volume / 255.0), pan,
                                     h.priority);
  if (r != FMOD_OK) return r;
  // Applied here rather than in the header area, which other opens may be reading.
  float minDistance = h.minDistance, maxDistance = h.maxDistance;
  // Equal distances, two zeros included, leave no range between them and are replaced by 1 and
  // 10000.
  if (minDistance == maxDistance) {
    minDistance = 1.0f;
    maxDistance = 10000.0f;
  }
  r = sound->set3DMinMaxDistance(minDistance, maxDistance);
  // A sound that is not 3D refuses the distances, which is no reason to fail the set-up.
  if (r != FMOD_OK && r != FMOD_ERR_NEEDS3D) return r;
  return FMOD_OK;
}

SyncPoints CodecFSB::syncPointsOf(int subsound) const {
  SyncPoints points;
  // The array is missing if no sync block was noted, and an entry is null for a sample without
  // one; both give the default, empty result.
  if (layout_->syncs == nullptr || layout_->syncs[subsound] == nullptr) return points;
  const uint8_t* block = layout_->syncs[subsound];
  points.count = loadU32(block + FSB4_SYNC_COUNT);
  // The entries stay in the sample's block and are not copied, so the result must not outlive the
  // layout.
  points.entries = block + FSB4_SYNC_POINTS;
  points.named = (modeOf(subsound) & FSB4_MODE_SYNC_UNNAMED) == 0;
  return points;
}

}  // namespace FMOD
