// CELT frame groups in bank data: framing and positioning.
#include "platform/audiokit/CodecCELT.h"

#include <cstring>

#include "platform/audiokit/File.h"

namespace FMOD {

CeltPositionPlan celtPositionPlan(uint32_t t, uint32_t lengthBytes, uint32_t lengthPcm) {
  const uint32_t frame = CELT_SAMPLES_PER_FRAME;
  CeltPositionPlan plan{0, t % frame + (t >= frame ? frame : 0u)};
  const uint32_t groups = lengthPcm / CELT_SAMPLES_PER_FRAME;
  // Every group of a sample is taken to be of one size.
  const uint64_t groupSize = groups != 0 ? lengthBytes / groups : 0;
  if (plan.discard < t) plan.skip = groupSize * (t / CELT_SAMPLES_PER_FRAME - 1);
  if (plan.skip > lengthBytes) plan.skip = 0;
  return plan;
}

void CodecCELT::attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format) {
  file_ = file;
  dataStart_ = dataStart;
  format_ = format;
}

FMOD_RESULT CodecCELT::readInternal(void* buffer, uint32_t size, uint32_t* produced) {
  (void)buffer;
  (void)size;
  *produced = 0;
  if (file_ == nullptr || format_.channels < 1) return FMOD_ERR_INVALID_PARAM;
  const uint64_t dataEnd = dataStart_ + format_.lengthbytes;
  const int pairs = (format_.channels + 1) / 2;
  for (int p = 0; p < pairs; ++p) {
    uint8_t header[CELT_FRAME_HEADER_BYTES];
    FMOD_RESULT r = file_->read(header, sizeof header, nullptr);
    if (r != FMOD_OK) return r;
    uint32_t sync, packetSize;
    std::memcpy(&sync, header, 4);
    std::memcpy(&packetSize, header + 4, 4);
    if (sync != CELT_SYNC) return FMOD_ERR_FORMAT;
    uint32_t at = 0;
    r = file_->tell(&at);
    if (r != FMOD_OK) return r;
    if (packetSize > CELT_MAX_PACKET || at + static_cast<uint64_t>(packetSize) > dataEnd) return FMOD_ERR_FILE_BAD;
    r = file_->read(packet_, packetSize, nullptr);
    if (r != FMOD_OK) return r;
  }
  return FMOD_ERR_UNSUPPORTED;
}

FMOD_RESULT CodecCELT::setPositionInternal(uint32_t position) {
  if (file_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  const CeltPositionPlan plan = celtPositionPlan(position, format_.lengthbytes, format_.lengthpcm);
  return file_->seek(static_cast<int64_t>(dataStart_ + plan.skip));
}

}  // namespace FMOD
