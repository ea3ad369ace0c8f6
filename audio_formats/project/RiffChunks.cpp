// The chunk walk: a chunk's reader reads its data, then each sub-chunk in turn, and the
// walk checks that the chunk was consumed up to its end before moving past its pad byte.
#include "audio_formats/project/RiffChunks.h"

namespace FMOD {
namespace RIFF {

SkipChunkReader SkipChunkReader::instance;

FMOD_RESULT ChunkHeader::read(ProjectCursor& file) {
  file.u32(&id);
  file.u32(&size);
  dataOffset = file.position();
  return file.result();
}

FMOD_RESULT readChunks(ProjectCursor& file, ChunkReader& reader) {
  // The header is read even where it runs past the enclosing chunk, so that a reader that
  // left bytes unread is told by its own beginChunk (FMOD_ERR_INTERNAL) rather than by the bounds.
  ChunkHeader header;
  uint64_t outer = file.setLimit(file.fileSize());
  header.read(file);
  file.setLimit(outer);
  if (!file.ok()) return file.result();
  ChunkReader* child = nullptr;
  if (file.fail(reader.beginChunk(header, &child)) != FMOD_OK) return file.result();
  uint64_t end = header.end();
  if (end > outer) return file.fail(FMOD_ERR_FILE_BAD);  // runs past the chunk that holds it
  file.setLimit(end);
  file.fail(child->read(file, header));
  while (file.ok() && file.position() < end) readChunks(file, *child);
  file.setLimit(outer);
  if (!file.ok()) return file.result();
  if (file.position() > end) return file.fail(FMOD_ERR_FILE_BAD);
  if (file.seek(end + (end & 1)) != FMOD_OK) return file.result();
  return file.fail(child->endChunk());
}

FMOD_RESULT SimpleListLayout::beginChunk(const ChunkHeader& header, ChunkReader** child) {
  if (!firstSeen_) {
    if (!first_->supportsChunk(header)) return FMOD_ERR_FORMAT;
    firstSeen_ = true;
    *child = first_;
    return FMOD_OK;
  }
  // A second first chunk would start another object; refuse it rather than skip it.
  if (first_->supportsChunk(header)) return FMOD_ERR_FILE_BAD;
  for (int i = 0; i < readerCount_; ++i) {
    if (readers_[i]->supportsChunk(header)) {
      *child = readers_[i];
      return FMOD_OK;
    }
  }
  *child = &SkipChunkReader::instance;
  return FMOD_OK;
}

FMOD_RESULT SimpleListLayout::endChunk() {
  firstSeen_ = false;
  return FMOD_OK;
}

FMOD_RESULT ListChunkReader::beginChunk(const ChunkHeader& header, ChunkReader** child) {
  if (current_ == nullptr) return FMOD_ERR_INTERNAL;
  return current_->beginChunk(header, child);
}

FMOD_RESULT ListChunkReader::read(ProjectCursor& file, const ChunkHeader& header) {
  if (current_ != nullptr) return FMOD_ERR_INTERNAL;  // a list inside a list
  uint32_t type;
  if (file.u32(&type) != FMOD_OK) return file.result();
  for (int i = 0; i < layoutCount_; ++i) {
    if (layouts_[i]->supportsType(type)) {
      current_ = layouts_[i];
      return FMOD_OK;
    }
  }
  return file.seek(header.end());
}

FMOD_RESULT ListChunkReader::endChunk() {
  FMOD_RESULT r = current_ != nullptr ? current_->endChunk() : FMOD_OK;
  current_ = nullptr;
  return r;
}

}  // namespace RIFF
}  // namespace FMOD
