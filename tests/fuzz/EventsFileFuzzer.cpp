// Fuzz target of the events file: any text is read or refused with "line N: ..." in printable
// bytes, and what is read keeps the file's promises (frames in order, touches with points,
// orientations in range, typed text only on text-input lines and never empty).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ios/EventsFile.h"

namespace {

bool isTouch(ios::EventKind kind) { return kind <= ios::EventKind::TouchCancelled; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ios::Event> events;
  std::string error;
  if (!ios::parseEvents(text, events, error)) {
    if (error.compare(0, 5, "line ") != 0) std::abort();
    for (unsigned char c : error) {
      if (c < 0x20 || c >= 0x7f) std::abort();
    }
    return 0;
  }
  if (!error.empty()) std::abort();
  long frame = 0;
  for (const ios::Event& e : events) {
    if (e.frame < frame) std::abort();
    frame = e.frame;
    if (isTouch(e.kind) == e.touches.empty()) std::abort();
    if ((e.kind == ios::EventKind::TextInput) == e.text.empty()) std::abort();
    if (e.orientation < 0 || e.orientation > 6 || (e.kind != ios::EventKind::Rotate && e.orientation != 0)) {
      std::abort();
    }
  }
  return 0;
}
