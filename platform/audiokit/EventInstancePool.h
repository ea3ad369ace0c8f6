// A project's pool of event instances, asked for by the load options; events whose type
// has bit 0x20 draw their instances from it instead of a table of their own.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class EventI;

class EventInstancePool {
 public:
  EventInstancePool() = default;
  EventInstancePool(const EventInstancePool&) = delete;
  EventInstancePool& operator=(const EventInstancePool&) = delete;
  ~EventInstancePool();

  FMOD_RESULT init(uint32_t size);  // FMOD_ERR_MEMORY when the slots cannot be had
  uint32_t size() const { return size_; }
  // A free instance of event from the pool: one made for it before, else a new one in an
  // empty slot, else a free slot of another event remade for it; 83 when all are in use.
  FMOD_RESULT take(EventI& event, EventI** out);

 private:
  EventI** slots_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace FMOD
