// The "PROJ" chunk readers. Each checks its counts and lengths against its chunk before
// it allocates, and reads its chunk exactly, which the chunk walk then verifies.
#include "audio_formats/project/ProjectChunkReaders.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/audiokit/Memory.h"

namespace FMOD {

FMOD_RESULT readObjectCountTable(ProjectCursor& file, TypedMemPool::TypeTable* table, bool fileEndsEarly) {
  const FMOD_RESULT tooLarge = fileEndsEarly ? FMOD_ERR_FILE_EOF : FMOD_ERR_FILE_BAD;
  uint32_t n;
  file.u32(&n);
  if (file.checkCount(n, 8) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < n; ++i) {
    int32_t kind;
    if (file.i32(&kind) != FMOD_OK) return file.result();
    if (kind < 0) return file.fail(FMOD_ERR_FILE_BAD);
    if (kind >= OBJECT_KIND_COUNT) {
      file.skip(4);
      continue;
    }
    uint32_t count;
    if (file.u32(&count) != FMOD_OK) return file.result();
    // Every object the table announces is read from the file, so no count can exceed its
    // size; this also keeps the sums of counts far from overflowing.
    if (count > file.fileSize()) return file.fail(tooLarge);
    table->counts[kind] = count;
  }
  if (!file.ok()) return file.result();
  if (table->nameBytes(true) > file.fileSize()) return file.fail(tooLarge);
  // Each object has at least a word of its own in the file, so the storage the counts
  // reserve stays in proportion to the file.
  if (table->objects() * 4 > file.fileSize()) return file.fail(tooLarge);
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
  if (readObjectCountTable(file, &table, state_.fileShorterThanForm) != FMOD_OK) return file.result();
  return file.fail(state_.createProject(&table));
}

FMOD_RESULT LegacyDataReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  if (++state_.legacyChunks > 1) return file.fail(FMOD_ERR_FILE_BAD);  // one project, one body
  uint32_t namePoolSize;
  file.u32(&namePoolSize);
  if (file.skip(4) != FMOD_OK) return file.result();
  return state_.system->readLegacyData(file, state_.name, state_.loadinfo, state_.fileversion, namePoolSize,
                                       state_.project, *state_.transaction);
}

FMOD_RESULT EnvelopePointsReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  int32_t n;
  if (file.i32(&n) != FMOD_OK || n <= 0) return file.result();
  if (file.checkCount(uint32_t(n), 12) != FMOD_OK) return file.result();
  EventEnvelopePointRepository& points = state_.project->points;
  if (file.fail(points.reserveBlock(uint32_t(n))) != FMOD_OK) return file.result();
  for (int32_t i = 0; i < n && file.ok(); ++i) {
    EventEnvelopePoint* point;
    if (file.fail(points.append(&point, nullptr)) != FMOD_OK) return file.result();
    file.f32(&point->position);
    file.f32(&point->value);
    file.u32(&point->curveShape);
  }
  return file.result();
}

FMOD_RESULT StringReader::read(ProjectCursor& file, const RIFF::ChunkHeader& header) {
  if (header.size < 4) return file.fail(FMOD_ERR_FILE_BAD);
  uint32_t count;
  if (file.u32(&count) != FMOD_OK || count == 0) return file.result();
  uint32_t length = header.size - 4;
  if (file.need(length) != FMOD_OK) return file.result();
  // The table stays where it is, in the project's copy of the file.
  if (file.fail(state_.project->strings.use(file.here(), length, count)) != FMOD_OK) return file.result();
  return file.skip(length);
}

FMOD_RESULT LanguageReader::read(ProjectCursor& file, const RIFF::ChunkHeader&) {
  EventProjectI* project = state_.project;
  uint32_t count;
  if (file.u32(&count) != FMOD_OK) return file.result();
  // The banks and the project hold 32 language slots: the names after the 32nd are walked
  // over and the project keeps 32 languages.
  const uint32_t kept = std::min(count, uint32_t(EventProjectI::MAX_LANGUAGES));
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    if (file.need(4) != FMOD_OK) return file.result();
    uint32_t length;
    std::memcpy(&length, file.here(), 4);
    if (i >= kept) {
      file.skip(4);
      file.skip(length);
      continue;
    }
    project->languageNames[i].reset();
    if (length == 0) {
      file.skip(4);
    } else {
      file.inlineString(uint32_t(EventSystemI::MAX_LANGUAGE_BYTES), &project->languageNames[i]);
    }
  }
  uint32_t defaultLanguage;
  if (file.u32(&defaultLanguage) != FMOD_OK) return file.result();
  if (defaultLanguage >= count) return file.fail(FMOD_ERR_FILE_BAD);
  project->defaultLanguage = defaultLanguage;
  project->languageIndex = defaultLanguage;
  state_.languagesRead = true;
  state_.languageCount = kept;
  return FMOD_OK;
}

FMOD_RESULT FEVReader::beginChunk(const RIFF::ChunkHeader& header, RIFF::ChunkReader** child) {
  if (!list_.supportsChunk(header)) return FMOD_ERR_FILE_BAD;
  *child = &list_;
  return FMOD_OK;
}

}  // namespace FMOD
