// Loading an event project: opening the file, telling the two layouts apart, the record
// layout "FEV1" and the chunked layout "RIFF"/"FEV ". A failed load changes nothing.
#include <cstring>

#include "audio_formats/project/PostLoadFixupVisitor.h"
#include "audio_formats/project/ProjectChunkReaders.h"
#include "audio_formats/project/RepositoryLookupVisitor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {

// A chunked file's readers reach no further than its form and the header of a chunk
// that starts inside it: its fixed header (form type, "FMT " chunk and version) is read
// whatever the form's size says, and the walk starts with one more chunk header.
constexpr uint64_t FIXED_HEADER_BYTES = 24;
constexpr uint64_t CHUNK_HEADER_BYTES = 8;

// How much of a file of fileSize bytes beginning with head (got bytes of it) is the
// project: a chunked file as far as its form declares, a record file whole. A file of
// neither kind is refused before a buffer is sized from it.
FMOD_RESULT projectExtent(const uint8_t* head, uint32_t got, uint32_t fileSize, uint32_t* extent) {
  *extent = fileSize;
  if (got < 4 || std::memcmp(head, "FEV1", 4) == 0) return FMOD_OK;
  if (std::memcmp(head, "RIFF", 4) != 0) return FMOD_ERR_FORMAT;
  if (got < 8) return FMOD_OK;
  uint32_t formSize;
  std::memcpy(&formSize, head + 4, 4);
  uint64_t formEnd = 8 + uint64_t(formSize);
  uint64_t reach = (formEnd > FIXED_HEADER_BYTES ? formEnd : FIXED_HEADER_BYTES) + CHUNK_HEADER_BYTES;
  if (reach < fileSize) *extent = uint32_t(reach);
  return FMOD_OK;
}

// The project part of an open file in kit memory: the readers then work on one
// bounds-checked buffer. The magic and the form's size are read first, so a large file
// that is not a project, or holds a small one, is not read whole. A file shorter than
// announced is kept as it is: the readers see its end.
FMOD_RESULT readProjectPart(File& file, uint8_t** data, uint32_t* size) {
  uint8_t head[8];
  uint32_t got = 0, extent;
  FMOD_RESULT r = file.read(head, sizeof head, &got);
  if (r != FMOD_OK && r != FMOD_ERR_FILE_EOF) return r;
  r = projectExtent(head, got, file.size(), &extent);
  if (r != FMOD_OK) return r;
  uint8_t* buffer = static_cast<uint8_t*>(Memory::alloc(extent));
  if (buffer == nullptr) return FMOD_ERR_MEMORY;
  uint32_t kept = got < extent ? got : extent, more = 0;
  std::memcpy(buffer, head, kept);
  r = extent > kept ? file.read(buffer + kept, extent - kept, &more) : FMOD_OK;
  if (r != FMOD_OK && r != FMOD_ERR_FILE_EOF) {
    Memory::free(buffer);
    return r;
  }
  *data = buffer;
  *size = kept + more;
  return FMOD_OK;
}

FMOD_RESULT readProjectFile(const char* path, uint8_t** data, uint32_t* size) {
  File* file;
  FMOD_RESULT r = File::open(path, &file);
  if (r != FMOD_OK) return r;
  r = readProjectPart(*file, data, size);
  File::close(file);
  return r;
}

}  // namespace

FMOD_RESULT EventSystemI::load(const char* name, const FMOD_EVENT_LOADINFO* loadinfo, EventProjectI** project) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (name == nullptr) return FMOD_ERR_INVALID_PARAM;
  uint32_t memoryLength = loadInfoMemoryLength(loadinfo);
  if (memoryLength > MAX_MEMORY_FILE) return FMOD_ERR_INVALID_PARAM;

  // The project keeps its own copy of the file: its names and string table refer into it.
  uint8_t* image = nullptr;
  uint32_t size;
  if (memoryLength != 0) {
    image = static_cast<uint8_t*>(Memory::alloc(memoryLength));
    if (image == nullptr) return FMOD_ERR_MEMORY;
    std::memcpy(image, name, memoryLength);
    size = memoryLength;
  } else {
    char path[MAX_PATH_BYTES];
    const char* media = mediaPath_.get() != nullptr ? mediaPath_.get() : "";
    size_t mediaLength = std::strlen(media), nameLength = std::strlen(name);
    if (mediaLength + nameLength >= sizeof path) return FMOD_ERR_INVALID_PARAM;
    std::memcpy(path, media, mediaLength);
    std::memcpy(path + mediaLength, name, nameLength + 1);
    FMOD_RESULT r = readProjectFile(path, &image, &size);
    if (r != FMOD_OK) return r;
  }

  ProjectCursor file(image, size);
  EventProjectI* loaded = nullptr;
  char magic[4];
  FMOD_RESULT r = file.bytes(magic, 4);
  if (r == FMOD_OK) {
    if (std::memcmp(magic, "RIFF", 4) == 0) {
      r = loadChunkedFEV(file, name, loadinfo, &loaded);
    } else if (std::memcmp(magic, "FEV1", 4) == 0) {
      r = loadLegacyFEV(file, name, loadinfo, &loaded);
    } else {
      r = FMOD_ERR_FORMAT;
    }
  }
  if (r != FMOD_OK) {
    Memory::free(image);
    return r;
  }
  loaded->image = image;
  if (project != nullptr) *project = loaded;
  return FMOD_OK;
}

FMOD_RESULT EventSystemI::loadLegacyFEV(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                                        EventProjectI** out) {
  file.setLimit(ProjectCursor::NO_LIMIT);  // a record file declares no size: it ends where the file does
  uint32_t fileversion;
  if (file.u32(&fileversion) != FMOD_OK) return file.result();
  if (fileversion < OLDEST_SUPPORTED_FEV_FILEVERSION || fileversion > NEWEST_SUPPORTED_FEV_FILEVERSION ||
      fileversion >= ProjectVersion::CHUNKED_LAYOUT) {  // its indices refer to tables a record file lacks
    return FMOD_ERR_VERSION;
  }
  uint32_t namePoolSize = 0;
  if (fileversion >= ProjectVersion::NAME_POOL_SIZE) file.u32(&namePoolSize);
  if (fileversion >= ProjectVersion::HEADER_SPARE_WORD) file.skip(4);
  TypedMemPool::TypeTable table;
  bool haveTable = fileversion >= ProjectVersion::OBJECT_COUNT_TABLE;
  if (haveTable) readObjectCountTable(file, &table, true);  // the file is all a record file declares
  if (!file.ok()) return file.result();

  ReaderState state;
  state.system = this;
  state.name = name;
  state.loadinfo = loadinfo;
  state.fileversion = fileversion;
  FMOD_RESULT r = state.createProject(haveTable ? &table : nullptr);
  if (r != FMOD_OK) return r;
  EventProjectI* project = state.project;
  LoadTransaction transaction;
  r = readLegacyData(file, name, loadinfo, fileversion, namePoolSize, project, transaction);
  if (r == FMOD_OK) {
    PostLoadFixupVisitor fixup(*this, name, loadinfo);
    r = fixup.visitEventProjectI(*project);
  }
  if (r == FMOD_OK) r = registerProject(project);
  if (r != FMOD_OK) {
    abandonLoad(project, transaction);
    return r;
  }
  commitLoad(transaction);
  if (out != nullptr) *out = project;
  return FMOD_OK;
}

FMOD_RESULT EventSystemI::loadChunkedFEV(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                                         EventProjectI** out) {
  uint32_t formSize, formType;
  file.u32(&formSize);
  uint64_t formEnd = uint64_t(file.position()) + formSize;
  if (file.u32(&formType) != FMOD_OK) return file.result();
  if (formType != chunkId("FEV ")) return FMOD_ERR_FORMAT;
  RIFF::ChunkHeader format;
  if (format.read(file) != FMOD_OK) return file.result();
  if (format.id != chunkId("FMT ")) return FMOD_ERR_FILE_BAD;
  // The format chunk is a fixed header: the list follows the version word whatever its
  // size says. A short read leaves the version 0, which is refused below.
  uint32_t fileversion;
  file.u32(&fileversion);
  if (fileversion < ProjectVersion::CHUNKED_LAYOUT) return FMOD_ERR_FILE_BAD;
  if (fileversion > NEWEST_SUPPORTED_FEV_FILEVERSION) return FMOD_ERR_VERSION;

  LoadTransaction transaction;
  ReaderState state;
  state.system = this;
  state.name = name;
  state.loadinfo = loadinfo;
  state.fileversion = fileversion;
  state.transaction = &transaction;
  state.fileShorterThanForm = formEnd > file.fileSize();
  ObjectCountTableReader objectCounts(state);
  LegacyDataReader legacyData(state);
  EnvelopePointsReader envelopePoints(state);
  StringReader strings(state);
  LanguageReader languages(state);
  RIFF::ChunkReader* const projectReaders[] = {&legacyData, &envelopePoints, &strings, &languages};
  RIFF::SimpleListLayout projectLayout(chunkId("PROJ"), &objectCounts, projectReaders, 4);
  RIFF::SimpleListLayout* const layouts[] = {&projectLayout};
  RIFF::ListChunkReader list(layouts, 1);
  FEVReader fev(list);

  file.setLimit(formEnd);
  FMOD_RESULT r = RIFF::readChunks(file, fev);
  if (r == FMOD_OK && file.position() != formEnd) r = FMOD_ERR_FILE_BAD;
  EventProjectI* project = state.project;
  // A file that creates no project, or a project without its body, holds nothing to load.
  if (r == FMOD_OK && (project == nullptr || state.legacyChunks != 1)) r = FMOD_ERR_FILE_BAD;
  if (r == FMOD_OK) {
    project->chunked = true;
    // The body sized every bank's language slots; a language table of another size would
    // select slots that were never read.
    if (state.languagesRead && state.languageCount != project->languageCount) r = FMOD_ERR_FILE_BAD;
  }
  if (r == FMOD_OK) {
    ProjectEnvelopePoints points(project->points);
    ProjectStrings strings(project->strings);
    ProjectBanks banks(*project);
    RepositoryLookupVisitor lookup(points, strings, banks);
    r = lookup.visitEventProjectI(*project);
  }
  if (r == FMOD_OK) {
    PostLoadFixupVisitor fixup(*this, name, loadinfo);
    r = fixup.visitEventProjectI(*project);
  }
  if (r == FMOD_OK) r = registerProject(project);
  if (r != FMOD_OK) {
    if (project != nullptr) {
      // No stored index may pass for an object while the project is taken apart.
      NullLookup none;
      RepositoryLookupVisitor clear(none, none, none);
      clear.visitEventProjectI(*project);
      abandonLoad(project, transaction);
    } else {
      transaction.categories.undo(*this);
    }
    return r;
  }
  commitLoad(transaction);
  if (out != nullptr) *out = project;
  return FMOD_OK;
}

}  // namespace FMOD
