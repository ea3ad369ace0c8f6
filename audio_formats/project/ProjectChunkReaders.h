// The readers of the "PROJ" list of chunked event projects and the state they share:
// object counts (which create the project), the body, envelope points, strings, languages.
#pragma once

#include <cstdint>

#include "audio_formats/project/RiffChunks.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/TypedMemPool.h"

namespace FMOD {

// Reads an object count table into table, which the caller has zeroed. Counts that the
// file is too small to hold give FMOD_ERR_FILE_EOF when fileEndsEarly (the file holds
// less than it declares, or declares no size of its own), else FMOD_ERR_FILE_BAD.
FMOD_RESULT readObjectCountTable(ProjectCursor& file, TypedMemPool::TypeTable* table, bool fileEndsEarly);

struct ReaderState {
  EventSystemI* system = nullptr;
  EventProjectI* project = nullptr;
  const char* name = nullptr;
  const FMOD_EVENT_LOADINFO* loadinfo = nullptr;
  uint32_t fileversion = 0;
  EventSystemI::LoadTransaction* transaction = nullptr;
  int legacyChunks = 0;
  bool languagesRead = false;
  uint32_t languageCount = 0;  // from "LANG"
  bool fileShorterThanForm = false;

  // Reserves the object storage (table may be null), creates the project, gives it an id
  // and, when the load options ask for one, its instance pool.
  FMOD_RESULT createProject(const TypedMemPool::TypeTable* table);
};

// Base of the five "PROJ" readers: one chunk id and the shared state.
class ProjectChunkReader : public RIFF::AtomicChunkReader {
 protected:
  ProjectChunkReader(uint32_t id, ReaderState& state) : AtomicChunkReader(id), state_(state) {}
  ReaderState& state_;
};

class ObjectCountTableReader final : public ProjectChunkReader {
 public:
  explicit ObjectCountTableReader(ReaderState& state) : ProjectChunkReader(chunkId("OBCT"), state) {}
  FMOD_RESULT read(ProjectCursor& file, const RIFF::ChunkHeader& header) override;
};

class LegacyDataReader final : public ProjectChunkReader {
 public:
  explicit LegacyDataReader(ReaderState& state) : ProjectChunkReader(chunkId("LGCY"), state) {}
  FMOD_RESULT read(ProjectCursor& file, const RIFF::ChunkHeader& header) override;
};

class EnvelopePointsReader final : public ProjectChunkReader {
 public:
  explicit EnvelopePointsReader(ReaderState& state) : ProjectChunkReader(chunkId("EPRP"), state) {}
  FMOD_RESULT read(ProjectCursor& file, const RIFF::ChunkHeader& header) override;
};

class StringReader final : public ProjectChunkReader {
 public:
  explicit StringReader(ReaderState& state) : ProjectChunkReader(chunkId("STRR"), state) {}
  FMOD_RESULT read(ProjectCursor& file, const RIFF::ChunkHeader& header) override;
};

class LanguageReader final : public ProjectChunkReader {
 public:
  explicit LanguageReader(ReaderState& state) : ProjectChunkReader(chunkId("LANG"), state) {}
  FMOD_RESULT read(ProjectCursor& file, const RIFF::ChunkHeader& header) override;
};

// The outermost reader: takes the one chunk after the format chunk, which must be a list.
class FEVReader final : public RIFF::ChunkReader {
 public:
  explicit FEVReader(RIFF::ListChunkReader& list) : list_(list) {}
  bool supportsChunk(const RIFF::ChunkHeader&) override { return false; }
  FMOD_RESULT beginChunk(const RIFF::ChunkHeader& header, RIFF::ChunkReader** child) override;
  FMOD_RESULT read(ProjectCursor&, const RIFF::ChunkHeader&) override { return FMOD_ERR_INTERNAL; }
  FMOD_RESULT endChunk() override { return FMOD_OK; }

 private:
  RIFF::ListChunkReader& list_;
};

}  // namespace FMOD
