// What the project loader refuses, as one table of mutation -> result, each mutation a
// small change to a file that loads; and the few mutations that must still load.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

using testsupport::ByteWriter;

// Builds project files in memory, loads one per table row into a fresh event system and compares
// the result code with the row's. The helpers nest from the inside out: bodyWith writes a raw
// body, lgcyBody wraps it in its chunk, chunkedWith puts the chunks into the PROJ list and the
// form, and patched overwrites one word of a finished file. After a refusal the table's test also
// requires the system's fingerprint and the count of live memory blocks to be what they were
// before the call. Two plain tests at the end cover the limits on the call's arguments and the
// state the system must be in.
ProjectFixture baseProject(uint32_t fileversion = 0x00450000) {
  ProjectFixture p;
  p.fileversion = fileversion;
  p.name = "base";
  BankRecord bank;
  bank.name = "bank";
  p.banks = {bank};
  // "ui" sits below "sfx" and not directly below the root, so the name conflict rows add their
  // siblings to p.root.children[0].children.
  p.root.children = {{"sfx", 1.0f, 0.0f, 0, 0, {{"ui", 1.0f, 0.0f, 0, 0, {}}}}};
  return p;
}

// The size test must come first: memcmp reads four bytes, which a shorter chunk does not have.
bool isStrr(const Bytes& c) { return c.size() >= 4 && std::memcmp(c.data(), "STRR", 4) == 0; }

// The chunks as given; a list without a string table gets one of a single empty string
// after its first chunk, so that the body's stored indices resolve.
Bytes chunkedWith(std::vector<Bytes> projChunks, uint32_t fileversion = 0x00450000) {
  bool hasStrings = false;
  for (const Bytes& c : projChunks) hasStrings = hasStrings || isStrr(c);
  // The table goes behind the first chunk because the loader checks which chunk opens the list:
  // OBCT stays first in the rows that load, and LANG stays first in the row that is refused for
  // it. An empty list gets no table, since begin() + 1 needs an element and the empty PROJ row
  // must stay empty.
  if (!hasStrings && !projChunks.empty()) projChunks.insert(projChunks.begin() + 1, strrChunk({""}));
  return form(fileversion, {list("PROJ", projChunks)});
}

Bytes obct() { return obctChunk({{0, 1}}); }
Bytes lgcy(const ProjectFixture& p = baseProject()) { return lgcyChunk(p); }
Bytes lang() { return langChunk({"en"}, 0); }

// An "LGCY" chunk around raw body bytes.
Bytes lgcyBody(const Bytes& body) { return chunk("LGCY", ByteWriter().u32(0).u32(0).bytes(body).take()); }

// A body of 0x450000 whose header is written by hand from the bank count on.
Bytes bodyWith(const std::function<void(ByteWriter&)>& afterName) {
  ByteWriter w;
  // The name comes before the bank count, so afterName has to go on with the bank count, the
  // language count, the banks, the root category and the tail, in that order.
  inlineString(w, "raw");
  afterName(w);
  return w.take();
}

void emptyTail(ByteWriter& w) {
  w.u32(0).u32(0).u32(0).i32(0);  // groups, settings, sound definitions, reverbs
  // The music data is laid out for 0x450000, the version chunkedWith writes by default, so a body
  // ending in this tail belongs in a form of that version.
  w.bytes(emptyMusic(0x450000));
}

// Writes the root's own fields and the number of its children, but no child. The caller must write
// that many categories next, unless the mismatch is what the row is about.
void rootOnly(ByteWriter& w, uint32_t subcategories) {
  inlineString(w, "master");
  w.f32(1).f32(0).u32(0).u32(0).u32(subcategories);
}

Bytes nestedCategories(int depth) {
  return bodyWith([depth](ByteWriter& w) {
    w.u32(0).u32(1);  // no banks, one language
    rootOnly(w, 1);
    for (int i = 0; i < depth; ++i) {
      inlineString(w, "c" + std::to_string(i));
      // Every category but the last announces one child, which makes a chain. For a depth of 64, i
      // = 0 to 62 write 1 and i = 63 writes 0. The root is not counted in depth, so the limit the
      // rows find is 64 levels below it.
      w.f32(1).f32(0).u32(0).u32(0).u32(i + 1 < depth ? 1 : 0);
    }
    emptyTail(w);
  });
}

// A project with nothing that refers to the string table, so that the table alone decides.
ProjectFixture withoutStrings() {
  ProjectFixture p = baseProject();
  // A bank stores string indices for its file name suffixes; with no bank left, even a table of
  // zero strings can load.
  p.banks.clear();
  return p;
}

// chunkedWith finds this STRR chunk by its tag and adds no table of its own, whatever the payload
// holds. A count of 0 in 4 bytes is complete and loads; the same count in 8 bytes leaves 4 unread
// and gives FMOD_ERR_INTERNAL.
Bytes withStrr(const Bytes& strrPayload) {
  return chunkedWith({obct(), lgcy(withoutStrings()), chunk("STRR", strrPayload), lang()});
}
// The payload is the language count, a length and text per language, then the default's index.
// With one language the only valid default is 0, so a default of 1 is refused.
Bytes withLang(const Bytes& langPayload) { return chunkedWith({obct(), lgcy(), chunk("LANG", langPayload)}); }
// A point takes 12 bytes, so three points and the count need 4 + 3 * 12 = 40. At 44 bytes some are
// left over, which is FMOD_ERR_INTERNAL, while a count that needs more than the chunk has is
// FMOD_ERR_FILE_BAD.
Bytes withEprp(const Bytes& payload) { return chunkedWith({obct(), lgcy(), chunk("EPRP", payload), lang()}); }
// The payload is an entry count, then 8 bytes per entry: a kind and its count. The large values
// are picked to wrap in 32 bits: 0x20000000 entries * 8 bytes is 2^32, and two counts of
// 0x80000000 name bytes also add up to 2^32, both of which become 0.
Bytes withObct(const Bytes& payload) { return chunkedWith({chunk("OBCT", payload), lgcy(), lang()}); }

// The writer lays the file out for the given version. The rows that patch the version word
// afterwards keep the layout of the file they started from.
Bytes recordFile(uint32_t fileversion) { return writeRecordFile(baseProject(fileversion)); }

// Works on a copy and writes v in the host's byte order; offset + 4 must not pass the end. In a
// chunked file the rows use offset 4 for the form's size, 8 for its type, 12 and 16 for the format
// chunk's tag and size and 20 for the version. A record file has its magic at 0 and its version at
// 4.
Bytes patched(Bytes b, size_t offset, uint32_t v) {
  std::memcpy(&b[offset], &v, 4);
  return b;
}

// build is a function, so a file is made when its test runs and not when the table is set up. what
// also becomes the test's name, so two rows must not give the same name after caseName.
struct RefusalRow {
  const char* what;
  std::function<Bytes()> build;
  int result;
};

// The rows do not depend on each other, because the test makes a new system for each. In general,
// data that ends before its chunk does gives FMOD_ERR_INTERNAL, and data that would run past its
// chunk gives FMOD_ERR_FILE_BAD. A limit that loads may stand beside its refused neighbour, as the
// nesting depths 64 and 65 do.
const RefusalRow kRows[] = {
    // Loads: the base files and the mutations the container must accept.
    {"base chunked file", [] { return writeChunkedFile(baseProject()); }, FMOD_OK},
    {"base record file", [] { return recordFile(0x00400000); }, FMOD_OK},
    {"record file 0x00070000", [] { return recordFile(0x00070000); }, FMOD_OK},
    {"format chunk size 8 still read as a fixed header",
     [] { return patched(writeChunkedFile(baseProject()), 16, 8); }, FMOD_OK},
    {"unknown chunk of odd size skipped with its pad",
     [] { return chunkedWith({obct(), chunk("ZZZZ", {1, 2, 3, 4, 5}), lgcy(), lang()}); }, FMOD_OK},
    {"nested list inside PROJ skipped", [] { return chunkedWith({obct(), list("SUBL", {lang()}), lgcy(), lang()}); },
     FMOD_OK},
    {"byte after the form, outside it",
     [] {
       Bytes b = writeChunkedFile(baseProject());
       // The form's size word is left as it was, so the extra byte lies outside the form and is
       // not read as a chunk.
       b.push_back(0);
       return b;
     },
     FMOD_OK},
    {"STRR count 0 size 4", [] { return withStrr(ByteWriter().u32(0).take()); }, FMOD_OK},
    {"EPRP three points in 40 bytes", [] { return withEprp(ByteWriter().i32(3).zeros(36).take()); }, FMOD_OK},
    {"EPRP negative count", [] { return withEprp(ByteWriter().i32(-4).take()); }, FMOD_OK},
    {"OBCT kind 33 skipped with its count", [] { return withObct(ByteWriter().u32(1).i32(33).u32(0xFFFFFFFF).take()); },
     FMOD_OK},
    {"no LANG: the body's language count", [] { return chunkedWith({obct(), lgcy()}); }, FMOD_OK},
    {"bank name with count 0",
     [] {
       return chunkedWith({obct(), lgcyBody(bodyWith([](ByteWriter& w) {
                             // With a name count of 0 no name bytes follow, and the root category
                             // starts right after the count.
                             w.u32(1).u32(1).u32(0).u32(10).zeros(12).u32(0);  // bank, name count 0
                             rootOnly(w, 0);
                             emptyTail(w);
                           }))});
     },
     FMOD_OK},
    {"bank name without a zero byte",
     [] {
       return chunkedWith({obct(), lgcyBody(bodyWith([](ByteWriter& w) {
                             // The count of 3 covers just the letters, so the name ends by its
                             // count and the root category follows directly after "c".
                             w.u32(1).u32(1).u32(0).u32(10).zeros(12).u32(3).text("abc");
                             rootOnly(w, 0);
                             emptyTail(w);
                           }))});
     },
     FMOD_OK},

    // Container refusals.
    {"magic neither RIFF nor FEV1", [] { return patched(recordFile(0x00400000), 0, 0x58585858); },
     FMOD_ERR_FORMAT},
    {"file shorter than its magic", [] { return Bytes{0x46, 0x45}; }, FMOD_ERR_FILE_EOF},
    {"record version 0x0006ffff", [] { return recordFile(0x0006ffff); }, FMOD_ERR_VERSION},
    {"record version 0x00450001", [] { return patched(recordFile(0x00400000), 4, 0x00450001); }, FMOD_ERR_VERSION},
    {"record version 0x00410000 (string indices without tables)", [] { return recordFile(0x00410000); },
     FMOD_ERR_VERSION},
    {"chunked version 0x00400000", [] { return patched(writeChunkedFile(baseProject()), 20, 0x00400000); },
     FMOD_ERR_FILE_BAD},
    {"chunked version 0x00450001", [] { return patched(writeChunkedFile(baseProject()), 20, 0x00450001); },
     FMOD_ERR_VERSION},
    {"form type not FEV", [] { return patched(writeChunkedFile(baseProject()), 8, 0x32564546); }, FMOD_ERR_FORMAT},
    {"first chunk not FMT", [] { return patched(writeChunkedFile(baseProject()), 12, 0x544d4658); }, FMOD_ERR_FILE_BAD},
    {"top-level chunk not LIST", [] { return form(0x450000, {chunk("LGCY", {})}); }, FMOD_ERR_FILE_BAD},
    {"first PROJ sub-chunk LANG", [] { return chunkedWith({lang(), obct(), lgcy()}); }, FMOD_ERR_FORMAT},
    {"byte after LIST inside the form",
     [] {
       Bytes b = chunkedWith({obct(), lgcy(), lang()});
       b.push_back(0);
       b.push_back(0);
       // The form's size leaves out the 8 bytes of its tag and size. Raising it takes the two
       // added bytes into the form, where a further top-level chunk is expected; without this step
       // they would be ignored, as in the row that loads with a trailing byte.
       return patched(b, 4, uint32_t(b.size() - 8));
     },
     FMOD_ERR_FILE_BAD},
    {"empty PROJ list creates no project", [] { return chunkedWith({}); }, FMOD_ERR_FILE_BAD},
    {"list of another type creates no project", [] { return form(0x450000, {list("OTHR", {obct(), lgcy()})}); },
     FMOD_ERR_FILE_BAD},
    {"OBCT without LGCY", [] { return chunkedWith({obct(), lang()}); }, FMOD_ERR_FILE_BAD},
    {"two OBCT", [] { return chunkedWith({obct(), lgcy(), obct()}); }, FMOD_ERR_FILE_BAD},
    {"two LGCY", [] { return chunkedWith({obct(), lgcy(), lgcy()}); }, FMOD_ERR_FILE_BAD},
    {"sub-chunk past its list",
     [] {
       Bytes b = chunkedWith({obct(), lgcy(), lang()});
       // LANG is the last chunk, so its header begins lang().size() bytes before the end, and its
       // size word comes 4 bytes after that. The sum holds only while LANG stays last in the list.
       return patched(b, b.size() - lang().size() + 4, 1000);  // LANG's size word
     },
     FMOD_ERR_FILE_BAD},

    // Table refusals.
    {"STRR count 0 size 8", [] { return withStrr(ByteWriter().u32(0).u32(0).take()); }, FMOD_ERR_INTERNAL},
    {"STRR size below 4", [] { return withStrr({0, 0}); }, FMOD_ERR_FILE_BAD},
    {"STRR offset outside the area", [] { return withStrr(ByteWriter().u32(1).u32(4).text("abc").u8(0).take()); },
     FMOD_ERR_FILE_BAD},
    {"STRR string without its zero", [] { return withStrr(ByteWriter().u32(2).u32(0).u32(2).text("a").u8(0).text("bc").take()); },
     FMOD_ERR_FILE_BAD},
    {"STRR offset table larger than the chunk", [] { return withStrr(ByteWriter().u32(1000).u32(0).take()); },
     FMOD_ERR_FILE_BAD},
    {"EPRP three points in 44 bytes", [] { return withEprp(ByteWriter().i32(3).zeros(40).take()); },
     FMOD_ERR_INTERNAL},
    {"EPRP count beyond the chunk", [] { return withEprp(ByteWriter().i32(1000000).zeros(12).take()); },
     FMOD_ERR_FILE_BAD},
    {"LANG with 33 languages",
     [] {
       ByteWriter w;
       w.u32(33);
       // The names and the default are written in full, so the chunk is complete in itself. Even
       // if it were cut to 32 names, it could not match the one language of the base body.
       for (int i = 0; i < 33; ++i) inlineString(w, "l");
       return withLang(w.u32(0).take());
     },
     FMOD_ERR_FILE_BAD},
    {"LANG default at the count", [] { return withLang(ByteWriter().u32(1).u32(2).text("e").u8(0).u32(1).take()); },
     FMOD_ERR_FILE_BAD},
    {"LANG length past the chunk", [] { return withLang(ByteWriter().u32(1).u32(200).text("e").u8(0).u32(0).take()); },
     FMOD_ERR_FILE_BAD},
    {"LANG count other than the body's",
     [] { return withLang(ByteWriter().u32(2).u32(2).text("e").u8(0).u32(2).text("f").u8(0).u32(0).take()); },
     FMOD_ERR_FILE_BAD},
    {"OBCT negative kind", [] { return withObct(ByteWriter().u32(1).i32(-1).u32(1).take()); }, FMOD_ERR_FILE_BAD},
    {"OBCT entries beyond the chunk", [] { return withObct(ByteWriter().u32(0x20000000).i32(0).u32(1).take()); },
     FMOD_ERR_FILE_BAD},
    {"OBCT count that overflows", [] { return withObct(ByteWriter().u32(1).i32(8).u32(0xFFFFFFFF).take()); },
     FMOD_ERR_FILE_BAD},
    {"OBCT name bytes that overflow",
     [] { return withObct(ByteWriter().u32(2).i32(19).u32(0x80000000).i32(20).u32(0x80000000).take()); },
     FMOD_ERR_FILE_BAD},

    // Body refusals.
    {"LGCY body shorter than its chunk",
     [] {
       Bytes body = writeBody(baseProject());
       // The zeros are added before the chunk is wrapped, so its size counts them and the body
       // ends 4 bytes before the chunk.
       body.push_back(0);
       body.push_back(0);
       body.push_back(0);
       body.push_back(0);
       return chunkedWith({obct(), lgcyBody(body), lang()});
     },
     FMOD_ERR_INTERNAL},
    {"body longer than its chunk",
     [] {
       Bytes body = writeBody(baseProject());
       // The chunk is wrapped after the cut and has a correct size; it is the body's last read
       // that goes past the end.
       body.resize(body.size() - 4);
       return chunkedWith({obct(), lgcyBody(body), lang()});
     },
     FMOD_ERR_FILE_BAD},
    // No language to choose: a bank would have no file name and no id to use.
    {"a project of no languages",
     [] {
       ProjectFixture p = baseProject();
       p.languageCount = 0;
       // LANG is left out on purpose: its one language would differ from the body's 0 and give
       // FMOD_ERR_FILE_BAD, as in the row on differing counts, and not the result wanted here.
       return chunkedWith({obct(), lgcy(p)});
     },
     FMOD_ERR_INVALID_PARAM},
    {"language count 33",
     [] {
       ProjectFixture p = baseProject();
       p.languageCount = 33;
       return chunkedWith({obct(), lgcy(p)});
     },
     FMOD_ERR_FILE_BAD},
    {"project name of 256 bytes",
     [] {
       ProjectFixture p = baseProject();
       p.name = std::string(256, 'n');
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_FILE_BAD},
    {"bank name of 300 bytes",
     [] {
       ProjectFixture p = baseProject();
       p.banks[0].name = std::string(300, 'b');
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_FILE_BAD},
    {"bank count beyond the body",
     [] {
       return chunkedWith({obct(), lgcyBody(bodyWith([](ByteWriter& w) {
                             // Announces 0x10000000 banks and writes none, so the root category's
                             // bytes stand where the first bank would be.
                             w.u32(0x10000000).u32(1);
                             rootOnly(w, 0);
                             emptyTail(w);
                           })),
                           lang()});
     },
     FMOD_ERR_FILE_BAD},
    {"subcategory count beyond the body",
     [] {
       return chunkedWith({obct(), lgcyBody(bodyWith([](ByteWriter& w) {
                             w.u32(0).u32(1);
                             // The root claims 0x01000000 children and the tail follows at once,
                             // so the body runs out long before the count is met.
                             rootOnly(w, 0x01000000);
                             emptyTail(w);
                           })),
                           lang()});
     },
     FMOD_ERR_FILE_BAD},
    {"category nesting at the limit", [] { return chunkedWith({obct(), lgcyBody(nestedCategories(64)), lang()}); },
     FMOD_OK},
    {"category nesting past the limit", [] { return chunkedWith({obct(), lgcyBody(nestedCategories(65)), lang()}); },
     FMOD_ERR_FILE_BAD},
    {"two sibling categories equal ignoring case",
     [] {
       ProjectFixture p = baseProject();
       p.root.children[0].children.push_back({"UI", 1.0f, 0.0f, 0, 0, {}});
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_EVENT_NAMECONFLICT},
    {"many sibling categories with one pair equal ignoring case",
     [] {
       ProjectFixture p = baseProject();
       for (int i = 0; i < 40; ++i) p.root.children[0].children.push_back({"c" + std::to_string(i), 1, 0, 0, 0, {}});
       // The siblings are "ui", "c0" to "c39" and then "C17", 42 in all. The equal pair is far
       // apart in the list, so comparing neighbours would not find it.
       p.root.children[0].children.push_back({"C17", 1.0f, 0.0f, 0, 0, {}});
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_EVENT_NAMECONFLICT},
    {"music comp chunk inside another",
     [] {
       ProjectFixture p = baseProject();
       // A music chunk's size comes before its tag and includes these 8 bytes. The outer 16 is its
       // own header plus the inner chunk of 8, so both sizes are right and the nesting alone is
       // refused.
       p.music = ByteWriter().u32(16).tag("comp").u32(8).tag("comp").take();
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_FILE_BAD},
    {"music chunk size below its header",
     [] {
       ProjectFixture p = baseProject();
       // A size of 4 cannot cover the 8 bytes of size and tag, so 8 is the least a chunk can
       // state.
       p.music = ByteWriter().u32(4).tag("comp").take();
       return chunkedWith({obct(), lgcy(p), lang()});
     },
     FMOD_ERR_FILE_BAD},
};

// The instantiated suite is called Project/Refusals. The plain tests further down share the word
// Refusals but do not use this fixture and get no parameter.
class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, MutationGivesItsResult) {
  const RefusalRow& row = GetParam();
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // Both snapshots are taken after init and before the load, so that what init sets up does not
  // count as a change made by the load.
  std::string before = fingerprint(system);
  int64_t blocks = FMOD::Memory::liveBlocks();
  FMOD::EventProjectI* p = nullptr;
  int r = loadBytes(system, row.build(), &p);
  EXPECT_EQ(r, row.result) << row.what;
  // Tests r and not row.result, so a file that should have loaded but was refused is checked for
  // leftovers as well.
  if (r != FMOD_OK) {
    EXPECT_EQ(fingerprint(system), before) << row.what;
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks) << row.what;
    EXPECT_EQ(p, nullptr);
  }
}

// Test names may hold letters, digits and underscores, while the descriptions contain spaces and
// punctuation, hence the way through caseName.
std::string refusalName(const ::testing::TestParamInfo<RefusalRow>& info) { return caseName(info.param.what); }

INSTANTIATE_TEST_SUITE_P(Project, Refusals, ::testing::ValuesIn(kRows), refusalName);

TEST(Refusals, MemoryLengthLimit) {
  // One byte more than the limit of 0x03200000, so that the second length also describes memory
  // that exists.
  std::vector<uint8_t> block(0x03200001, 0);
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD_EVENT_LOADINFO info{};
  info.size = sizeof info;
  info.loadfrommemory_length = 0x03200000;  // accepted: the zero bytes are no known magic
  // With loadfrommemory_length set, the name argument is the address of the data. A format error
  // shows that the length was accepted and the bytes were looked at; one byte more gives a
  // different error.
  EXPECT_EQ(system.load(reinterpret_cast<const char*>(block.data()), &info, nullptr), FMOD_ERR_FORMAT);
  info.loadfrommemory_length = 0x03200001;
  EXPECT_EQ(system.load(reinterpret_cast<const char*>(block.data()), &info, nullptr), FMOD_ERR_INVALID_PARAM);
}

TEST(Refusals, LoadBeforeInitAndMissingFile) {
  FMOD::EventSystemI system;
  // No file has to exist here: the missing init is reported, and not the missing file.
  EXPECT_EQ(system.load("x.fev", nullptr, nullptr), FMOD_ERR_INITIALIZATION);
  ASSERT_EQ(system.init(0), FMOD_OK);
  EXPECT_EQ(system.load("/nonexistent/x.fev", nullptr, nullptr), FMOD_ERR_FILE_NOTFOUND);
  EXPECT_EQ(system.setMediaPath(std::string(400, 'm').c_str()), FMOD_OK);
  // Together with the media path the name has 400 + 200 = 600 characters. It is refused as a
  // parameter and not as a file that was not found, although the path was accepted by itself.
  EXPECT_EQ(system.load(std::string(200, 'n').c_str(), nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
}

}  // namespace
}  // namespace projecttest
