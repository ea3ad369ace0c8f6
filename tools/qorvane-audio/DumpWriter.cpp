// Text and JSON forms of the reader dumps. Text: "key: value" lines indented by two spaces
// per level, list items numbered. JSON: one object, members in call order.
#include "tools/qorvane-audio/DumpWriter.h"

#include <cinttypes>
#include <cmath>

namespace qorvane_audio {

// Builds a dump in memory, as text or JSON, and writes it out in one go. Each field call runs
// beginMember, for separator, indentation and key, and then value, for the content and line end.
// Opening an object or list pushes a Level on levels_ and closing pops it; that stack alone
// decides the indentation, the commas and the list numbers, so begin and end calls must pair up.
DumpWriter::DumpWriter(Format format) : format_(format) {}

void DumpWriter::indent() {
  // The outermost object is not indented in text form: its members start at column 0.
  size_t depth = levels_.empty() ? 0 : levels_.size() - 1;
  out_.append(depth * 2, ' ');
}

void DumpWriter::beginMember(const char* key) {
  if (levels_.empty()) return;  // the document itself
  Level& level = levels_.back();
  // Counts the member in both formats: in JSON index 0 means no comma before it, in text it is the
  // number shown for a list item, so the first is [0].
  size_t index = level.count++;
  if (format_ == Format::Json) {
    if (index != 0) out_ += ',';
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
    if (!level.isList) {
      out_ += quoted(key != nullptr ? key : "", true);
      out_ += ": ";
    }
    return;
  }
  indent();
  if (level.isList) {
    out_ += '[' + std::to_string(index) + ']';
  } else {
    out_ += key != nullptr ? key : "";
  }
}

// Must follow beginMember, which leaves the line ending in the key or item number.
void DumpWriter::value(const std::string& textForm, const std::string& jsonForm) {
  if (format_ == Format::Json) {
    out_ += jsonForm;
    return;
  }
  out_ += ": ";
  out_ += textForm;
  out_ += '\n';
}

void DumpWriter::open(const char* key, bool isList) {
  // In text form the outermost object has no key and no line of its own, so it gets no colon.
  bool top = levels_.empty();
  beginMember(key);
  if (format_ == Format::Json) {
    out_ += isList ? '[' : '{';
  } else if (!top) {
    out_ += ":\n";
  }
  levels_.push_back({isList, 0});
}

void DumpWriter::close() {
  if (levels_.empty()) return;
  Level level = levels_.back();
  levels_.pop_back();
  if (format_ == Format::Json) {
    // An empty object or list stays on one line as {} or []. Otherwise the bracket goes on a new
    // line, and as the level is already popped it lines up with the member that opened it.
    if (level.count != 0) {
      out_ += '\n';
      out_.append(levels_.size() * 2, ' ');
    }
    out_ += level.isList ? ']' : '}';
    if (levels_.empty()) out_ += '\n';
  } else if (level.isList && level.count == 0) {
    // With the level popped, indent gives the list's own column; two more spaces put the note
    // where the items would stand.
    indent();
    out_.append(2, ' ');
    out_ += "(none)\n";
  }
}

void DumpWriter::beginObject(const char* key) { open(key, false); }
void DumpWriter::endObject() { close(); }
void DumpWriter::beginList(const char* key) { open(key, true); }
void DumpWriter::endList() { close(); }

std::string DumpWriter::quoted(const char* text, bool json) {
  std::string s = "\"";
  for (const char* p = text; *p != 0; ++p) {
    const unsigned char c = *p;
    if (c == '"' || c == '\\') {
      s += '\\';
      s += *p;
    } else if (c < 0x20 || c >= 0x7f) {
      // Bytes outside printable ASCII are escaped, so that the dump is plain ASCII and
      // names in any code page give valid JSON.
      char buf[8];
      std::snprintf(buf, sizeof buf, json ? "\\u%04x" : "\\x%02x", c);
      s += buf;
    } else {
      s += *p;
    }
  }
  s += '"';
  return s;
}

void DumpWriter::field(const char* key, const char* text) {
  beginMember(key);
  if (text == nullptr) {
    value("none", "null");
  } else {
    value(quoted(text, false), quoted(text, true));
  }
}

// Goes through c_str, so the text ends at the first zero byte.
void DumpWriter::field(const char* key, const std::string& text) { field(key, text.c_str()); }

void DumpWriter::field(const char* key, bool v) {
  beginMember(key);
  value(v ? "true" : "false", v ? "true" : "false");
}

void DumpWriter::field(const char* key, int64_t v) {
  beginMember(key);
  std::string s = std::to_string(v);
  value(s, s);
}

void DumpWriter::field(const char* key, uint64_t v) {
  beginMember(key);
  std::string s = std::to_string(v);
  value(s, s);
}

void DumpWriter::field(const char* key, double v) {
  beginMember(key);
  // JSON has no number for NaN or infinity, so these are written as strings there.
  if (std::isnan(v)) {
    value("nan", "\"nan\"");
  } else if (std::isinf(v)) {
    value(v > 0 ? "inf" : "-inf", v > 0 ? "\"inf\"" : "\"-inf\"");
  } else {
    // Nine significant digits give back every f32 exactly.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    value(buf, buf);
  }
}

// digits is a least width: 0x12 with 8 digits gives 0x00000012, and a longer value is never cut.
void DumpWriter::hexField(const char* key, uint64_t v, int digits) {
  beginMember(key);
  char buf[40];
  std::snprintf(buf, sizeof buf, "0x%0*" PRIx64, digits, v);
  value(buf, std::string("\"") + buf + "\"");
}

void DumpWriter::bytesField(const char* key, const void* bytes, size_t length) {
  beginMember(key);
  std::string s;
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < length; ++i) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", b[i]);
    s += buf;
  }
  value(s, '"' + s + '"');
}

// The flush brings out errors that buffering would hide until after the result is returned.
bool DumpWriter::write(FILE* f) const {
  return std::fwrite(out_.data(), 1, out_.size(), f) == out_.size() && std::fflush(f) == 0;
}

}  // namespace qorvane_audio
