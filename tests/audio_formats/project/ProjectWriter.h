// Test-side writer of event project files: the body with the version gates of a given
// fileversion, the "FEV1" record file, and the chunks of the chunked layout with padding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ByteWriter.h"

namespace projecttest {

using Bytes = std::vector<uint8_t>;

// A category and its subtree. gateSpec and ProjectSpec::root fill it by position, so the member
// order is part of its interface.
struct CategorySpec {
  std::string name;
  float volume = 1.0f;
  float pitch = 0.0f;
  uint32_t maxPlaybacks = 0;  // from 0x290000
  uint32_t behaviour = 0;     // from 0x290000
  std::vector<CategorySpec> children;
};

// The lists may be shorter than the language count: writeBody stores a zero id or suffix index 0
// for a language they do not cover.
struct BankSpec {
  uint32_t mode = 0x200;
  uint32_t maxStreams = 10;  // from 0x140000
  // Per language (the body's language count): id from 0x3d0000, suffix index from 0x410000.
  std::vector<std::array<uint8_t, 8>> ids;
  std::vector<uint32_t> suffixes;
  std::string name;
};

struct ProjectSpec {
  uint32_t fileversion = 0x00450000;
  std::string name = "project";  // stored from 0x190000
  uint32_t namePoolSize = 0;     // "FEV1" from 0x2e0000, and "LGCY"
  std::vector<std::pair<int32_t, uint32_t>> objectCounts = {{0, 1}};  // "FEV1" from 0x400000, "OBCT"
  uint32_t languageCount = 1;  // stored from 0x410000
  std::vector<BankSpec> banks;
  CategorySpec root{"master", 1.0f, 0.0f, 0, 0, {}};
  Bytes music;  // from 0x2f0000; empty: one "comp" chunk of size 8
};

// The length counts the terminating zero: "bank" gives 5 and five bytes. An empty string gives 1
// and a lone zero byte, which is different from the bare length 0 that marks an absent name.
inline void inlineString(testsupport::ByteWriter& w, const std::string& s) {
  w.u32(uint32_t(s.size() + 1)).text(s).u8(0);
}

// Depth first: each child's whole subtree follows its parent's fields and child count, so a reader
// can recurse in file order.
inline void writeCategory(testsupport::ByteWriter& w, uint32_t v, const CategorySpec& c) {
  inlineString(w, c.name);
  w.f32(c.volume).f32(c.pitch);
  if (v >= 0x290000) w.u32(c.maxPlaybacks).u32(c.behaviour);
  w.u32(uint32_t(c.children.size()));
  for (const CategorySpec& child : c.children) writeCategory(w, v, child);
}

// A music tag as the version stores it: letters reversed before 0x300000.
inline uint32_t musicTag(uint32_t fileversion, const char (&t)[5]) {
  // The casts to uint8_t keep a char above 0x7f from sign-extending into the other bytes. "comp"
  // becomes 0x706d6f63, or 0x636f6d70 after the swap for versions below 0x300000.
  uint32_t word = uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
                  uint32_t(uint8_t(t[3])) << 24;
  return fileversion < 0x300000 ? __builtin_bswap32(word) : word;
}

// The size 8 covers the size word and the tag themselves, so the chunk has no content.
inline Bytes emptyMusic(uint32_t fileversion) {
  return testsupport::ByteWriter().u32(8).u32(musicTag(fileversion, "comp")).take();
}

// The project body of spec.fileversion.
inline Bytes writeBody(const ProjectSpec& p) {
  const uint32_t v = p.fileversion;
  testsupport::ByteWriter w;
  if (v >= 0x190000) inlineString(w, p.name);
  w.u32(uint32_t(p.banks.size()));
  if (v >= 0x410000) w.u32(p.languageCount);
  uint32_t languages = v >= 0x410000 ? p.languageCount : 1;
  for (const BankSpec& b : p.banks) {
    w.u32(b.mode);
    if (v >= 0x140000) w.u32(b.maxStreams);
    for (uint32_t i = 0; i < languages; ++i) {
      std::array<uint8_t, 8> id{};
      if (i < b.ids.size()) id = b.ids[i];
      if (v >= 0x3d0000) w.raw(id.data(), 8);
      if (v >= 0x410000) w.u32(i < b.suffixes.size() ? b.suffixes[i] : 0);
    }
    inlineString(w, b.name);
  }
  writeCategory(w, v, p.root);
  w.u32(0);                     // groups
  if (v >= 0x2e0000) w.u32(0);  // sound-definition settings
  w.u32(0);                     // sound definitions
  if (v >= 0x150000) w.i32(0);  // reverb definitions
  if (v >= 0x2f0000) w.bytes(p.music.empty() ? emptyMusic(v) : p.music);
  return w.take();
}

inline void writeObjectCounts(testsupport::ByteWriter& w, const std::vector<std::pair<int32_t, uint32_t>>& counts) {
  w.u32(uint32_t(counts.size()));
  for (const auto& [kind, count] : counts) w.i32(kind).u32(count);
}

// A "FEV1" record file.
inline Bytes writeRecordFile(const ProjectSpec& p) {
  // The header grows by version: 8 bytes at first, 12 from 0x2e0000, 16 from 0x320000, then the
  // object counts as well from 0x400000. The body follows directly.
  testsupport::ByteWriter w;
  w.tag("FEV1").u32(p.fileversion);
  if (p.fileversion >= 0x2e0000) w.u32(p.namePoolSize);
  if (p.fileversion >= 0x320000) w.u32(0xDEADBEEF);  // reserved, never read
  if (p.fileversion >= 0x400000) writeObjectCounts(w, p.objectCounts);
  w.bytes(writeBody(p));
  return w.take();
}

// One chunk: id, size, data and the pad byte that brings an odd size to an even end.
inline Bytes chunk(const char (&id)[5], const Bytes& data) {
  // The stored size leaves out both the 8-byte header and the pad. Five bytes of data give size 5
  // and a chunk of 14 bytes.
  testsupport::ByteWriter w;
  w.tag(id).u32(uint32_t(data.size())).bytes(data);
  if (data.size() & 1) w.u8(0);
  return w.take();
}

// The four letters of the type count towards the size. Chunks made by chunk have even lengths, so
// a list of them needs no pad.
inline Bytes list(const char (&type)[5], const std::vector<Bytes>& chunks) {
  testsupport::ByteWriter w;
  w.tag(type);
  for (const Bytes& c : chunks) w.bytes(c);
  return chunk("LIST", w.take());
}

// The whole form: "RIFF", form size, "FEV ", the format chunk and the given chunks.
inline Bytes form(uint32_t fileversion, const std::vector<Bytes>& chunks) {
  // The form size is unknown until the chunks are written, so a zero holds its place at offset 4
  // and is patched to the total less 8. With no chunks the file is 24 bytes and the size 16.
  testsupport::ByteWriter w;
  w.tag("RIFF").u32(0).tag("FEV ").tag("FMT ").u32(4).u32(fileversion);
  for (const Bytes& c : chunks) w.bytes(c);
  w.patchU32(4, uint32_t(w.size() - 8));
  return w.take();
}

inline Bytes obctChunk(const std::vector<std::pair<int32_t, uint32_t>>& counts) {
  testsupport::ByteWriter w;
  writeObjectCounts(w, counts);
  return chunk("OBCT", w.take());
}

// Same body as a record file, but the two words ahead of it are written at every version, and the
// object counts go to "OBCT" instead.
inline Bytes lgcyChunk(const ProjectSpec& p) {
  testsupport::ByteWriter w;
  w.u32(p.namePoolSize).u32(0xDEADBEEF).bytes(writeBody(p));
  return chunk("LGCY", w.take());
}

// Offsets are relative to the first text byte, after the table. For "" and "_de" they are 0 and 1,
// because each string takes one more byte for its zero.
inline Bytes strrChunk(const std::vector<std::string>& strings) {
  testsupport::ByteWriter w;
  w.u32(uint32_t(strings.size()));
  uint32_t offset = 0;
  for (const std::string& s : strings) {
    w.u32(offset);
    offset += uint32_t(s.size() + 1);
  }
  for (const std::string& s : strings) w.text(s).u8(0);
  return chunk("STRR", w.take());
}

inline Bytes langChunk(const std::vector<std::string>& names, uint32_t defaultLanguage) {
  testsupport::ByteWriter w;
  w.u32(uint32_t(names.size()));
  for (const std::string& n : names) inlineString(w, n);
  w.u32(defaultLanguage);
  return chunk("LANG", w.take());
}

struct Point {
  float position, value;
  uint32_t curve;
};

// The curve is always stored here, unlike the inline points of writeEnvelope, where it depends on
// the version.
inline Bytes eprpChunk(const std::vector<Point>& points) {
  testsupport::ByteWriter w;
  w.i32(int32_t(points.size()));
  for (const Point& pt : points) w.f32(pt.position).f32(pt.value).u32(pt.curve);
  return chunk("EPRP", w.take());
}

// A complete chunked file: "OBCT", "LGCY", then the string and language tables.
inline Bytes writeChunkedFile(const ProjectSpec& p, const std::vector<std::string>& strings = {},
                              const std::vector<std::string>& languages = {"default"}, uint32_t defaultLanguage = 0) {
  // The version goes into the format chunk and also sets the gates of the body in "LGCY". No
  // "EPRP" chunk is added, so a file that needs one is put together from form, list and the chunk
  // functions.
  return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p), strrChunk(strings),
                                            langChunk(languages, defaultLanguage)})});
}

}  // namespace projecttest
