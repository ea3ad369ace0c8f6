// qorvane-audio project FILE [--json]: loads an event project into a fresh event system
// and dumps what was read; the exit status is the load's result number.
#include <cstdio>
#include <cstring>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/fmod_result.h"
#include "tools/qorvane-audio/Commands.h"
#include "tools/qorvane-audio/DumpWriter.h"

namespace qorvane_audio {

namespace {

using FMOD::EventCategoryI;
using FMOD::EventProjectI;
using FMOD::SoundBank;

void dumpCategory(DumpWriter& w, const EventCategoryI* c) {
  w.beginObject();
  w.field("name", c->name.get());
  w.field("volume", c->volume);
  w.field("pitch", c->pitch);
  w.field("maxPlaybacks", uint64_t(c->maxPlaybacks));
  w.field("behaviour", uint64_t(c->behaviour));
  w.beginList("categories");
  for (const EventCategoryI* child : c->children) dumpCategory(w, child);
  w.endList();
  w.endObject();
}

void dumpBank(DumpWriter& w, const EventProjectI& p, const SoundBank& b) {
  w.beginObject();
  w.field("name", b.name.get());
  w.hexField("mode", b.mode);
  w.field("maxStreams", uint64_t(b.maxStreams));
  w.beginList("languages");
  for (uint32_t i = 0; i < p.languageCount; ++i) {
    w.beginObject();
    w.hexField("bankId", b.bankIdValue(int(i)), 16);
    if (b.hasSuffixIndex) {
      w.field("suffixIndex", uint64_t(b.languages[i].suffixIndex));
      const char* suffix = nullptr;
      p.strings.get(b.languages[i].suffixIndex, &suffix);
      w.field("suffix", suffix);
    }
    w.endObject();
  }
  w.endList();
  w.field("key", b.key.get());
  w.endObject();
}

void dumpProject(DumpWriter& w, FMOD::EventSystemI& system, const EventProjectI& p) {
  w.beginObject();
  w.beginObject("project");
  w.field("name", p.name.get());
  w.field("id", int64_t(p.id));
  w.field("layout", p.chunked ? "chunked" : "record");
  w.hexField("fileversion", p.fileversion);
  w.field("namePoolSize", uint64_t(p.namePoolSize));
  w.field("languageCount", uint64_t(p.languageCount));
  w.field("defaultLanguage", uint64_t(p.defaultLanguage));
  w.beginList("languages");
  for (uint32_t i = 0; i < p.languageCount; ++i) w.field(nullptr, p.languageNames[i].get());
  w.endList();
  w.field("objectCountsReserved", p.objects.reserved());
  if (p.objects.reserved()) {
    w.beginList("objectCounts");
    for (int kind = 0; kind < FMOD::OBJECT_KIND_COUNT; ++kind) {
      uint32_t n = p.objects.count(FMOD::ObjectCountKind(kind));
      if (n == 0) continue;
      w.beginObject();
      w.field("kind", int64_t(kind));
      w.field("count", uint64_t(n));
      w.endObject();
    }
    w.endList();
  }
  w.field("stringCount", uint64_t(p.strings.count()));
  w.field("envelopePointCount", p.points.count());
  w.field("instancePoolSize", uint64_t(p.instancePool != nullptr ? p.instancePool->size() : 0));
  w.beginList("banks");
  for (const SoundBank& b : p.banks) dumpBank(w, p, b);
  w.endList();
  w.field("eventCount", uint64_t(p.eventsRead));
  w.field("hasMusicData", p.hasMusicData);
  w.endObject();
  w.beginObject("categories");
  w.field("music", system.musicCategory() != nullptr ? system.musicCategory()->name.get() : nullptr);
  w.beginList("tree");
  dumpCategory(w, system.masterCategory());
  w.endList();
  w.endObject();
  w.endObject();
}

}  // namespace

int runProjectCommand(int argc, char** argv) {
  const char* path = nullptr;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (path == nullptr) {
      path = argv[i];
    } else {
      path = nullptr;
      break;
    }
  }
  if (path == nullptr) {
    std::fprintf(stderr, "usage: qorvane-audio project FILE [--json]\n");
    return FMOD_ERR_INVALID_PARAM;
  }
  FMOD::EventSystemI system;
  int r = system.init(0);
  FMOD::EventProjectI* project = nullptr;
  if (r == FMOD_OK) r = system.load(path, nullptr, &project);
  if (r != FMOD_OK) {
    std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", path, r, FMOD::resultString(r));
    return r;
  }
  DumpWriter w(json ? DumpWriter::Format::Json : DumpWriter::Format::Text);
  dumpProject(w, system, *project);
  if (!w.write(stdout)) {
    std::fprintf(stderr, "qorvane-audio: cannot write the dump\n");
    return FMOD_ERR_FILE_BAD;
  }
  return FMOD_OK;
}

}  // namespace qorvane_audio
