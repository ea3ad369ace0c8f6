// Category names as the merge takes them from inline strings: measured in the file and
// copied, they must match the names that lookups hash, whatever their storage.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "audio_formats/project/ProjectCursor.h"
#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventCategoryI.h"
#include "tests/support/ProjectTestSupport.h"
#include "tests/support/ProjectWriter.h"

namespace projecttest {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Every length around the word steps, stored terminated, padded with zeros, or without a
// zero; the bytes after the inline string are not zero, so that a measure or a copy that
// read past the text would show.
TEST(CategoryNames, CopiedNameAndHashMatchTheText) {
  struct Storage {
    const char* what;
    size_t zeros;  // zero bytes after the text in the stored count
  };
  for (const Storage& s : {Storage{"terminated", 1}, Storage{"padded", 9}, Storage{"unterminated", 0}}) {
    for (size_t length = 0; length <= 40; ++length) {
      std::string text;
      for (size_t i = 0; i < length; ++i) text += char('a' + (i * 5 + length) % 26);
      const uint32_t stored = uint32_t(length + s.zeros);
      std::vector<uint8_t> record(4);
      std::memcpy(record.data(), &stored, 4);
      record.insert(record.end(), text.begin(), text.end());
      record.resize(4 + stored, 0);
      record.resize(4 + stored + 8, 0xAB);
      FMOD::ProjectCursor file(record.data(), uint32_t(record.size()));
      const char* name = nullptr;
      uint32_t got = 0;
      ASSERT_EQ(file.inlineStringView(256, &name, &got), FMOD_OK) << s.what << " " << length;
      ASSERT_EQ(got, length) << s.what << " " << length;
      FMOD::CategoryStore store;
      FMOD::EventCategoryI* c = FMOD::EventCategoryI::create(store, name, got);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(std::string(c->name.get()), text) << s.what << " " << length;
      EXPECT_EQ(c->nameHash, FMOD::hashIgnoreCase(text.data(), length)) << s.what << " " << length;
      EXPECT_EQ(c->nameHash, FMOD::hashIgnoreCase(upper(text).data(), length)) << s.what << " " << length;
    }
  }
}

Bytes projectWith(const std::string& name, std::vector<CategoryRecord> children) {
  ProjectFixture p;
  p.name = name;
  p.root.children = {{"sfx", 1, 0, 0, 0, std::move(children)}};
  return writeChunkedFile(p);
}

// A name whose inline string fills the kit's 256 bytes with zeros after its text meets the
// same name stored short, either way round.
TEST(CategoryNames, LongStoredNamesMeetShortOnes) {
  const std::string padded = std::string("long") + std::string(251, '\0');  // stored as 256 bytes
  for (size_t siblings : {size_t(0), size_t(20)}) {  // compared directly, then through the index
    std::vector<CategoryRecord> many;
    for (size_t i = 0; i < siblings; ++i) many.push_back({"c" + std::to_string(i), 1, 0, 0, 0, {}});
    for (const auto& pair : {std::make_pair(padded, std::string("LONG")), std::make_pair(std::string("LONG"), padded)}) {
      std::vector<CategoryRecord> both = many;
      both.push_back({pair.first, 1, 0, 0, 0, {}});
      both.push_back({pair.second, 1, 0, 0, 0, {}});
      FMOD::EventSystemI system;
      ASSERT_EQ(system.init(0), FMOD_OK);
      EXPECT_EQ(loadBytes(system, projectWith("both", both)), FMOD_ERR_EVENT_NAMECONFLICT) << siblings;
    }
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    std::vector<CategoryRecord> first = many;
    first.push_back({padded, 1, 0, 0, 0, {}});
    ASSERT_EQ(loadBytes(system, projectWith("first", first)), FMOD_OK);
    ASSERT_EQ(loadBytes(system, projectWith("second", {{"LONG", 1, 0, 0, 0, {}}})), FMOD_OK);
    FMOD::EventCategoryI* sfx = nullptr;
    ASSERT_EQ(system.getCategory("sfx", &sfx), FMOD_OK);
    EXPECT_EQ(sfx->children.count(), siblings + 1);
    FMOD::EventCategoryI* found = nullptr;
    ASSERT_EQ(system.getCategory("SFX/Long", &found), FMOD_OK);
    EXPECT_STREQ(found->name.get(), "long");
  }
}

}  // namespace
}  // namespace projecttest
