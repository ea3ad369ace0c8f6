// Helpers of the project reader tests: loading bytes from memory, and a fingerprint of
// the event system's shared state to show that a failed load changed nothing.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Memory.h"

namespace projecttest {

inline FMOD_EVENT_LOADINFO memoryInfo(const std::vector<uint8_t>& bytes) {
  FMOD_EVENT_LOADINFO info{};
  info.size = sizeof info;
  info.loadfrommemory_length = uint32_t(bytes.size());
  return info;
}

inline int loadBytes(FMOD::EventSystemI& system, const std::vector<uint8_t>& bytes,
                     FMOD::EventProjectI** project = nullptr) {
  FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
  return system.load(reinterpret_cast<const char*>(bytes.data()), &info, project);
}

inline void describeCategory(const FMOD::EventCategoryI* c, std::string* out) {
  *out += c->name.get() != nullptr ? c->name.get() : "(null)";
  *out += "{" + std::to_string(c->volume) + "," + std::to_string(c->pitch) + "," + std::to_string(c->maxPlaybacks) +
          "," + std::to_string(c->behaviour);
  for (const FMOD::EventCategoryI* child : c->children) {
    *out += " ";
    describeCategory(child, out);
  }
  *out += "}";
}

// Everything system-wide that a load may change.
inline std::string fingerprint(const FMOD::EventSystemI& system) {
  std::string s = "projects=" + std::to_string(system.projectCount()) + " events=" + std::to_string(system.eventCount()) +
                  " table=" + std::to_string(system.eventTableSize()) +
                  " music=" + std::string(system.musicCategory() ? system.musicCategory()->name.get() : "none") +
                  " repos=" + std::to_string(const_cast<FMOD::EventSystemI&>(system).musicRepositories().created()) +
                  " reverbs=";
  for (size_t i = 0; i < system.reverbCount(); ++i) {
    s += std::string(system.reverb(i)->name.get()) + ":" + std::to_string(system.reverb(i)->properties.members[3]) + ",";
  }
  s += " tree=";
  describeCategory(system.masterCategory(), &s);
  return s;
}

// A test-case name made of a table row's description.
inline std::string caseName(const char* what) {
  std::string s;
  for (const char* c = what; *c; ++c) s += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return s;
}

// Parses hex digit pairs, ignoring spaces and line breaks.
inline std::vector<uint8_t> hexBytes(const char* text) {
  std::vector<uint8_t> out;
  int high = -1;
  for (const char* p = text; *p; ++p) {
    int v = (*p >= '0' && *p <= '9') ? *p - '0' : (*p >= 'a' && *p <= 'f') ? *p - 'a' + 10 : -1;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(uint8_t(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

}  // namespace projecttest
