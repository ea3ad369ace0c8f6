// Writes what an audio reader found as indented text or as one JSON document, so that
// the project and bank commands print the same shapes. The same calls give the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qorvane_audio {

class DumpWriter {
 public:
  enum class Format { Text, Json };

  explicit DumpWriter(Format format);

  // Objects and lists nest. Inside an object every member has a key; inside a list the
  // key is ignored (pass nullptr). The outermost call opens the document's one object.
  void beginObject(const char* key = nullptr);
  void endObject();
  void beginList(const char* key);
  void endList();

  void field(const char* key, const char* text);  // nullptr is written as none / null
  void field(const char* key, const std::string& text);
  void field(const char* key, bool value);
  void field(const char* key, int value) { field(key, static_cast<int64_t>(value)); }
  void field(const char* key, unsigned value) { field(key, static_cast<uint64_t>(value)); }
  void field(const char* key, int64_t value);
  void field(const char* key, uint64_t value);
  void field(const char* key, float value) { field(key, static_cast<double>(value)); }
  void field(const char* key, double value);
  // A number shown as 0x followed by at least `digits` hex digits (in JSON a string).
  void hexField(const char* key, uint64_t value, int digits = 8);
  // Bytes shown as one run of hex digit pairs (in JSON a string).
  void bytesField(const char* key, const void* bytes, size_t length);

  // The document so far; complete once every object and list is closed.
  const std::string& text() const { return out_; }
  // Writes the document to f; false when the write fails.
  bool write(FILE* f) const;

 private:
  struct Level {
    bool isList;
    size_t count;
  };
  void beginMember(const char* key);  // separators, indentation and key
  void value(const std::string& textForm, const std::string& jsonForm);
  void open(const char* key, bool isList);
  void close();
  void indent();
  static std::string quoted(const char* text, bool json);

  Format format_;
  std::string out_;
  std::vector<Level> levels_;
};

}  // namespace qorvane_audio
