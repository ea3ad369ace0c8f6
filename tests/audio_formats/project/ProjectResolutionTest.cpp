// What a project becomes once its whole file is read: stored indices turned into names,
// points and banks (and refused when they point outside their tables), sounds bound to
// their definitions, parent envelopes, the groups' bank lists, the language, the
// parameters the kit drives itself, the directory a load name gives and the banks' file
// names built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "audio_formats/project/PostLoadFixupVisitor.h"
#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"
#include "tests/support/TempDirectory.h"

namespace projecttest {
namespace {

// Loads small projects and follows the pointers, names and flags that the loader leaves in them.
// Fixtures fill in records, a writer or an explicit list of chunks turns them into bytes, and
// loadBytes or EventSystemI::load returns the project to inspect. The loops that load files make a
// new event system for each load, because flags, language and media path belong to the system and
// would carry over. Each system is initialised before anything else is asked of it, and language
// and media path are set before the load they should affect.
const uint32_t NEGATIVE = 0xFFFFFFFF;  // a stored index the kit reads as -1

// A chunked project in which every kind of stored index appears once: group name 0,
// event name 1, parameter name 2, sound definition name 3, bank suffix 4 (the last of
// five strings), two envelope points and one bank.
struct IndexedProject {
  ProjectFixture p;
  // The order is the index map used by the constructor and the rows: 4 is the last valid index and
  // 5 the first outside the table.
  std::vector<std::string> strings{"grp", "evt", "param", "def", "_en"};
  std::vector<Point> points{{0, 1, 1}, {1, 0, 1}};

  IndexedProject() {
    p.name = "indexed";
    BankRecord bank;
    bank.name = "b";
    // One suffix index for the project's one language; it picks "_en".
    bank.suffixes = {4};
    p.banks = {bank};
    p.settings = {SettingsRecord{}};
    SoundDefRecord def;
    def.nameIndex = 3;
    EntryRecord wave;
    wave.bankIndex = 0;
    wave.indexInBank = 5;
    def.entries = {wave};
    p.soundDefs = {def};
    EventRecord e;
    e.nameIndex = 1;
    LayerRecord layer;
    // The layer names its parameter by position in e.parameters, so the one parameter added below
    // must stay at position 0.
    layer.parameter = 0;
    layer.sounds = {SoundRecord{}};
    EnvelopeRecord envelope;
    envelope.flags = 0x8;
    envelope.pointIndices = {0, 1};
    layer.envelopes = {envelope};
    e.layers = {layer};
    ParameterRecord parameter;
    parameter.nameIndex = 2;
    // Agrees with the one envelope of the layer that belongs to this parameter; a change to the
    // number of envelopes has to be made here too.
    parameter.envelopeCount = 1;
    e.parameters = {parameter};
    GroupRecord g;
    g.nameIndex = 0;
    g.events = {e};
    p.groups = {g};
  }
  // Returns a reference, as envelope() does, so that a row's change reaches the records that
  // bytes() writes.
  EventRecord& event() { return p.groups[0].events[0]; }
  EnvelopeRecord& envelope() { return event().layers[0].envelopes[0]; }
  Bytes bytes() const {
    // EPRP and STRR come after LGCY, so the body's indices are read before the tables they point
    // into. They can be resolved only once the whole list has been read.
    return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p), eprpChunk(points),
                                              strrChunk(strings), langChunk({"en"}, 0)})});
  }
};

// change runs on a new IndexedProject before it is written. A refused row leaves check null, which
// is fine because check is called for FMOD_OK alone.
struct IndexRow {
  const char* what;
  std::function<void(IndexedProject&)> change;
  uint32_t initFlags;
  int result;
  std::function<void(const FMOD::EventProjectI&)> check;  // after a successful load
};

// This accessor and the two after it take the first element at each level without a test, so they
// fit projects that have one there. The complex part is present only for events with layers.
const FMOD::EventI& onlyEvent(const FMOD::EventProjectI& p) { return *p.eventTable[0]; }
const FMOD::EventEnvelopeDef& onlyEnvelope(const FMOD::EventProjectI& p) {
  return onlyEvent(p).complex->layers[0]->envelopes[0]->def;
}
const FMOD::SoundDefEntry& onlyEntry(const FMOD::EventProjectI& p) { return p.soundDefs[0]->entries[0]; }

TEST(ProjectResolution, StoredIndicesResolveInsideTheirTablesOnly) {
  // Each kind of index is tried at its table's count, and most kinds also as a negative number,
  // which a signed comparison with the count alone would let through. Names, suffixes and banks
  // give FMOD_ERR_INVALID_PARAM, envelope points FMOD_ERR_INTERNAL.
  const IndexRow rows[] = {
      {"every index inside its table", [](IndexedProject&) {}, 0, FMOD_OK,
       [](const FMOD::EventProjectI& p) {
         EXPECT_STREQ(p.groups[0]->name.get(), "grp");
         EXPECT_STREQ(onlyEvent(p).name.get(), "evt");
         EXPECT_STREQ(onlyEvent(p).complex->parameters[0]->def.name.get(), "param");
         EXPECT_STREQ(p.soundDefs[0]->name.get(), "def");
         const FMOD::EventEnvelopeDef& env = onlyEnvelope(p);
         // Must be an ASSERT, since points[1] is read next. Inside the lambda it leaves just the
         // lambda, and the loop goes on to the next row.
         ASSERT_EQ(env.points.count(), 2u);
         // Index 1 picks the second stored point, {1, 0, 1}: position 1 and value 0.
         EXPECT_EQ(env.points[1]->position, 1.0f);
         EXPECT_EQ(env.points[1]->value, 0.0f);
         // The index has become a pointer to the project's own bank, not to a copy.
         EXPECT_EQ(onlyEntry(p).bank, &p.banks[0]);
       }},
      {"string index count - 1", [](IndexedProject& x) { x.p.groups[0].nameIndex = 4; }, 0, FMOD_OK,
       [](const FMOD::EventProjectI& p) { EXPECT_STREQ(p.groups[0]->name.get(), "_en"); }},
      {"group name index at the count", [](IndexedProject& x) { x.p.groups[0].nameIndex = 5; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"negative group name index", [](IndexedProject& x) { x.p.groups[0].nameIndex = NEGATIVE; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"event name index at the count", [](IndexedProject& x) { x.event().nameIndex = 5; }, 0, FMOD_ERR_INVALID_PARAM,
       nullptr},
      {"negative event name index", [](IndexedProject& x) { x.event().nameIndex = 0x80000000; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"parameter name index at the count", [](IndexedProject& x) { x.event().parameters[0].nameIndex = 5; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"sound definition name index at the count", [](IndexedProject& x) { x.p.soundDefs[0].nameIndex = 5; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"bank suffix index at the count", [](IndexedProject& x) { x.p.banks[0].suffixes = {5}; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"negative bank suffix index", [](IndexedProject& x) { x.p.banks[0].suffixes = {NEGATIVE}; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"envelope point index at the count", [](IndexedProject& x) { x.envelope().pointIndices = {0, 2}; }, 0,
       FMOD_ERR_INTERNAL, nullptr},
      {"negative envelope point index", [](IndexedProject& x) { x.envelope().pointIndices = {NEGATIVE, 1}; }, 0,
       FMOD_ERR_INTERNAL, nullptr},
      {"waveform bank index at the count", [](IndexedProject& x) { x.p.soundDefs[0].entries[0].bankIndex = 1; }, 0,
       FMOD_ERR_INVALID_PARAM, nullptr},
      {"negative waveform bank index", [](IndexedProject& x) { x.p.soundDefs[0].entries[0].bankIndex = NEGATIVE; },
       0, FMOD_ERR_INVALID_PARAM, nullptr},
      {"bank indices kept for an application that supplies the samples",
       [](IndexedProject& x) { x.p.soundDefs[0].entries[0].bankIndex = 7; },
       FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES, FMOD_OK,
       [](const FMOD::EventProjectI& p) {
         // The project has one bank, so index 7 would be refused without the flag. With it the
         // entry keeps the bare number and no bank pointer, and code that uses bank must expect
         // null in this mode.
         EXPECT_EQ(onlyEntry(p).bank, nullptr);
         EXPECT_EQ(onlyEntry(p).bankIndex, 7u);
         EXPECT_STREQ(onlyEntry(p).fileName.get(), "wave.wav");
         EXPECT_TRUE(p.groups[0]->bankLists.count() == 0);  // no bank to load from
       }},
  };
  for (const IndexRow& row : rows) {
    SCOPED_TRACE(row.what);
    // A new copy for each row keeps one row's change out of the next.
    IndexedProject x;
    row.change(x);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(row.initFlags), FMOD_OK);
    const std::string before = fingerprint(system);
    const int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::EventProjectI* p = nullptr;
    // An ASSERT, because check reads *p; a wrong result ends the test with the remaining rows not
    // run.
    ASSERT_EQ(loadBytes(system, x.bytes(), &p), row.result);
    if (row.result == FMOD_OK) {
      row.check(*p);
    } else {
      // A refused load hands out no project and undoes what it had built, even though these errors
      // arise after the file has been read.
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(fingerprint(system), before);
      EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
    }
  }
}

// A project of version v named name whose one group holds e, with the settings record.
ProjectFixture oneEventProject(uint32_t v, const char* name, const EventRecord& e) {
  ProjectFixture p;
  p.fileversion = v;
  p.name = name;
  GroupRecord g;
  g.events = {e};
  p.groups = {g};
  p.settings = {SettingsRecord{}};
  return p;
}

// One complex event of one layer whose sounds name their definitions as the version
// stores them: by name before 0x270000, by index from then on.
Bytes soundsNaming(uint32_t v, const std::vector<SoundRecord>& sounds, const std::vector<std::string>& defs) {
  ProjectFixture p;
  p.fileversion = v;
  p.name = "bind";
  LayerRecord layer;
  // This event has no parameters, so the layer holds 0xffff where IndexedProject holds the
  // position 0.
  layer.parameter = 0xffff;
  layer.sounds = sounds;
  EventRecord e;
  e.layers = {layer};
  GroupRecord g;
  g.events = {e};
  p.groups = {g};
  for (const std::string& name : defs) {
    SoundDefRecord d;
    // Just the name is set: the record files written here carry names in place, without a string
    // table.
    d.name = name;
    p.soundDefs.push_back(d);
  }
  // Settings are supplied from 0x2e0000 on, so the rows at 0x260000 and 0x270000 write a project
  // with none.
  if (v >= 0x2e0000) p.settings = {SettingsRecord{}};
  // A record file suits versions below 0x410000; a later version would need chunks and a string
  // table.
  return writeRecordFile(p);
}

SoundRecord byName(const std::string& name) {
  SoundRecord s;
  s.soundDefName = name;
  return s;
}
SoundRecord byIndex(uint16_t index) {
  SoundRecord s;
  s.soundDefIndex = index;
  // No definition has this name, so a loader that still bound by name at 0x270000 would refuse the
  // file instead of finding the index.
  s.soundDefName = "ignored from 0x270000";
  return s;
}

TEST(ProjectResolution, SoundsBindByNameBeforeIndicesAndByIndexAfter) {
  // The two versions stand on either side of the change at 0x270000. The 16-bit index 0xffff reads
  // as -1 and binds to the first definition, unlike a negative bank index, which is refused. It
  // still needs a definition to exist: with an empty table even index 0 fails.
  const struct {
    const char* what;
    uint32_t v;
    SoundRecord sound;
    std::vector<std::string> defs;
    int result;
    int bound;  // position of the bound definition
  } rows[] = {
      {"name ignoring case", 0x260000, byName("Boom"), {"bang", "BOOM"}, FMOD_OK, 1},
      {"the first of two equal names", 0x260000, byName("boom"), {"BOOM", "boom"}, FMOD_OK, 0},
      {"a name no definition has", 0x260000, byName("hiss"), {"bang", "BOOM"}, FMOD_ERR_INVALID_PARAM, -1},
      {"a name without definitions", 0x260000, byName("Boom"), {}, FMOD_ERR_INVALID_PARAM, -1},
      {"index of the last definition", 0x270000, byIndex(1), {"bang", "BOOM"}, FMOD_OK, 1},
      {"index at the definition count", 0x270000, byIndex(2), {"bang", "BOOM"}, FMOD_ERR_INVALID_PARAM, -1},
      {"negative index: the first definition", 0x270000, byIndex(0xffff), {"bang", "BOOM"}, FMOD_OK, 0},
      {"an index without definitions", 0x270000, byIndex(0), {}, FMOD_ERR_INVALID_PARAM, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* p = nullptr;
    ASSERT_EQ(loadBytes(system, soundsNaming(row.v, {row.sound}, row.defs), &p), row.result);
    // Refused rows stop here, so their bound of -1 is not used as a position.
    if (row.result != FMOD_OK) continue;
    const FMOD::EventSound& s = *onlyEvent(*p).complex->layers[0]->sounds[0];
    // Compares addresses, which tells the first of two definitions with equal names from the
    // second.
    EXPECT_EQ(s.soundDef, p->soundDefs[size_t(row.bound)]);
    EXPECT_EQ(s.soundDefName.get(), nullptr);  // the stored name is not kept
  }
}

// A simple event's one sound and its definition's settings, and what binding tells the
// event from them.
TEST(ProjectResolution, BoundDefinitionsSetTheEventsTiming) {
  // A loopCount of -1 is endless and 2 comes to an end. With playMode 1 the sound ends in spite of
  // -1, unless the settings give a spawn time and no bound on the spawned copies. Waiting for the
  // previous sound or a trigger delay makes the event sample accurate.
  const struct {
    const char* what;
    uint32_t waitPrevious, playMode;
    int32_t loopCount;
    SettingsRecord settings;
    // One row stores 0x80000 with an endless loop and expects the end flag to be gone: binding
    // sets or clears the flag from the sound and does not just add to it.
    uint32_t storedFlags;
    bool sampleAccurate;
    // Comes from maxSpawned in the settings: 3 there gives room for 3 here.
    uint32_t spawnedSoundRoom;
    bool endsByItself;
  } rows[] = {
      {"an endless loop", 0, 0, -1, {}, 0, false, 0, false},
      {"an endless loop clears a stored end flag", 0, 0, -1, {}, 0x80000, false, 0, false},
      {"a loop with a count ends", 0, 0, 2, {}, 0, false, 0, true},
      {"waiting for the previous sound", 1, 0, -1, {}, 0, true, 0, false},
      {"a trigger delay", 0, 0, -1, [] { SettingsRecord s; s.triggerDelayMax = 10; return s; }(), 0, true, 0, false},
      {"a one-shot makes room for its spawned copies", 0, 1, -1,
       [] { SettingsRecord s; s.maxSpawned = 3; return s; }(), 0, false, 3, true},
      {"a one-shot that spawns without end", 0, 1, -1,
       [] { SettingsRecord s; s.spawnTimeMin = 100; s.spawnTimeMax = 200; return s; }(), 0, false, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProjectFixture p;
    p.fileversion = 0x400000;
    p.name = "timing";
    EventRecord e;
    e.typeWord = 0x10;
    e.flags = row.storedFlags;
    // A simple event has its one sound in e.sound and no layers, so the row's values go there.
    e.sound.waitPrevious = row.waitPrevious;
    e.sound.playMode = row.playMode;
    e.sound.loopCount = row.loopCount;
    GroupRecord g;
    g.events = {e};
    p.groups = {g};
    p.settings = {row.settings};
    p.soundDefs = {SoundDefRecord{}};
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* project = nullptr;
    ASSERT_EQ(loadBytes(system, writeRecordFile(p), &project), FMOD_OK);
    const FMOD::EventI& ev = onlyEvent(*project);
    EXPECT_EQ(ev.isSampleAccurate(), row.sampleAccurate);
    EXPECT_EQ(ev.spawnedSoundRoom, row.spawnedSoundRoom);
    EXPECT_EQ((ev.flags & FMOD::EventI::ENDS_BY_ITSELF) != 0, row.endsByItself);
  }
}

TEST(ProjectResolution, ParentEnvelopesByTheirPositionInTheLayer) {
  // The valid positions are 0 and 1. Position 0 makes the first envelope its own parent and is
  // accepted, so code that walks up the parents cannot count on reaching null. Of the negative
  // values -1 alone means no parent; -7 gives the first envelope.
  const struct {
    int32_t parent;  // of the first of two envelopes
    int result;
    int bound;  // position of its parent, -1 for none
  } rows[] = {
      {-1, FMOD_OK, -1},
      {1, FMOD_OK, 1},
      {0, FMOD_OK, 0},
      {2, FMOD_ERR_FILE_BAD, -1},
      {-7, FMOD_OK, 0},  // any other negative index: the first
  };
  // One version writes a record file and the other a chunked file, so both ways of reading must
  // end in the same links.
  for (uint32_t v : {0x270000u, 0x450000u}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::to_string(v) + " parent " + std::to_string(row.parent));
      EventRecord e = layeredEvent("env");
      e.layers[0].envelopes[0].parentIndex = row.parent;
      e.layers[0].envelopes[1].parentIndex = -1;
      // The chunked file's table has the single string "n", so the event and its parameter must
      // both use index 0. The record file carries the names themselves.
      e.nameIndex = 0;
      e.parameters[0].nameIndex = 0;
      ProjectFixture p = oneEventProject(v, "parents", e);
      p.soundDefs = {SoundDefRecord{}};
      // 0x410000 separates the two file forms. The chunked one also needs the two points that the
      // envelopes refer to by index.
      Bytes bytes = v < 0x410000 ? writeRecordFile(p)
                                 : form(v, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p),
                                                          eprpChunk({{0, 1, 1}, {1, 0, 1}}), strrChunk({"n"}),
                                                          langChunk({"en"}, 0)})});
      FMOD::EventSystemI system;
      ASSERT_EQ(system.init(0), FMOD_OK);
      FMOD::EventProjectI* project = nullptr;
      ASSERT_EQ(loadBytes(system, bytes, &project), row.result);
      if (row.result != FMOD_OK) continue;
      const FMOD::EventLayer& layer = *onlyEvent(*project).complex->layers[0];
      const FMOD::EventEnvelope& first = *layer.envelopes[0];
      if (row.bound < 0) {
        EXPECT_EQ(first.parent, nullptr);
        EXPECT_EQ(first.def.parentDef, nullptr);
      } else {
        EXPECT_EQ(first.parent, layer.envelopes[size_t(row.bound)]);
        // The link exists twice, between the envelopes and between their definitions, and the two
        // have to agree.
        EXPECT_EQ(first.def.parentDef, &layer.envelopes[size_t(row.bound)]->def);
      }
      EXPECT_EQ(layer.envelopes[1]->parent, nullptr);
    }
  }
}

TEST(ProjectResolution, ParametersNamedForWhatTheKitSetsGetItsFlags) {
  // The names must match exactly, in case and to the last character, and the flag is added to the
  // stored ones: 0x1 with 0x10 gives 0x11. The third value, 0x30, contains the bits of the other
  // two, so a test for 0x10 alone would also match it.
  const struct {
    const char* name;
    uint32_t stored;
    uint32_t flags;
  } rows[] = {
      {"(distance)", 0, 0x10},
      {"(listener angle)", 0, 0x20},
      {"(event angle)", 0, 0x30},
      {"(distance)", 0x1, 0x11},  // added to what the file stores
      {"(Distance)", 0, 0},       // compared with case
      {"(distance) ", 0, 0},
      {"distance", 0, 0},
  };
  for (uint32_t v : {0x400000u, 0x450000u}) {
    EventRecord e;
    e.nameIndex = 0;
    std::vector<std::string> strings{"e"};
    for (const auto& row : rows) {
      ParameterRecord parameter;
      parameter.name = row.name;
      // Taken before the push_back below, so it is the position the name is about to get: index 0
      // is the event's name and the first parameter gets 1.
      parameter.nameIndex = uint32_t(strings.size());
      parameter.flags = row.stored;
      strings.push_back(row.name);
      e.parameters.push_back(parameter);
    }
    ProjectFixture p = oneEventProject(v, "automatic", e);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* project = nullptr;
    // The string table is passed for the chunked file only; the record file is written from
    // parameter.name.
    ASSERT_EQ(loadBytes(system, v < 0x410000 ? writeRecordFile(p) : writeChunkedFile(p, strings), &project), FMOD_OK);
    const FMOD::EventImplComplex& body = *onlyEvent(*project).complex;
    // Parameters keep the file's order, so row i is parameter i. Looking them up by name would not
    // do, since "(distance)" occurs twice.
    for (size_t i = 0; i < std::size(rows); ++i) {
      EXPECT_EQ(body.parameters[i]->def.flags, rows[i].flags) << std::hex << v << " " << rows[i].name;
    }
  }
}

TEST(ProjectResolution, LoadNamesGiveTheProjectsDirectory) {
  // The directory runs up to and including the last slash or backslash, and the search leaves out
  // the first character. The media path is put in front only if a directory was found: "media/"
  // and "sound/ui.proj" give "media/sound/", while "ui.proj" gives nothing.
  const struct {
    const char* name;
    const char* mediaPath;
    const char* directory;
    bool hasDirectory;
  } rows[] = {
      {"sound/ui.proj", nullptr, "sound/", true},
      {"ui.proj", nullptr, "", false},
      {"/ui.proj", nullptr, "", false},  // the first character is never a separator
      {"a\\b.proj", nullptr, "a\\", true},
      {"/data/snd/main.proj", nullptr, "/data/snd/", true},
      {"x/y\\z.proj", nullptr, "x/y\\", true},
      {"sound/ui.proj", "media/", "media/sound/", true},
      {"ui.proj", "media/", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    ASSERT_EQ(system.setMediaPath(row.mediaPath), FMOD_OK);
    // Working out the directory needs no file, so the visitor is built directly and nothing is
    // loaded.
    FMOD::PostLoadFixupVisitor fixup(system, row.name, nullptr);
    EXPECT_STREQ(fixup.directory(), row.directory);
    EXPECT_EQ(fixup.hasDirectory(), row.hasDirectory);
  }
  // A project read from memory has no directory, whatever its name argument holds.
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  const char bytes[] = "a/b/c";
  FMOD_EVENT_LOADINFO info{};
  info.size = sizeof info;
  info.loadfrommemory_length = sizeof bytes;
  // The first argument is now the data. Read as a name, "a/b/c" would give "a/b/"; the length in
  // info is what prevents that.
  FMOD::PostLoadFixupVisitor fixup(system, bytes, &info);
  EXPECT_STREQ(fixup.directory(), "");
  EXPECT_FALSE(fixup.hasDirectory());
}

TEST(ProjectResolution, LanguageByNameElseTheDefault) {
  ProjectFixture p;
  p.name = "speech";
  // Has to equal the number of names in the language table below, because differing counts are
  // refused.
  p.languageCount = 2;
  Bytes bytes = writeChunkedFile(p, {}, {"English", "French"}, 1);
  const struct {
    const char* setBefore;  // the application's language when the project loads
    // The default is 1, so the row "english" is the one that tells a match from the default: it
    // must give 0. Names are compared without case, and an unknown name still lets the project
    // load.
    uint32_t index;
  } rows[] = {{nullptr, 1}, {"english", 0}, {"FRENCH", 1}, {"German", 1}, {"", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.setBefore != nullptr ? row.setBefore : "(none)");
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    // The null row skips the call altogether, which covers a system whose language was not set.
    if (row.setBefore != nullptr) {
      ASSERT_EQ(system.setLanguage(row.setBefore), FMOD_OK);
    }
    FMOD::EventProjectI* project = nullptr;
    ASSERT_EQ(loadBytes(system, bytes, &project), FMOD_OK);
    EXPECT_EQ(project->languageIndex, row.index);
  }
  // Setting the language later chooses again for every loaded project.
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI *speech = nullptr, *plain = nullptr;
  ASSERT_EQ(loadBytes(system, bytes, &speech), FMOD_OK);
  ProjectFixture old;
  // This version has no language table, so its project stays at index 0 whatever the application
  // asks for.
  old.fileversion = 0x400000;
  old.name = "plain";
  ASSERT_EQ(loadBytes(system, writeRecordFile(old), &plain), FMOD_OK);
  ASSERT_EQ(system.setLanguage("english"), FMOD_OK);
  EXPECT_EQ(speech->languageIndex, 0u);
  EXPECT_EQ(plain->languageIndex, 0u);
  // An unknown language is not an error, and it does not keep the earlier choice: speech goes from
  // 0 back to its default, 1.
  ASSERT_EQ(system.setLanguage("klingon"), FMOD_OK);
  EXPECT_EQ(speech->languageIndex, 1u);
  int index = -1;
  // The null output is refused even though the language exists.
  EXPECT_EQ(speech->getLanguageIndex("French", nullptr), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(speech->getLanguageIndex("French", &index), FMOD_OK);
  EXPECT_EQ(index, 1);
}

// The project and its banks hold 32 languages: a longer language table keeps its first 32
// names, and a default past them is refused as any language outside the project is.
TEST(ProjectResolution, ALanguageTableOfFortyKeepsTheFirst32) {
  ProjectFixture p;
  p.name = "many";
  // The body states 32 and the table has 40 names. The two agree only after the table has been
  // cut, so any other body count would be a mismatch.
  p.languageCount = 32;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("lang" + std::to_string(i));
  // 31 is the last name kept. 35 lies inside the table of 40 but was cut off, so the choice of
  // language fails; 40 lies outside the table itself, so the file counts as bad.
  const struct {
    uint32_t defaultLanguage;
    int result;
  } rows[] = {{1, FMOD_OK}, {31, FMOD_OK}, {35, FMOD_ERR_INVALID_PARAM}, {40, FMOD_ERR_FILE_BAD}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.defaultLanguage);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* project = nullptr;
    ASSERT_EQ(loadBytes(system, writeChunkedFile(p, {}, names, row.defaultLanguage), &project), row.result);
    if (row.result != FMOD_OK) continue;
    EXPECT_EQ(project->languageCount, 32u);
    EXPECT_STREQ(project->languageNames[0].get(), "lang0");
    EXPECT_STREQ(project->languageNames[31].get(), "lang31");
    EXPECT_EQ(project->languageIndex, row.defaultLanguage);
  }
}

// A language index that names no language of the project (or lies past the 32 slots of a
// bank's tables) would pick file names and ids that were never read: it is refused and
// the current language stays.
TEST(ProjectResolution, LanguageIndexOutsideTheProjectIsRefused) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // A valid index is below both languageCount and 32. With 40 languages, index 32 passes the first
  // test and fails the second; with 0 languages there is no valid index at all.
  const struct {
    uint32_t languageCount, defaultLanguage;
    int result;
  } rows[] = {{2, 1, FMOD_OK}, {2, 2, FMOD_ERR_INVALID_PARAM}, {0, 0, FMOD_ERR_INVALID_PARAM},
              {32, 31, FMOD_OK}, {40, 32, FMOD_ERR_INVALID_PARAM}};
  for (const auto& row : rows) {
    // Built by hand and not loaded, so that counts the loader would refuse can be tried too.
    FMOD::EventProjectI project(&system);
    project.languageCount = row.languageCount;
    project.defaultLanguage = row.defaultLanguage;
    project.languageIndex = 0;
    EXPECT_EQ(project.selectLanguage(""), row.result) << row.languageCount << " " << row.defaultLanguage;
    // After a refusal the index is still the 0 set above, not the rejected default.
    EXPECT_EQ(project.languageIndex, row.result == FMOD_OK ? row.defaultLanguage : 0u);
  }
}


// A chunked project whose sound definitions each play the given (bank, subsound) pairs,
// with as many banks as named; events are built by the caller from definition indices.
struct BankUse {
  uint32_t bank;
  uint32_t subsound;
};

// A definition's position in defs is the index that playing() takes. A bank in defs must be below
// bankCount, or the load is refused.
ProjectFixture bankProject(uint32_t bankCount, const std::vector<std::vector<BankUse>>& defs) {
  ProjectFixture p;
  p.name = "banks";
  for (uint32_t i = 0; i < bankCount; ++i) {
    BankRecord b;
    b.name = "bank" + std::to_string(i);
    p.banks.push_back(b);
  }
  p.settings = {SettingsRecord{}};
  for (const std::vector<BankUse>& uses : defs) {
    SoundDefRecord d;
    for (const BankUse& use : uses) {
      EntryRecord wave;
      wave.bankIndex = use.bank;
      wave.indexInBank = use.subsound;
      d.entries.push_back(wave);
    }
    p.soundDefs.push_back(d);
  }
  return p;
}

// Puts the definitions into one layer as separate sounds, in the order given, which decides the
// order of the group's lists.
EventRecord playing(std::vector<uint16_t> defIndices) {
  EventRecord e;
  LayerRecord layer;
  for (uint16_t i : defIndices) {
    SoundRecord s;
    s.soundDefIndex = i;
    layer.sounds.push_back(s);
  }
  e.layers = {layer};
  return e;
}

// A group's lists as "bank:index,index,...,-1" per bank, in list order.
std::string describeLists(const FMOD::EventGroupI& g) {
  std::string s;
  for (const FMOD::EventGroupBankList* list : g.bankLists) {
    if (!s.empty()) s += " ";
    s += list->bank->name.get() + std::string(":");
    // Prints the stored end mark too, so a list that lost its -1 would give a different string.
    for (size_t i = 0; i < list->subsoundIndices.count(); ++i) {
      s += (i ? "," : "") + std::to_string(list->subsoundIndices[i]);
    }
  }
  return s;
}

TEST(GroupBankLists, DistinctBanksAndSubsoundsInFirstNeededOrder) {
  // Definition 0 plays bank 0 subsound 3, bank 1 subsound 1, bank 0 subsounds 3 and 0;
  // definition 1 plays bank 1 subsounds 1 and 7; definition 2 bank 1 subsound 9.
  ProjectFixture p = bankProject(3, {{{0, 3}, {1, 1}, {0, 3}, {0, 0}}, {{1, 1}, {1, 7}}, {{1, 9}}});
  GroupRecord sub;
  sub.events = {playing({2})};
  GroupRecord top;
  // Definition 0 adds 3 and 0 to bank 0 and 1 to bank 1. Definition 1 then adds only 7 to bank 1,
  // and the second use of definition 0 adds nothing. Bank 2 is not played and gets no list.
  top.events = {playing({0}), playing({1, 0})};
  top.subgroups = {sub};
  GroupRecord silent;
  silent.events = {EventRecord{}};
  p.groups = {top, silent};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* project = nullptr;
  ASSERT_EQ(loadBytes(system, writeChunkedFile(p), &project), FMOD_OK);
  EXPECT_EQ(describeLists(*project->groups[0]), "bank0:3,0,-1 bank1:1,7,-1");
  // A subgroup's lists hold its own events only, and its parent's none of them.
  EXPECT_EQ(describeLists(*project->groups[0]->subgroups[0]), "bank1:9,-1");
  EXPECT_EQ(describeLists(*project->groups[1]), "");
  // A rebuild drops the lists it made before and makes the same ones again.
  ASSERT_EQ(project->groups[0]->buildSoundBankList(), FMOD_OK);
  EXPECT_EQ(describeLists(*project->groups[0]), "bank0:3,0,-1 bank1:1,7,-1");
  EXPECT_EQ(describeLists(*project->groups[0]->subgroups[0]), "bank1:9,-1");
}

TEST(GroupBankLists, LimitsOfBanksAndOfSubsoundsPerBank) {
  // A group can use 256 banks. A list holds 10000 numbers with its end mark, which leaves 9999 for
  // subsounds. The two limits fail with different codes.
  const struct {
    const char* what;
    uint32_t banks;  // distinct banks used, one subsound each
    uint32_t subsounds;  // distinct subsounds of bank 0
    int result;
  } rows[] = {
      {"256 banks", 256, 1, FMOD_OK},
      {"257 banks", 257, 1, FMOD_ERR_MEMORY},
      {"9999 subsounds of one bank", 1, 9999, FMOD_OK},
      {"10000 subsounds of one bank", 1, 10000, FMOD_ERR_EVENT_MAXPROJECTS},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<BankUse> uses;
    // Starts at 1 because the next loop brings in bank 0: for 256 banks this adds 1 to 255.
    for (uint32_t b = 1; b < row.banks; ++b) uses.push_back({b, 0});
    for (uint32_t i = 0; i < row.subsounds; ++i) uses.push_back({0, i});
    uses.push_back({0, 0});  // needed again: counts once
    ProjectFixture p = bankProject(row.banks, {uses});
    GroupRecord g;
    g.events = {playing({0})};
    p.groups = {g};
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    const std::string before = fingerprint(system);
    FMOD::EventProjectI* project = nullptr;
    ASSERT_EQ(loadBytes(system, writeChunkedFile(p), &project), row.result);
    if (row.result != FMOD_OK) {
      EXPECT_EQ(fingerprint(system), before);
      continue;
    }
    const FMOD::EventGroupI& group = *project->groups[0];
    ASSERT_EQ(group.bankLists.count(), row.banks);
    // Lists are in the order of first use, so with 256 banks the first list is that of bank 1,
    // with one subsound. With one bank it is that of bank 0. The same sum fits both: 1 + 1 = 2 and
    // 9999 + 1 = 10000.
    EXPECT_EQ(group.bankLists[0]->subsoundIndices.count(), row.subsounds + 1);  // with the end mark
  }
}


// Projects loaded from files on disk by a name with and without a directory, below a media
// path: each bank's two rows of file names, with the case the system's flags ask for.
TEST(BankFileNames, RowsFromTheLoadNameAndTheCaseFlags) {
  testsupport::TempDirectory dir("qorvane-names");
  ASSERT_FALSE(dir.path().empty());
  // The slash is needed at the end, because the media path and the name are joined without a
  // separator.
  const std::string media = dir.path() + "/";
  std::filesystem::create_directories(media + "sound");
  ProjectFixture p;
  p.name = "names";
  BankRecord bank;
  bank.name = "Music";
  // Index 1 picks "_EN" from the strings passed to the writer below.
  bank.suffixes = {1};
  p.banks = {bank};
  const Bytes bytes = writeChunkedFile(p, {"", "_EN"}, {"en"}, 0);
  // With a directory in the load name, row 0 is media path, directory and bank name, and row 1
  // media path and bank name. Without one, row 0 is media path and bank name, and row 1 the bare
  // name. The case flags change the bank's file name but not the path before it, and upper case
  // wins if both are set.
  const struct {
    const char* loadName;
    uint32_t flags;
    std::string row0, row1;
  } rows[] = {
      {"sound/ui.proj", 0, media + "sound/Music_EN.fsb", media + "Music_EN.fsb"},
      {"ui.proj", FMOD::EVENT_INIT_UPPERCASE_FILENAMES, media + "MUSIC_EN.FSB", "MUSIC_EN.FSB"},
      {"/ui.proj", FMOD::EVENT_INIT_LOWERCASE_FILENAMES, media + "music_en.fsb", "music_en.fsb"},
      {"a\\b.proj", FMOD::EVENT_INIT_UPPERCASE_FILENAMES | FMOD::EVENT_INIT_LOWERCASE_FILENAMES,
       media + "a\\MUSIC_EN.FSB", media + "MUSIC_EN.FSB"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.loadName);
    // The leading slash is dropped because the file must be written inside the temporary
    // directory; the load name keeps it.
    dir.write(std::string(row.loadName[0] == '/' ? row.loadName + 1 : row.loadName), bytes);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(row.flags), FMOD_OK);
    ASSERT_EQ(system.setMediaPath(media.c_str()), FMOD_OK);
    FMOD::EventProjectI* project = nullptr;
    ASSERT_EQ(system.load(row.loadName, nullptr, &project), FMOD_OK);
    // The suffix keeps its stored case in all rows, even where the finished file name is in lower
    // case.
    EXPECT_STREQ(project->banks[0].languages[0].suffix, "_EN");
    // The first argument of fileName is the row and the second the language.
    EXPECT_EQ(std::string(project->banks[0].fileName(0, 0)), row.row0);
    EXPECT_EQ(std::string(project->banks[0].fileName(1, 0)), row.row1);
  }
}

}  // namespace
}  // namespace projecttest
