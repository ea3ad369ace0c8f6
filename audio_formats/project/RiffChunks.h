// The chunk walk of chunked event projects: chunk headers, the reader interface, list
// readers with their layouts, and the reader that skips what it does not know.
#pragma once

#include <cstdint>

#include "audio_formats/project/ProjectCursor.h"

namespace FMOD {

// A chunk id or music tag as its four letters stand in the file, read as a little-endian
// word (old files reverse their music tags: MusicChunks.h).
constexpr uint32_t chunkId(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
         uint32_t(uint8_t(t[3])) << 24;
}

namespace RIFF {

struct ChunkHeader {
  uint32_t id = 0;
  uint32_t size = 0;        // data bytes, without the header and the pad byte
  uint32_t dataOffset = 0;  // file position after the size word

  FMOD_RESULT read(ProjectCursor& file);
  uint64_t end() const { return uint64_t(dataOffset) + size; }
};

class ChunkReader {
 public:
  virtual ~ChunkReader() = default;
  virtual bool supportsChunk(const ChunkHeader& header) = 0;
  // Chooses the reader of a sub-chunk of the chunk being read.
  virtual FMOD_RESULT beginChunk(const ChunkHeader& header, ChunkReader** child) = 0;
  // Reads the chunk's own data, leaving the file at its first sub-chunk or at its end.
  virtual FMOD_RESULT read(ProjectCursor& file, const ChunkHeader& header) = 0;
  virtual FMOD_RESULT endChunk() = 0;
};

// Reads one chunk with everything nested in it.
FMOD_RESULT readChunks(ProjectCursor& file, ChunkReader& reader);

class SkipChunkReader final : public ChunkReader {
 public:
  static SkipChunkReader instance;
  bool supportsChunk(const ChunkHeader&) override { return true; }
  FMOD_RESULT beginChunk(const ChunkHeader&, ChunkReader**) override { return FMOD_ERR_INTERNAL; }
  FMOD_RESULT read(ProjectCursor& file, const ChunkHeader& header) override { return file.seek(header.end()); }
  FMOD_RESULT endChunk() override { return FMOD_OK; }
};

// A chunk without sub-chunks, taken by its id: its reader must consume it exactly.
class AtomicChunkReader : public ChunkReader {
 public:
  explicit AtomicChunkReader(uint32_t id) : id_(id) {}
  bool supportsChunk(const ChunkHeader& header) override { return header.id == id_; }
  FMOD_RESULT beginChunk(const ChunkHeader&, ChunkReader**) override { return FMOD_ERR_INTERNAL; }
  FMOD_RESULT endChunk() override { return FMOD_OK; }

 private:
  uint32_t id_;
};

// The sub-chunks of one list type: the first must suit the first-chunk reader, the later
// ones go to the first listed reader that supports them, others are skipped.
class SimpleListLayout {
 public:
  SimpleListLayout(uint32_t type, ChunkReader* firstChunkReader, ChunkReader* const* readers, int readerCount)
      : type_(type), first_(firstChunkReader), readers_(readers), readerCount_(readerCount) {}
  bool supportsType(uint32_t type) const { return type == type_; }
  FMOD_RESULT beginChunk(const ChunkHeader& header, ChunkReader** child);
  FMOD_RESULT endChunk();

 private:
  uint32_t type_;
  ChunkReader* first_;
  ChunkReader* const* readers_;
  int readerCount_;
  bool firstSeen_ = false;
};

class ListChunkReader final : public ChunkReader {
 public:
  ListChunkReader(SimpleListLayout* const* layouts, int layoutCount) : layouts_(layouts), layoutCount_(layoutCount) {}
  bool supportsChunk(const ChunkHeader& header) override { return header.id == chunkId("LIST"); }
  FMOD_RESULT beginChunk(const ChunkHeader& header, ChunkReader** child) override;
  FMOD_RESULT read(ProjectCursor& file, const ChunkHeader& header) override;
  FMOD_RESULT endChunk() override;

 private:
  SimpleListLayout* const* layouts_;
  int layoutCount_;
  SimpleListLayout* current_ = nullptr;
};

}  // namespace RIFF
}  // namespace FMOD
