// Process-wide lists through which opens of one bank share its parsed sample headers:
// Fsb4SharedHeaders and Fsb5SharedHeaders, guarded by the kit's global mutex.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

enum SharedHeadersState : int { SHARED_BUSY = 0, SHARED_READY = 1, SHARED_FAILED = 2 };

// One bank's parsed headers. The creator fills area and layout while the entry is busy and
// publishes them once; after that nobody writes them, so users read them without the mutex.
struct SharedHeaders {
  SharedHeaders* prev;
  SharedHeaders* next;
  uint8_t key[64];
  uint32_t keyLength;
  uint8_t* area;                    // the header area as read from the file
  uint32_t areaLength;
  void* layout;                     // the walk's tables, only when every sample is served
  void (*destroyLayout)(void* layout);
  int users;                        // opens holding the entry, its creator included
  std::atomic<int> state;
};

class SharedHeaderList {
 public:
  constexpr SharedHeaderList() = default;

  // Under the global mutex: with searchable set, takes a use of a live entry of the same
  // key (*created false); otherwise links a new busy entry (*created true). FMOD_ERR_MEMORY when no
  // entry can be made.
  FMOD_RESULT acquire(const uint8_t* key, uint32_t keyLength, bool searchable, SharedHeaders** entry,
                      bool* created);
  // Sleeps 5 ms at a time, without the mutex, while the entry is busy. True when it became
  // ready; false when its creator failed, in which case the use is given back.
  bool waitReady(SharedHeaders* entry);
  // The creator hands over what it parsed; the entry owns it from now on.
  void publish(SharedHeaders* entry, uint8_t* area, uint32_t areaLength, void* layout,
               void (*destroyLayout)(void*));
  // The creator failed: waiters stop waiting and read the file themselves.
  void fail(SharedHeaders* entry);
  // Gives a use back; the last one frees the entry and what it owns.
  void release(SharedHeaders* entry);

  int size() const;  // entries linked, for tests

 private:
  void unlinkAndFree(SharedHeaders* entry);
  SharedHeaders* head_ = nullptr;
  SharedHeaders* tail_ = nullptr;
};

extern SharedHeaderList Fsb4SharedHeaders;
extern SharedHeaderList Fsb5SharedHeaders;

}  // namespace FMOD
