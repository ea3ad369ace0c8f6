// Shared decoders of samples kept compressed: MPEG and Vorbis through the kit's decoders,
// IMA ADPCM block groups through the bank readers' block decoding, CELT framing refused.
#include "platform/audiokit/CodecPool.h"

#include <mutex>
#include <new>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecMPEG.h"
#include "platform/audiokit/CodecVorbis.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/Thread.h"

namespace FMOD {

// Defined in audio_formats/bank/BankRead.cpp.
FMOD_RESULT readImaGroup(File* file, uint8_t* readBuffer, int channels, bool stereoLayout, void* dst,
                         uint32_t dstSize, uint32_t* produced);

// The result sizes one decode's output for the pool, and 0 doubles as the test by which create
// refuses a format.
uint32_t pooledSamplesPerDecode(int format) {
  switch (format) {
    case FMOD_SOUND_FORMAT_IMAADPCM: return 64;
    case FMOD_SOUND_FORMAT_MPEG: return MPEG_SAMPLES_PER_FRAME;
    case FMOD_SOUND_FORMAT_CELT: return 512;
    case FMOD_SOUND_FORMAT_VORBIS: return VORBIS_SAMPLES_PER_DECODE;
    default: return 0;
  }
}

SharedDecoder::~SharedDecoder() { stop(); }

// Runs from start, give and the destructor, so each pointer is nulled once released and a second
// call finds nothing to release. The decoders go before the file because attach left them holding
// its pointer.
void SharedDecoder::stop() {
  destroy(mpeg_);
  mpeg_ = nullptr;
  destroy(vorbis_);
  vorbis_ = nullptr;
  if (file_ != nullptr) File::close(file_);
  file_ = nullptr;
}

FMOD_RESULT SharedDecoder::start(SoundI* sample) {
  // A decoder can be bound again without being given back: the earlier binding and its frame count
  // are dropped first.
  stop();
  given_ = 0;
  if (sample == nullptr || !sample->isLoaded() || sample->codec() == nullptr) return FMOD_ERR_INVALID_PARAM;
  format_ = sample->waveFormat();
  if (format_.format != pool_->format()) return FMOD_ERR_FORMAT;
  // Compressed samples of more than two channels are refused by the readers (CELT aside,
  // which is not decoded).
  if (format_.channels < 1 || format_.channels > 2) return FMOD_ERR_TOOMANYCHANNELS;
  // The file opened below holds this sample's data alone, so data start at 0 and every end-of-data
  // check compares against this length.
  format_.lengthbytes = sample->sampleBytes();
  FMOD_RESULT r = File::openMemory(sample->sampleData(), sample->sampleBytes(), &file_);
  if (r != FMOD_OK) return r;
  const Codec* reader = sample->codec();
  switch (format_.format) {
    case FMOD_SOUND_FORMAT_MPEG:
      mpeg_ = new (nothrow) CodecMPEG();
      if (mpeg_ == nullptr) return FMOD_ERR_MEMORY;
      // One state is enough, since the channel check above leaves at most one channel pair.
      r = mpeg_->init(1, reader->compressedMpegPadding);
      if (r != FMOD_OK) return r;
      mpeg_->attach(file_, 0, format_);
      return FMOD_OK;
    case FMOD_SOUND_FORMAT_VORBIS: {
      vorbis_ = new (nothrow) CodecVorbis();
      if (vorbis_ == nullptr) return FMOD_ERR_MEMORY;
      // Framing and format must be set before initFromChunk, which picks the chunk layout by the
      // framing and checks channel count and seek offsets against the format.
      vorbis_->setFraming(reader->compressedVorbisCompact);
      vorbis_->attach(file_, 0, format_);
      // The key and seek table are in the sample's Vorbis chunk, which only its reader has.
      const void* chunk = nullptr;
      uint32_t size = 0;
      const FMOD_CODEC_DESCRIPTION* d = reader->description;
      if (d->getsamplechunk == nullptr) return FMOD_ERR_FORMAT;
      r = d->getsamplechunk(const_cast<FMOD_CODEC_STATE*>(&reader->state), sample->subsoundIndex(), &chunk, &size);
      if (r != FMOD_OK) return r;
      // The decoder keeps a pointer to the seek table inside chunk, so the chunk must outlive this
      // binding.
      return vorbis_->initFromChunk(static_cast<const uint8_t*>(chunk), size);
    }
    case FMOD_SOUND_FORMAT_IMAADPCM:
      imaStereoLayout_ = reader->compressedImaStereoLayout;
      return FMOD_OK;
    default:
      return FMOD_OK;
  }
}

FMOD_RESULT SharedDecoder::decode(int16_t* out, uint32_t* frames) {
  *frames = 0;
  if (file_ == nullptr || out == nullptr) return FMOD_ERR_INVALID_PARAM;
  const uint32_t frameBytes = 2u * static_cast<uint32_t>(format_.channels);
  // The bytes out must hold: for stereo MPEG 1152 * 4 = 4608, for mono IMA ADPCM 64 * 2 = 128.
  const uint32_t room = pool_->samplesPerDecode() * frameBytes;
  uint32_t produced = 0;
  FMOD_RESULT r;
  switch (format_.format) {
    case FMOD_SOUND_FORMAT_MPEG: r = mpeg_->readInternal(out, room, &produced); break;
    case FMOD_SOUND_FORMAT_VORBIS: r = vorbis_->readInternal(out, room, &produced); break;
    case FMOD_SOUND_FORMAT_IMAADPCM: {
      uint32_t at = 0;
      r = file_->tell(&at);
      if (r != FMOD_OK) return r;
      // A group cut by the end of the data is not one.
      const uint64_t group = static_cast<uint64_t>(CODEC_POOL_IMA_BLOCK_BYTES) * static_cast<uint32_t>(format_.channels);
      // The sum is 64-bit and cannot wrap. With 100 bytes of mono data, groups at 0 and 36 are
      // read; at 72, 72 + 36 = 108 passes the end.
      if (at + group > format_.lengthbytes) return FMOD_ERR_FILE_EOF;
      r = readImaGroup(file_, imaGroup_, format_.channels, imaStereoLayout_ && format_.channels == 2, out, room,
                       &produced);
      break;
    }
    default: return FMOD_ERR_UNSUPPORTED;
  }
  // The last packet or frame may decode past the sample's length, which ends it.
  uint32_t n = produced / frameBytes;
  // given_ never exceeds lengthpcm, so this cannot go below zero. For an MPEG sample of 2000
  // frames the first call gives 1152, the second is cut to 848, and the third gives 0.
  const uint32_t left = format_.lengthpcm - given_;
  if (n > left) n = left;
  given_ += n;
  *frames = n;
  // Once the full length is given, whatever the decoder reports on padding or trailing bytes
  // becomes a plain end of data.
  if (n == 0 && (r == FMOD_OK || given_ == format_.lengthpcm)) return FMOD_ERR_FILE_EOF;
  // Frames that came along with the end are delivered as a success; the next call reports the end.
  // Other errors pass through even when frames were produced.
  if (r == FMOD_ERR_FILE_EOF && n != 0) return FMOD_OK;
  return r;
}

DecoderPool* DecoderPool::create(int format, int count) {
  if (pooledSamplesPerDecode(format) == 0 || count < 1) return nullptr;
  DecoderPool* pool = new (nothrow) DecoderPool();
  if (pool == nullptr) return nullptr;
  // Raw memory, because a SharedDecoder can be neither copied nor moved: each is constructed in
  // place below, and destroy must run each destructor by hand before freeing the block.
  pool->decoders_ = static_cast<SharedDecoder*>(Memory::alloc(sizeof(SharedDecoder) * static_cast<size_t>(count)));
  if (pool->decoders_ == nullptr) {
    FMOD::destroy(pool);
    return nullptr;
  }
  for (int i = 0; i < count; ++i) new (&pool->decoders_[i]) SharedDecoder();
  pool->format_ = format;
  pool->samplesPerDecode_ = pooledSamplesPerDecode(format);
  pool->count_ = count;
  // give compares this pointer to turn away decoders of another pool.
  for (int i = 0; i < count; ++i) pool->decoders_[i].pool_ = pool;
  return pool;
}

void DecoderPool::destroy(DecoderPool* pool) {
  if (pool == nullptr) return;
  for (int i = 0; i < pool->count_; ++i) pool->decoders_[i].~SharedDecoder();
  Memory::free(pool->decoders_);
  FMOD::destroy(pool);
}

// Samples on several threads may start playing at once.
SharedDecoder* DecoderPool::take() {
  std::lock_guard<std::mutex> lock(globalMutex());
  for (int i = 0; i < count_; ++i) {
    if (!decoders_[i].taken_) {
      decoders_[i].taken_ = true;
      return &decoders_[i];
    }
  }
  return nullptr;
}

void DecoderPool::give(SharedDecoder* decoder) {
  if (decoder == nullptr || decoder->pool_ != this) return;
  // Stopped while still marked taken, so no other thread can take the decoder until its old
  // binding is gone; the lock then covers only the flag.
  decoder->stop();
  std::lock_guard<std::mutex> lock(globalMutex());
  decoder->taken_ = false;
}

}  // namespace FMOD
