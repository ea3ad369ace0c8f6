// qorvane-audio event PROJECT EVENT_PATH [--json]: loads a project as the game does (by its
// full path, no media path, no load options), starts one event and tells which bank files
// were tried with what result, which subsounds were set up, and how the start ended.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audiokit/ActivityLog.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/SoundBank.h"
#include "platform/audiokit/fmod_event.h"
#include "tools/qorvane-audio/Commands.h"
#include "tools/qorvane-audio/DumpWriter.h"

namespace qorvane_audio {

namespace {

// Starts one event in an event system of its own and reports how far that got. recordBankTry is
// installed as the kit's activity hook before the system exists, so bank openings in load, lookup
// or start are appended to gTries while runEventCommand goes through those stages. The result of
// one stage is handed to the next, and the report is built afterwards from the results, gTries and
// the event's play state, with dumpSubsound describing one use of a bank. The event and the system
// must stay alive until that is done.
struct BankTry {
  std::string file;
  int result;
};
// The kit's hook has no user data: the tries of this one run are kept here.
std::vector<BankTry> gTries;

// Takes the file from the first field and the result from the second, so "sfx.fsb" and "23" become
// {sfx.fsb, 23}. Both views are copied into strings: atoi needs a terminating null, which a
// string_view does not promise, and the entry outlives the call.
void recordBankTry(std::string_view kind, std::initializer_list<std::string_view> fields) {
  if (kind != "bank-open" || fields.size() != 2) return;
  gTries.push_back({std::string(*fields.begin()), std::atoi(std::string(*(fields.begin() + 1)).c_str())});
}

void dumpSubsound(DumpWriter& w, const FMOD::EventBankUse& use) {
  w.beginObject();
  w.field("bank", use.bank->name.get());
  w.field("stream", use.stream);
  w.field("index", use.index);
  FMOD::SoundI* container = use.bank->container;
  if (use.stream) {
    // A streamed use is looked up in the newest entry of the bank's streams: with three entries,
    // number 2. The count is tested first because 0 - 1 would wrap to a huge index.
    container = use.bank->streams.count() != 0 ? use.bank->streams[use.bank->streams.count() - 1]->sound : nullptr;
  }
  FMOD::SoundI* sub = nullptr;
  // Without a container or a subsound the object still closes properly, with just bank, stream and
  // index in it.
  if (container != nullptr && container->getSubSound(use.index, &sub) == FMOD_OK && sub != nullptr) {
    const FMOD_CODEC_WAVEFORMAT& f = sub->waveFormat();
    w.field("name", f.name);
    w.field("samples", f.lengthpcm);
    w.field("rate", f.frequency);
  }
  w.endObject();
}

}  // namespace

const CommandSyntax kEventSyntax = {
    "event", "PROJECT EVENT_PATH [--json]",
    "Loads the project as the game does, starts the event and tells what the start opened.",
    {"PROJECT", "EVENT_PATH"}, {{"--json", false}}};

int runEventCommand(const Arguments& args) {
  const char* projectPath = args.operand(0);
  const char* eventPath = args.operand(1);
  const bool json = args.has("--json");
  char full[PATH_MAX];
  // Fails when the path does not exist, before the hook is set or a system is created, so there is
  // nothing to undo on this return.
  if (realpath(projectPath, full) == nullptr) {
    std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", projectPath, FMOD_ERR_FILE_NOTFOUND,
                 FMOD::resultString(FMOD_ERR_FILE_NOTFOUND));
    return FMOD_ERR_FILE_NOTFOUND;
  }

  FMOD::setActivityHook(&recordBankTry);
  FMOD::EventSystem* system = nullptr;
  FMOD_RESULT r = FMOD_EventSystem_Create(&system);
  if (r == FMOD_OK) r = system->init(256, 0, nullptr, 0);
  // From here a failure is carried forward: if init fails, load, lookup and result all show init's
  // number, and the first of them that is not 0 tells where it stopped.
  FMOD_RESULT loaded = r == FMOD_OK ? system->load(full, nullptr, nullptr) : r;
  FMOD::Event* event = nullptr;
  FMOD_RESULT found = loaded == FMOD_OK ? system->getEvent(eventPath, FMOD_EVENT_DEFAULT, &event) : loaded;
  FMOD_RESULT started = found == FMOD_OK ? event->start() : found;

  DumpWriter w(json ? DumpWriter::Format::Json : DumpWriter::Format::Text);
  w.beginObject();
  w.field("project", full);
  w.field("load", loaded);
  w.field("event", eventPath);
  w.field("lookup", found);
  w.beginList("bankFiles");
  for (const BankTry& t : gTries) {
    w.beginObject();
    w.field("file", t.file);
    w.field("result", t.result);
    w.field("meaning", FMOD::resultString(t.result));
    w.endObject();
  }
  w.endList();
  // What the start set up, in the kit's own event behind the handle.
  const FMOD::EventPlayState* play = started == FMOD_OK ? &static_cast<FMOD::EventI*>(event)->play : nullptr;
  w.beginList("subsounds");
  // When the start failed, play is null and the loop does not run, but the list is still written,
  // as an empty one.
  for (size_t i = 0; play != nullptr && i < play->uses.count(); ++i) dumpSubsound(w, play->uses[i]);
  w.endList();
  if (play != nullptr) {
    w.field("looping", play->looping);
    // The conversion to double comes before the division, so 1500000000 nanoseconds give 1.5 and
    // not 1.
    if (!play->looping) w.field("seconds", double(play->length) / FMOD::NANOSECONDS_PER_SECOND);
  }
  w.field("result", started);
  w.field("meaning", FMOD::resultString(started));
  w.endObject();
  bool written = w.write(stdout);
  // play points into the event, so the release has to come after the last read of it.
  if (event != nullptr) event->release();
  if (system != nullptr) system->release();
  FMOD::setActivityHook(nullptr);
  // A failed write wins over the start's own result in the exit status.
  if (!written) {
    std::fprintf(stderr, "qorvane-audio: cannot write the report\n");
    return FMOD_ERR_FILE_BAD;
  }
  if (started != FMOD_OK) {
    std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", eventPath, started, FMOD::resultString(started));
  }
  return started;
}

}  // namespace qorvane_audio
