// Reading and checking of the events file: each line on its own, then the whole sequence
// against what the device could do.
#include "platform/ios/EventsFile.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/ios/DecimalText.h"

namespace ios {

namespace {

// Built on the first call and returned by reference, so that an iterator from one call's find can
// be compared with another call's end.
const std::map<std::string, EventKind>& kindNames() {
  static const std::map<std::string, EventKind> names = {
      {"touch-began", EventKind::TouchBegan},     {"touch-moved", EventKind::TouchMoved},
      {"touch-ended", EventKind::TouchEnded},     {"touch-cancelled", EventKind::TouchCancelled},
      {"resign-active", EventKind::ResignActive}, {"become-active", EventKind::BecomeActive},
      {"background", EventKind::Background},      {"foreground", EventKind::Foreground},
      {"memory-warning", EventKind::MemoryWarning}, {"rotate", EventKind::Rotate},
      {"quit", EventKind::Quit},
      {"text-input", EventKind::TextInput},       {"text-delete", EventKind::TextDelete},
  };
  return names;
}

// The interface orientations' numbers; 0 and the device's face-up and face-down (5, 6) may be
// given as numbers to see what a controller says to them.
const std::map<std::string, int>& orientationNames() {
  static const std::map<std::string, int> names = {
      {"portrait", 1}, {"portrait-upside-down", 2}, {"landscape-right", 3}, {"landscape-left", 4}};
  return names;
}
const int kHighestOrientation = 6;

// Rests on the enum's order: the four touch kinds come first, so a kind inserted before
// TouchCancelled would be taken for a touch.
bool isTouch(EventKind kind) { return kind <= EventKind::TouchCancelled; }
bool isTyping(EventKind kind) { return kind == EventKind::TextInput || kind == EventKind::TextDelete; }

// An array, not a pointer, so that typedText can take the word's length from sizeof.
const char kTextInput[] = "text-input";

// Whether text is well-formed UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF), as
// the device's strings require.
bool isUtf8(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t more = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      // C0 and C1 are left out because they could only begin an overlong form; they end in the
      // refusal below, as do stray continuation bytes and F5 upwards.
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text. The subtraction cannot wrap, as i is below n.
    if (n - i - 1 < more) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte forms need no check, since a lead of C2 already gives at least 0x80. Here E0 80 80
    // falls to the shortest-form rule, ED A0 80 (0xD800) to the surrogates and F4 90 80 80
    // (0x110000) to the upper limit.
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += more + 1;
  }
  return true;
}

// The typed text of a text-input line: what follows the kind and one blank, to the line's end.
// Empty when the line has none.
std::string typedText(const std::string& line) {
  // The first match is the kind itself, since parseLine has already found only a number before it.
  const size_t kind = line.find(kTextInput);
  if (kind == std::string::npos) return "";
  // sizeof counts the closing zero, hence - 1; + 1 steps over the blank. In "12 text-input  hi"
  // the kind is at 3, so the text starts at 14 and keeps the second blank.
  const size_t start = kind + sizeof(kTextInput) - 1 + 1;
  return start < line.size() ? line.substr(start) : "";
}

// The whole word must be a number; "inf", "nan" and values that overflow are refused as not
// finite. Negative positions pass, and out is untouched on failure.
bool readCoordinate(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Reads "FRAME KIND ARGS" into event; false with a message for a malformed line.
bool parseLine(const std::vector<std::string>& words, Event& event, std::string& error) {
  // The caller skips lines without words, so words[0] exists.
  if (!readDecimal(words[0], 0, 1L << 40, event.frame)) {
    error = "bad frame '" + words[0] + "'";
    return false;
  }
  if (words.size() < 2) {
    error = "no event kind after the frame";
    return false;
  }
  auto kind = kindNames().find(words[1]);
  if (kind == kindNames().end()) {
    error = "unknown event kind '" + words[1] + "'";
    return false;
  }
  event.kind = kind->second;
  const size_t argCount = words.size() - 2;
  if (isTouch(event.kind)) {
    // "12 touch-began 1 10 20 2 30 40" has six arguments, thus two touches.
    if (argCount == 0 || argCount % 3 != 0) {
      error = words[1] + " needs one or more 'ID X Y' triples";
      return false;
    }
    // Repeats are caught here because Sequence would not notice a finger moved twice on one line.
    std::set<long> ids;
    for (size_t i = 2; i < words.size(); i += 3) {
      TouchPoint p;
      if (!readDecimal(words[i], 0, 1L << 40, p.id)) {
        error = "bad touch ID '" + words[i] + "'";
        return false;
      }
      if (!readCoordinate(words[i + 1], p.x) || !readCoordinate(words[i + 2], p.y)) {
        error = "bad position '" + words[i + 1] + " " + words[i + 2] + "' of touch " + words[i];
        return false;
      }
      if (!ids.insert(p.id).second) {
        error = "touch " + words[i] + " given twice";
        return false;
      }
      event.touches.push_back(p);
    }
    return true;
  }
  if (event.kind == EventKind::Rotate) {
    long number = 0;
    // words[2] is looked at only when there is exactly one argument. Names are tried before
    // numbers, so "landscape-left" and "4" both give 4.
    auto named = argCount == 1 ? orientationNames().find(words[2]) : orientationNames().end();
    if (named != orientationNames().end()) {
      event.orientation = named->second;
    } else if (argCount == 1 && readDecimal(words[2], 0, kHighestOrientation, number)) {
      event.orientation = static_cast<int>(number);
    } else {
      error = "rotate needs one orientation (portrait, portrait-upside-down, landscape-left, landscape-right or 0-6)";
      return false;
    }
    return true;
  }
  if (event.kind == EventKind::TextInput) {
    // The words are not the text: it keeps its blanks and '#', so it is taken from the line.
    return true;
  }
  // What is left are the life-cycle kinds, memory-warning, quit and text-delete.
  if (argCount != 0) {
    error = words[1] + " takes no arguments";
    return false;
  }
  return true;
}

// A message shows the file's words; a byte that is not printable text shows as \xHH.
std::string printable(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  // Unsigned, so that bytes from 0x80 up give valid indexes into the digits: 0xC3 shows as \xc3.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return shown;
}

enum class State { Active, Inactive, Background };

const char* describe(State state) {
  switch (state) {
    case State::Active: return "active";
    case State::Inactive: return "inactive";
    case State::Background: return "in the background";
  }
  return "";
}

// Follows the application's state through the events, refusing what the OS would never send.
class Sequence {
 public:
  // The state may already have changed when an event is refused, so a Sequence is of no use after
  // a false; parseEvents stops there.
  bool accept(const Event& event, const std::string& kindName, std::string& error) {
    // Equal frames are fine: several events may arrive on the same tick.
    if (event.frame < _lastFrame) {
      error = "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(_lastFrame);
      return false;
    }
    _lastFrame = event.frame;
    if (isTouch(event.kind)) return acceptTouches(event, kindName, error);
    if (isTyping(event.kind)) {
      if (_state == State::Active) return true;
      error = kindName + " while the application is " + describe(_state);
      return false;
    }
    // A suspended application's interface does not turn with the device.
    if (event.kind == EventKind::Rotate && _state == State::Background) {
      error = kindName + " while the application is " + describe(_state);
      return false;
    }
    // Kept because the switch overwrites _state, while the message must name the state the event
    // met.
    State from = _state;
    bool allowed = true;
    switch (event.kind) {
      case EventKind::ResignActive: allowed = from == State::Active; _state = State::Inactive; break;
      case EventKind::BecomeActive: allowed = from == State::Inactive; _state = State::Active; break;
      case EventKind::Background: allowed = from != State::Background; _state = State::Background; break;
      // Straight to active, matching EventDelivery, which makes the application active as part of
      // the foreground event; a become-active right after it is refused.
      case EventKind::Foreground: allowed = from == State::Background; _state = State::Active; break;
      // Rotate, memory-warning and quit leave the state alone and may come with fingers down.
      default: return true;
    }
    if (!allowed) {
      error = kindName + " while the application is " + describe(from);
      return false;
    }
    // Fingers go down only while active and must be up before that state is left, so this stops
    // resign-active and background alone. The message names the lowest ID.
    if (!_down.empty()) {
      error = kindName + " while touch " + std::to_string(*_down.begin()) + " is down (end or cancel it first)";
      return false;
    }
    return true;
  }

 private:
  bool acceptTouches(const Event& event, const std::string& kindName, std::string& error) {
    if (_state != State::Active) {
      error = kindName + " while the application is " + describe(_state);
      return false;
    }
    for (const TouchPoint& p : event.touches) {
      const bool down = _down.count(p.id) != 0;
      // A touch that begins must not be down yet; the other kinds need one that is.
      if (event.kind == EventKind::TouchBegan ? down : !down) {
        error = "touch " + std::to_string(p.id) + (down ? " is already down" : " is not down");
        return false;
      }
      if (event.kind == EventKind::TouchBegan) {
        _down.insert(p.id);
      } else if (event.kind != EventKind::TouchMoved) {
        _down.erase(p.id);
      }
    }
    return true;
  }

  long _lastFrame = 0;
  // Active from the start, as launch ends by making the application active before events are
  // delivered.
  State _state = State::Active;
  std::set<long> _down;
};

}  // namespace

// Events are appended, and those read before a refused line stay in the vector when this gives
// false.
bool parseEvents(const std::string& text, std::vector<Event>& events, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  Sequence sequence;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Lets files with CR LF line ends through; otherwise the CR would become part of a typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Without a '#', find gives npos and substr takes the whole line. Only the words come from
    // content; typed text is taken from line, where '#' is kept.
    const std::string content = line.substr(0, line.find('#'));
    std::istringstream wordStream(content);
    std::vector<std::string> words;
    for (std::string word; wordStream >> word;) words.push_back(word);
    // Blank and comment-only lines are skipped but still counted, so the number in a message is
    // the file's own.
    if (words.empty()) continue;
    Event event;
    std::string problem;
    bool good = parseLine(words, event, problem);
    if (good && event.kind == EventKind::TextInput) {
      event.text = typedText(line);
      if (event.text.empty()) {
        problem = "text-input needs the text to type after it";
        good = false;
      } else if (!isUtf8(event.text)) {
        problem = "text-input text is not UTF-8";
        good = false;
      }
    }
    // parseLine has refused lines of fewer than two words, so words[1] exists whenever accept is
    // reached.
    if (!good || !sequence.accept(event, words[1], problem)) {
      error = "line " + std::to_string(number) + ": " + printable(problem);
      return false;
    }
    events.push_back(std::move(event));
  }
  return true;
}

bool loadEventsFile(const std::string& path, std::vector<Event>& events, std::string& error) {
  struct stat st;
  std::ifstream in;
  // Only a regular file, or a link to one, is opened: a directory or a pipe leaves the stream
  // closed and is reported as unreadable.
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) in.open(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The input stream is tested, not text: inserting an empty file sets text's fail bit, yet such a
  // file is valid and holds no events.
  if (!in.is_open() || in.bad()) {
    error = "events file " + path + ": cannot be read";
    return false;
  }
  if (!parseEvents(text.str(), events, error)) {
    error = "events file " + path + ", " + error;
    return false;
  }
  return true;
}

}  // namespace ios
