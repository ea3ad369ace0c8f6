// Events through their life on the kit's clock: start opens the samples and stream
// instances that an event's sounds need and times its longest one-shot sound; the clock
// ends it; stop fades it out; pause holds its time; release gives everything back.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/audiokit/ActivityLog.h"
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/SoundBank.h"
#include "platform/audiokit/SoundDef.h"

namespace FMOD {

namespace {

constexpr size_t PATH_BYTES = 512;
constexpr KitNanoseconds NANOSECONDS_PER_MILLISECOND = 1000000;

// Calls fn(sound) for each sound of the event's body: a simple body's one sound, every
// sound of every layer of a complex one.
template <typename Fn>
void forEachSound(const EventI& event, Fn fn) {
  if (event.simple != nullptr && event.simple->sound != nullptr) fn(*event.simple->sound);
  if (event.complex == nullptr) return;
  for (const EventLayer* layer : event.complex->layers) {
    for (const EventSound* sound : layer->sounds) fn(*sound);
  }
}

// The entry a sound plays: its definition's first waveform in a bank (this kit picks no
// entry at random, so a run is the same every time).
const SoundDefEntry* playedEntry(const EventSound& sound) {
  if (sound.soundDef == nullptr) return nullptr;
  for (const SoundDefEntry& entry : sound.soundDef->entries) {
    if (entry.type == SoundDefEntry::WAVEFORM && entry.bank != nullptr) return &entry;
  }
  return nullptr;
}

SoundI* openedSubsound(SoundBank& bank, int index) {
  SoundI* container = nullptr;
  if (bank.isSampleBank()) {
    container = bank.container;
  } else if (bank.isStreamed() && bank.streams.count() != 0) {
    container = bank.streams[bank.streams.count() - 1]->sound;
  }
  SoundI* sub = nullptr;
  if (container == nullptr || container->getSubSound(index, &sub) != FMOD_OK) return nullptr;
  return sub;
}

// A subsound's length in samples over its rate, rounded up to the next nanosecond; the
// definition's stored length when the subsound cannot tell.
KitNanoseconds entryLength(const SoundDefEntry& entry) {
  SoundI* sub = openedSubsound(*entry.bank, int(entry.indexInBank));
  if (sub != nullptr && sub->waveFormat().frequency > 0) {
    const uint64_t rate = uint64_t(sub->waveFormat().frequency);
    return KitNanoseconds((uint64_t(sub->waveFormat().lengthpcm) * NANOSECONDS_PER_SECOND + rate - 1) / rate);
  }
  return KitNanoseconds(entry.lengthMs) * NANOSECONDS_PER_MILLISECOND;
}

void giveBack(const EventBankUse& use) {
  SoundBank& bank = *use.bank;
  std::lock_guard<std::recursive_mutex> hold(bank.lock());
  if (use.stream) {
    if (bank.streamsInUse != 0) --bank.streamsInUse;
  } else if (size_t(use.index) < bank.useCounts.count() && bank.useCounts[size_t(use.index)] != 0) {
    --bank.useCounts[size_t(use.index)];
  }
}

EventPlayback* playbackOf(const EventI& event) {
  if (event.group == nullptr || event.group->project == nullptr || event.group->project->system == nullptr) {
    return nullptr;
  }
  return &event.group->project->system->playback;
}

bool endsNow(const EventPlayState& s) {
  if (s.phase == EventPlayState::STOPPING) return s.fadeLeft <= 0;
  return s.phase == EventPlayState::PLAYING && !s.looping && s.played >= s.length;
}

void logEvent(const EventI& event, const char* kind, const char* detail = nullptr) {
  char path[PATH_BYTES];
  event.describePath(path, sizeof path);
  if (detail == nullptr) {
    logActivity(kind, {path});
  } else {
    logActivity(kind, {path, detail});
  }
}

}  // namespace

void EventI::describePath(char* out, size_t size) const {
  // Innermost group first, written backwards from the end of a scratch buffer.
  const char* parts[EventGroupI::MAX_DEPTH + 2];
  int count = 0;
  parts[count++] = name.get() != nullptr ? name.get() : "";
  const EventGroupI* g = group;
  for (; g != nullptr && count < EventGroupI::MAX_DEPTH + 1; g = g->parent) {
    parts[count++] = g->name.get() != nullptr ? g->name.get() : "";
  }
  const EventProjectI* project = group != nullptr ? group->project : nullptr;
  std::string path = project != nullptr && project->name.get() != nullptr ? project->name.get() : "";
  for (int i = count; i-- != 0;) {
    path += '/';
    path += parts[i];
  }
  std::snprintf(out, size, "%s", path.c_str());
}

FMOD_RESULT EventI::startPlay() {
  EventPlayback* playback = playbackOf(*this);
  if (playback == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (play.phase != EventPlayState::IDLE) endPlay();  // a start starts over
  const EventI& def = original != nullptr ? *original : *this;

  // What the sounds use, each bank's subsounds opened together in first-seen order.
  PodArray<EventBankUse> wanted;
  FMOD_RESULT r = FMOD_OK;
  forEachSound(def, [&](const EventSound& sound) {
    if (sound.soundDef == nullptr) return;
    for (SoundDefEntry& entry : sound.soundDef->entries) {
      if (entry.type != SoundDefEntry::WAVEFORM || entry.bank == nullptr || r != FMOD_OK) continue;
      bool known = false;
      for (size_t i = 0; i < wanted.count() && !known; ++i) {
        known = wanted[i].bank == entry.bank && wanted[i].index == int32_t(entry.indexInBank);
      }
      if (!known) r = wanted.append({entry.bank, int32_t(entry.indexInBank), false});
    }
  });
  PodArray<int> indices;
  for (size_t i = 0; i < wanted.count() && r == FMOD_OK; ++i) {
    SoundBank* bank = wanted[i].bank;
    bool first = true;
    for (size_t j = 0; j < i; ++j) first = first && wanted[j].bank != bank;
    if (!first) continue;
    if (bank->isStreamed()) {
      // One stream instance per playing event, whatever number of its subsounds it plays.
      r = bank->createStreamInstance(0, FMOD_EVENT_DEFAULT, this, nullptr, nullptr);
      if (r == FMOD_OK) r = play.uses.append({bank, wanted[i].index, true});
      continue;
    }
    if (!bank->isSampleBank()) continue;
    indices.clear();
    for (size_t j = i; j < wanted.count() && r == FMOD_OK; ++j) {
      if (wanted[j].bank == bank) r = indices.append(wanted[j].index);
    }
    if (r != FMOD_OK) break;
    std::lock_guard<std::recursive_mutex> hold(bank->lock());
    r = bank->loadSamples(FMOD_EVENT_DEFAULT, indices.data(), int(indices.count()), nullptr);
    if (r == FMOD_OK) r = play.uses.reserve(play.uses.count() + indices.count());
    if (r != FMOD_OK) break;
    bank->countUses(indices.data(), int(indices.count()));
    for (size_t k = 0; k < indices.count(); ++k) play.uses.append({bank, indices[k], false});
  }
  if (r == FMOD_OK) r = playback->add(this);
  if (r != FMOD_OK) {
    for (size_t i = 0; i < play.uses.count(); ++i) giveBack(play.uses[i]);
    play.uses.clear();
    logEvent(*this, "event-start", std::to_string(int(r)).c_str());
    return r;
  }

  bool looping = false;
  KitNanoseconds length = 0;
  forEachSound(def, [&](const EventSound& sound) {
    if ((sound.flags & EventSound::ONESHOT) == 0) {
      looping = true;
      return;
    }
    const SoundDefEntry* entry = playedEntry(sound);
    KitNanoseconds own = entry != nullptr ? entryLength(*entry) : 0;
    if (own > length) length = own;
  });
  play.phase = EventPlayState::PLAYING;
  play.looping = looping;
  play.length = length;
  play.played = 0;
  play.fadeLeft = 0;
  logEvent(*this, "event-start", "0");
  return FMOD_OK;
}

FMOD_RESULT EventI::stopPlay(bool immediate) {
  if (play.phase == EventPlayState::IDLE) return FMOD_OK;
  if (immediate) {
    finishPlay();
    return FMOD_OK;
  }
  if (play.phase == EventPlayState::PLAYING) {
    const EventI& def = original != nullptr ? *original : *this;
    play.phase = EventPlayState::STOPPING;
    play.fadeLeft = KitNanoseconds(def.fadeOutTime) * NANOSECONDS_PER_MILLISECOND;
  }
  return FMOD_OK;
}

FMOD_RESULT EventI::setPausedPlay(bool paused) {
  if (play.paused == paused) return FMOD_OK;
  play.paused = paused;
  logEvent(*this, "event-pause", paused ? "on" : "off");
  return FMOD_OK;
}

FMOD_RESULT EventI::releasePlay() {
  // A handle given back once is not the caller's any more: a second release is refused
  // rather than taking an instance that getEvent may have handed to someone else.
  if (original != nullptr && !inUse) return FMOD_ERR_INVALID_HANDLE;
  endPlay();
  logEvent(*this, "event-release");
  play.paused = false;
  play.callback = nullptr;
  play.userData = nullptr;
  if (original != nullptr) inUse = false;
  return FMOD_OK;
}

void EventI::endPlay() {
  if (play.phase == EventPlayState::IDLE) return;
  for (size_t i = 0; i < play.uses.count(); ++i) giveBack(play.uses[i]);
  play.uses.clear();
  play.phase = EventPlayState::IDLE;
  if (EventPlayback* playback = playbackOf(*this)) playback->remove(this);
}

void EventI::finishPlay() {
  endPlay();
  logEvent(*this, "event-finish");
  // Last: the callback may release the event.
  if (play.callback != nullptr) {
    play.callback(this, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED, nullptr, nullptr, play.userData);
  }
}

void EventPlayback::remove(EventI* event) {
  for (size_t i = 0; i < playing_.count(); ++i) {
    if (playing_[i] != event) continue;
    std::memmove(&playing_[i], &playing_[i] + 1, (playing_.count() - i - 1) * sizeof(EventI*));
    playing_.popLast();
    return;
  }
}

void EventPlayback::advance(KitNanoseconds elapsed) {
  clock_ += elapsed;
  // The events that end this time are found first: their callbacks may change the list.
  PodArray<EventI*> ending;
  for (size_t i = 0; i < playing_.count(); ++i) {
    EventI* e = playing_[i];
    EventPlayState& s = e->play;
    if (s.paused) continue;
    s.played += elapsed;
    if (s.phase == EventPlayState::STOPPING) s.fadeLeft -= elapsed;
    // Without memory for the list, the event ends at a later advance instead.
    if (endsNow(s) && ending.append(e) != FMOD_OK) break;
  }
  for (size_t i = 0; i < ending.count(); ++i) {
    // A callback that ran before may have released or restarted this one.
    EventI* e = ending[i];
    bool listed = false;
    for (size_t j = 0; j < playing_.count() && !listed; ++j) listed = playing_[j] == e;
    if (listed && endsNow(e->play)) e->finishPlay();
  }
}

void EventPlayback::endAll() {
  while (playing_.count() != 0) playing_[playing_.count() - 1]->endPlay();
}

}  // namespace FMOD
