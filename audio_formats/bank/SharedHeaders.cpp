// The shared sample-header lists of the bank readers.
#include "audio_formats/bank/SharedHeaders.h"

#include <cstring>
#include <mutex>
#include <new>

#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Thread.h"

namespace FMOD {

// Lets opens with the same key share one loaded set of sample headers. acquire finds an entry or
// makes a busy one; its maker must then call publish or fail, or those in waitReady sleep forever.
// The global mutex guards the links and user counts, and the last release frees the entry with its
// area and layout.
SharedHeaderList Fsb4SharedHeaders;
SharedHeaderList Fsb5SharedHeaders;

FMOD_RESULT SharedHeaderList::acquire(const uint8_t* key, uint32_t keyLength, bool searchable,
                                      SharedHeaders** entry, bool* created) {
  *entry = nullptr;
  *created = false;
  if (keyLength > sizeof(SharedHeaders::key)) return FMOD_ERR_INTERNAL;
  std::lock_guard<std::mutex> lock(globalMutex());
  // An entry made without searching still joins the list, where later searches can find it.
  if (searchable) {
    for (SharedHeaders* e = head_; e != nullptr; e = e->next) {
      // Failed entries are passed over so that a new open can try again; busy ones do match, so a
      // found entry may not be ready yet.
      if (e->keyLength == keyLength && e->state.load(std::memory_order_acquire) != SHARED_FAILED &&
          std::memcmp(e->key, key, keyLength) == 0) {
        ++e->users;
        *entry = e;
        return FMOD_OK;
      }
    }
  }
  void* block = Memory::calloc(sizeof(SharedHeaders));
  if (block == nullptr) return FMOD_ERR_MEMORY;
  SharedHeaders* e = new (block) SharedHeaders();
  std::memcpy(e->key, key, keyLength);
  e->keyLength = keyLength;
  e->users = 1;
  e->state.store(SHARED_BUSY, std::memory_order_relaxed);
  e->prev = tail_;
  if (tail_ != nullptr) tail_->next = e;
  else head_ = e;
  tail_ = e;
  *entry = e;
  *created = true;
  return FMOD_OK;
}

// Sleeps without the mutex, so other opens go on. On false the caller's use is already given back,
// and it must not touch or release the entry again.
bool SharedHeaderList::waitReady(SharedHeaders* entry) {
  int state;
  while ((state = entry->state.load(std::memory_order_acquire)) == SHARED_BUSY) sleepMs(5);
  if (state == SHARED_READY) return true;
  release(entry);
  return false;
}

void SharedHeaderList::publish(SharedHeaders* entry, uint8_t* area, uint32_t areaLength, void* layout,
                               void (*destroyLayout)(void*)) {
  entry->area = area;
  entry->areaLength = areaLength;
  entry->layout = layout;
  entry->destroyLayout = destroyLayout;
  // Stored last with release order: a thread that loads ready with acquire also sees the four
  // fields above.
  entry->state.store(SHARED_READY, std::memory_order_release);
}

// The maker's own use remains and still has to be released.
void SharedHeaderList::fail(SharedHeaders* entry) { entry->state.store(SHARED_FAILED, std::memory_order_release); }

void SharedHeaderList::release(SharedHeaders* entry) {
  if (entry == nullptr) return;
  std::lock_guard<std::mutex> lock(globalMutex());
  if (--entry->users == 0) unlinkAndFree(entry);
}

void SharedHeaderList::unlinkAndFree(SharedHeaders* e) {
  if (e->prev != nullptr) e->prev->next = e->next;
  else head_ = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  else tail_ = e->prev;
  Memory::free(e->area);
  // Runs with the global mutex held by release, so destroyLayout must not call back into a list.
  if (e->layout != nullptr && e->destroyLayout != nullptr) e->destroyLayout(e->layout);
  e->~SharedHeaders();
  Memory::free(e);
}

int SharedHeaderList::size() const {
  std::lock_guard<std::mutex> lock(globalMutex());
  int n = 0;
  for (SharedHeaders* e = head_; e != nullptr; e = e->next) ++n;
  return n;
}

}  // namespace FMOD
