// The "PROJ" chunk readers. Each checks its counts and lengths against its chunk before
// it allocates, and reads its chunk exactly, which the chunk walk then verifies.
#include "audio_formats/project/ProjectChunkReaders.h"

#include <new>

#include "platform/audiokit/Memory.h"

namespace FMOD {

FMOD_RESULT readObjectCountTable(ProjectCursor& file, TypedMemPool::TypeTable* table) {
  uint32_t n;
  FMOD_RESULT r = file.u32(&n);
  if (r != FMOD_OK) return r;
  if (file.checkCount(n, 8) != FMOD_OK) return FMOD_ERR_FILE_BAD;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t kind;
    r = file.i32(&kind);
    if (r != FMOD_OK) return r;
    if (kind < 0) return FMOD_ERR_FILE_BAD;
    if (kind >= OBJECT_KIND_COUNT) {
      r = file.skip(4);
      if (r != FMOD_OK) return r;
      continue;
    }
    uint32_t count;
    r = file.u32(&count);
    if (r != FMOD_OK) return r;
    // Every object the table announces is read from the file, so no count can exceed its
    // size; this also keeps the sums of counts far from overflowing.
    if (count > file.fileSize()) return FMOD_ERR_FILE_BAD;
    table->counts[kind] = count;
  }
  if (table->nameBytes(true) > file.fileSize()) return FMOD_ERR_FILE_BAD;
  // Each object has at least a word of its own in the file, so the storage the counts
  // reserve stays in proportion to the file.
  if (table->objects() * 4 > file.fileSize()) return FMOD_ERR_FILE_BAD;
  return FMOD_OK;
}

FMOD_RESULT ReaderState::createProject(const TypedMemPool::TypeTable* table) {
  // The project comes first from its own storage, which it then holds.
  TypedMemPool objects;
  if (table != nullptr) {
    FMOD_RESULT r = objects.reserve(*table);
    if (r != FMOD_OK) return r;
  }
  bool inBlock;
  void* at = objects.allocate(OBJECT_PROJECT, &inBlock);
  if (at == nullptr) return FMOD_ERR_MEMORY;
  EventProjectI* p = new (at) EventProjectI(system);
  p->inBlock = inBlock;
  p->objects.takeFrom(objects);
  p->fileversion = fileversion;
  FMOD_RESULT r = system->generateProjectId(&p->id);
  uint32_t poolSize = loadInfoInstancePoolSize(loadinfo);
  if (r == FMOD_OK && poolSize != 0) {
    p->instancePool = new (nothrow) EventInstancePool();
    r = p->instancePool == nullptr ? FMOD_ERR_MEMORY : p->instancePool->init(poolSize);
  }
  if (r != FMOD_OK) {
    destroy(p);
    return r;
  }
  project = p;
  return FMOD_OK;
}

FMOD_RESULT ObjectCountTableReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  TypedMemPool::TypeTable table;
  FMOD_RESULT r = readObjectCountTable(file, &table);
  if (r != FMOD_OK) return r;
  return state_.createProject(&table);
}

FMOD_RESULT LegacyDataReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  if (++state_.legacyChunks > 1) return FMOD_ERR_FILE_BAD;  // one project, one body
  uint32_t namePoolSize;
  FMOD_RESULT r = file.u32(&namePoolSize);
  if (r == FMOD_OK) r = file.skip(4);
  if (r != FMOD_OK) return r;
  return state_.system->readLegacyData(file, state_.name, state_.loadinfo, state_.fileversion, namePoolSize,
                                       state_.project, *state_.transaction);
}

FMOD_RESULT EnvelopePointsReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  int32_t n;
  FMOD_RESULT r = file.i32(&n);
  if (r != FMOD_OK || n <= 0) return r;
  if (file.checkCount(uint32_t(n), 12) != FMOD_OK) return FMOD_ERR_FILE_BAD;
  EventEnvelopePointRepository& points = state_.project->points;
  r = points.reserveBlock(uint32_t(n));
  for (int32_t i = 0; r == FMOD_OK && i < n; ++i) {
    EventEnvelopePoint* point;
    r = points.append(&point, nullptr);
    if (r == FMOD_OK) r = file.f32(&point->position);
    if (r == FMOD_OK) r = file.f32(&point->value);
    if (r == FMOD_OK) r = file.u32(&point->curveShape);
  }
  return r;
}

FMOD_RESULT StringReader::read(ProjectCursor& file, const RIFF::ChunkHeader& header) {
  if (header.size < 4) return FMOD_ERR_FILE_BAD;
  uint32_t count;
  FMOD_RESULT r = file.u32(&count);
  if (r != FMOD_OK || count == 0) return r;
  uint32_t length = header.size - 4;
  r = file.need(length);
  if (r != FMOD_OK) return r;
  // The table stays where it is, in the project's copy of the file.
  r = state_.project->strings.use(file.here(), length, count);
  if (r == FMOD_OK) r = file.skip(length);
  return r;
}

FMOD_RESULT LanguageReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  EventProjectI* project = state_.project;
  uint32_t count;
  FMOD_RESULT r = file.u32(&count);
  if (r != FMOD_OK) return r;
  // The banks and the project hold 32 language slots; a larger table cannot be used.
  if (count > uint32_t(EventProjectI::MAX_LANGUAGES)) return FMOD_ERR_FILE_BAD;
  for (uint32_t i = 0; i < count; ++i) {
    project->languageNames[i].reset();
    uint32_t length;
    r = file.need(4);
    if (r != FMOD_OK) return r;
    std::memcpy(&length, file.here(), 4);
    if (length == 0) {
      r = file.skip(4);
    } else {
      r = file.inlineString(uint32_t(EventSystemI::MAX_LANGUAGE_BYTES), &project->languageNames[i]);
    }
    if (r != FMOD_OK) return r;
  }
  uint32_t defaultLanguage;
  r = file.u32(&defaultLanguage);
  if (r != FMOD_OK) return r;
  if (defaultLanguage >= count) return FMOD_ERR_FILE_BAD;
  project->defaultLanguage = defaultLanguage;
  project->languageIndex = defaultLanguage;
  state_.languagesRead = true;
  state_.languageCount = count;
  return FMOD_OK;
}

FMOD_RESULT FEVReader::beginChunk(const RIFF::ChunkHeader& header, RIFF::ChunkReader** child) {
  if (!list_.supportsChunk(header)) return FMOD_ERR_FILE_BAD;
  *child = &list_;
  return FMOD_OK;
}

}  // namespace FMOD
