// A growable list of objects owned through the kit's allocator: the list frees what it
// holds. Growth reports FMOD_ERR_MEMORY instead of throwing, so that readers can pass the result on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/audiokit/Memory.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

template <typename T>
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() { clear(); }

  size_t count() const { return count_; }
  T* operator[](size_t i) const { return items_[i]; }
  T* const* begin() const { return items_; }
  T* const* end() const { return items_ + count_; }

  // Room for n more entries without a further allocation.
  FMOD_RESULT reserveMore(size_t n) {
    if (n <= capacity_ - count_) return FMOD_OK;
    size_t wanted = count_ + n;
    if (wanted < capacity_ * 2) wanted = capacity_ * 2;
    if (wanted > SIZE_MAX / sizeof(T*)) return FMOD_ERR_MEMORY;
    T** grown = static_cast<T**>(Memory::realloc(items_, wanted * sizeof(T*)));
    if (grown == nullptr) return FMOD_ERR_MEMORY;
    items_ = grown;
    capacity_ = wanted;
    return FMOD_OK;
  }
  // Takes ownership of item only on success; on failure the caller still owns it.
  FMOD_RESULT append(T* item) {
    FMOD_RESULT r = reserveMore(1);
    if (r != FMOD_OK) return r;
    items_[count_++] = item;
    return FMOD_OK;
  }
  // Gives up ownership of the last entry and returns it.
  T* takeLast() { return count_ == 0 ? nullptr : items_[--count_]; }
  // Gives up ownership of entry i and leaves an empty slot there (for a list that is about
  // to be destroyed).
  T* releaseAt(size_t i) {
    T* item = items_[i];
    items_[i] = nullptr;
    return item;
  }
  // Fills an empty slot left by releaseAt.
  void put(size_t i, T* item) { items_[i] = item; }
  // Gives up ownership of entry i; the later entries move up.
  T* take(size_t i) {
    T* item = items_[i];
    std::memmove(items_ + i, items_ + i + 1, (count_ - i - 1) * sizeof(T*));
    --count_;
    return item;
  }
  void clear() {
    while (count_ != 0) destroy(items_[--count_]);
    Memory::free(items_);
    items_ = nullptr;
    capacity_ = 0;
  }

 private:
  T** items_ = nullptr;
  size_t count_ = 0;
  size_t capacity_ = 0;
};

// A growable array of plain records (copied bytewise) in kit memory.
template <typename T>
class PodArray {
 public:
  PodArray() = default;
  PodArray(const PodArray&) = delete;
  PodArray& operator=(const PodArray&) = delete;
  ~PodArray() { Memory::free(items_); }

  size_t count() const { return count_; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T* data() { return items_; }

  FMOD_RESULT reserve(size_t n) {
    if (n <= capacity_) return FMOD_OK;
    if (n > SIZE_MAX / sizeof(T)) return FMOD_ERR_MEMORY;
    T* grown = static_cast<T*>(Memory::realloc(items_, n * sizeof(T)));
    if (grown == nullptr) return FMOD_ERR_MEMORY;
    items_ = grown;
    capacity_ = n;
    return FMOD_OK;
  }
  FMOD_RESULT append(const T& item) {
    if (count_ == capacity_) {
      FMOD_RESULT r = reserve(capacity_ < 8 ? 8 : capacity_ * 2);
      if (r != FMOD_OK) return r;
    }
    items_[count_++] = item;
    return FMOD_OK;
  }
  // Sets the count to n entries, the new ones zero-filled.
  FMOD_RESULT resize(size_t n) {
    FMOD_RESULT r = reserve(n);
    if (r != FMOD_OK) return r;
    if (n > count_) std::memset(static_cast<void*>(items_ + count_), 0, (n - count_) * sizeof(T));
    count_ = n;
    return FMOD_OK;
  }
  void popLast() { --count_; }
  void swap(PodArray& other) {
    T* items = items_;
    size_t count = count_, capacity = capacity_;
    items_ = other.items_;
    count_ = other.count_;
    capacity_ = other.capacity_;
    other.items_ = items;
    other.count_ = count;
    other.capacity_ = capacity;
  }
  void clear() {
    Memory::free(items_);
    items_ = nullptr;
    count_ = capacity_ = 0;
  }

 private:
  T* items_ = nullptr;
  size_t count_ = 0;
  size_t capacity_ = 0;
};

// A kit-owned zero-terminated text.
class KitText {
 public:
  KitText() = default;
  KitText(const KitText&) = delete;
  KitText& operator=(const KitText&) = delete;
  ~KitText() { reset(); }

  const char* get() const { return text_; }
  bool empty() const { return text_ == nullptr || text_[0] == 0; }
  // Replaces the text by a copy of length bytes of text; FMOD_ERR_MEMORY leaves the
  // old text.
  FMOD_RESULT assign(const char* text, size_t length) {
    char* copy = Memory::duplicate(text, length);
    if (copy == nullptr) return FMOD_ERR_MEMORY;
    adopt(copy);
    return FMOD_OK;
  }
  FMOD_RESULT assign(const char* text) { return assign(text, std::strlen(text)); }
  void adopt(char* text) {
    if (owned_) Memory::free(text_);
    text_ = text;
    owned_ = true;
  }
  // Refers to text that lives at least as long as this (a file image the owner keeps).
  void borrow(const char* text) {
    adopt(nullptr);
    text_ = const_cast<char*>(text);
    owned_ = false;
  }
  void reset() { adopt(nullptr); }

 private:
  char* text_ = nullptr;
  bool owned_ = true;
};

// A fixed number of objects in one kit block, constructed in place.
template <typename T>
class ObjectArray {
 public:
  ObjectArray() = default;
  ObjectArray(const ObjectArray&) = delete;
  ObjectArray& operator=(const ObjectArray&) = delete;
  ~ObjectArray() { clear(); }

  FMOD_RESULT create(size_t n) {
    clear();
    if (n == 0) return FMOD_OK;
    if (n > SIZE_MAX / sizeof(T)) return FMOD_ERR_MEMORY;
    T* items = static_cast<T*>(Memory::alloc(n * sizeof(T)));
    if (items == nullptr) return FMOD_ERR_MEMORY;
    for (size_t i = 0; i < n; ++i) new (&items[i]) T();
    items_ = items;
    count_ = n;
    return FMOD_OK;
  }
  void clear() {
    for (size_t i = 0; i < count_; ++i) items_[i].~T();
    Memory::free(items_);
    items_ = nullptr;
    count_ = 0;
  }
  size_t count() const { return count_; }
  T& operator[](size_t i) const { return items_[i]; }
  T* begin() const { return items_; }
  T* end() const { return items_ + count_; }

 private:
  T* items_ = nullptr;
  size_t count_ = 0;
};

}  // namespace FMOD
