// Bank file names: the two rows for projects loaded with and without a directory, with and
// without a media path, per language, in the case the event system asks for; names that the
// kit's buffer cannot hold are refused and leave the rows as they were.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audiokit/EventSystemI.h"
#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace {

using FMOD::SoundBank;

// One bank "music" with two languages, loaded from memory, names not built yet.
class BankNames : public ::testing::Test {
 protected:
  // Inits the system with the flags, loads a one-bank project and hands back nothing but the
  // members, so bank() is usable only once this has passed. A failed ASSERT here leaves only this
  // helper, not the test that called it. A test that loads more than once has to release the
  // system first.
  void load(uint32_t flags, const std::string& bankName = "music") {
    ASSERT_EQ(system_.init(flags), FMOD_OK);
    projecttest::ProjectFixture p;
    p.languageCount = 2;
    projecttest::BankRecord b;
    b.name = bankName;
    b.ids = {{}, {}};
    b.suffixes = {0, 1};
    p.banks = {b};
    bytes_ = projecttest::writeChunkedFile(p, {"_en", "_Fr"}, {"english", "french"});
    ASSERT_EQ(projecttest::loadBytes(system_, bytes_, &project_), FMOD_OK);
    bank().languages[0].suffix = "_en";
    // The capital F shows what happens to the case of a suffix: it stays "_Fr" without flags, and
    // becomes "_FR" or "_fr" with them.
    bank().languages[1].suffix = "_Fr";
  }
  // Looked up on every call, because each load replaces project_ and with it the bank.
  SoundBank& bank() { return project_->banks[0]; }
  // A missing name comes back as null, from which no std::string may be built, so it is turned
  // into a text that can be compared.
  std::string name(int row, int language) {
    const char* n = bank().fileName(row, language);
    return n != nullptr ? n : "(none)";
  }

  FMOD::EventSystemI system_;
  std::vector<uint8_t> bytes_;
  FMOD::EventProjectI* project_ = nullptr;
};

// With hasDirectory, row 0 is prefixed by the directory and row 1 by the media path. Without it,
// row 0 takes the media path and row 1 has no prefix. A null prefix adds nothing.
struct RowsCase {
  const char* what;
  uint32_t flags;
  const char* mediaPath;
  const char* directory;
  bool hasDirectory;
  const char* row0[2];  // per language
  const char* row1[2];
};

// Case flags change the bank name, suffix and extension but not the prefix: with the lower case
// flag, "/Media/Sub/", "music" and "_Fr" give "/Media/Sub/music_fr.fsb".
const RowsCase ROWS_CASES[] = {
    {"full path, no media path", 0, nullptr, "/data/snd/", true,
     {"/data/snd/music_en.fsb", "/data/snd/music_Fr.fsb"}, {"music_en.fsb", "music_Fr.fsb"}},
    {"upper case keeps the directory", FMOD::EVENT_INIT_UPPERCASE_FILENAMES, nullptr, "/data/Snd/", true,
     {"/data/Snd/MUSIC_EN.FSB", "/data/Snd/MUSIC_FR.FSB"}, {"MUSIC_EN.FSB", "MUSIC_FR.FSB"}},
    {"lower case keeps the media path", FMOD::EVENT_INIT_LOWERCASE_FILENAMES, "/Media/", "/Media/Sub/", true,
     {"/Media/Sub/music_en.fsb", "/Media/Sub/music_fr.fsb"}, {"/Media/music_en.fsb", "/Media/music_fr.fsb"}},
    {"upper case wins over lower case", FMOD::EVENT_INIT_UPPERCASE_FILENAMES | FMOD::EVENT_INIT_LOWERCASE_FILENAMES, nullptr,
     "d/", true, {"d/MUSIC_EN.FSB", "d/MUSIC_FR.FSB"}, {"MUSIC_EN.FSB", "MUSIC_FR.FSB"}},
    {"from memory with a media path", 0, "/media/", "", false,
     {"/media/music_en.fsb", "/media/music_Fr.fsb"}, {"music_en.fsb", "music_Fr.fsb"}},
    {"from memory, nothing set", 0, nullptr, nullptr, false,
     {"music_en.fsb", "music_Fr.fsb"}, {"music_en.fsb", "music_Fr.fsb"}},
    {"directory with a backslash", 0, nullptr, "a\\", true,
     {"a\\music_en.fsb", "a\\music_Fr.fsb"}, {"music_en.fsb", "music_Fr.fsb"}},
    // Rows whose prefixes end alike may share their text; each must still read whole.
    {"media path ending the directory", FMOD::EVENT_INIT_UPPERCASE_FILENAMES, "Sub/", "/Media/Sub/", true,
     {"/Media/Sub/MUSIC_EN.FSB", "/Media/Sub/MUSIC_FR.FSB"}, {"Sub/MUSIC_EN.FSB", "Sub/MUSIC_FR.FSB"}},
    {"media path and directory alike", 0, "/m/", "/m/", true,
     {"/m/music_en.fsb", "/m/music_Fr.fsb"}, {"/m/music_en.fsb", "/m/music_Fr.fsb"}},
    {"media path longer than the directory", 0, "/long/media/", "d/", true,
     {"d/music_en.fsb", "d/music_Fr.fsb"}, {"/long/media/music_en.fsb", "/long/media/music_Fr.fsb"}},
};

TEST_F(BankNames, TwoRowsPerLanguage) {
  for (const RowsCase& c : ROWS_CASES) {
    SCOPED_TRACE(c.what);
    // The flags are given at init, so each case starts the system again. This also drops the
    // previous case's project, and project_ must not be used until load has set it anew.
    system_.release();
    load(c.flags);
    ASSERT_EQ(bank().init(c.mediaPath, c.directory, c.hasDirectory), FMOD_OK);
    for (int language = 0; language < 2; ++language) {
      EXPECT_EQ(name(0, language), c.row0[language]);
      EXPECT_EQ(name(1, language), c.row1[language]);
    }
    EXPECT_EQ(name(0, 2), "(none)");  // beyond the project's languages
    // The limit itself is already one past the last language index.
    EXPECT_EQ(name(0, SoundBank::MAX_LANGUAGES), "(none)");
  }
}

TEST_F(BankNames, NoSuffix) {
  load(0);
  // Has to follow load, which sets the suffix to "_en".
  bank().languages[0].suffix = nullptr;
  ASSERT_EQ(bank().init(nullptr, "/p/", true), FMOD_OK);
  EXPECT_EQ(name(0, 0), "/p/music.fsb");
  EXPECT_EQ(name(1, 0), "music.fsb");
}

// The whole name, ".fsb" and the zero included, must fit MAX_FILENAME_BYTES.
struct LengthCase {
  const char* what;
  // Includes the closing slash. Both languages' names have 12 characters, so a directory of
  // MAX_FILENAME_BYTES - 13 leaves exactly one byte for the zero.
  size_t directoryLength;
  FMOD_RESULT expected;
};

const LengthCase LENGTH_CASES[] = {
    {"fills the buffer", SoundBank::MAX_FILENAME_BYTES - 1 - std::string("music_Fr.fsb").size(), FMOD_OK},
    {"one byte over", SoundBank::MAX_FILENAME_BYTES - std::string("music_Fr.fsb").size(), FMOD_ERR_INVALID_PARAM},
    {"far over", 4000, FMOD_ERR_INVALID_PARAM},
};

TEST_F(BankNames, LongNamesAreRefusedWholeAndLeaveTheRows) {
  for (const LengthCase& c : LENGTH_CASES) {
    SCOPED_TRACE(c.what);
    system_.release();
    load(0);
    // Gives the rows known names first, so that a refused init can be seen to keep them.
    ASSERT_EQ(bank().init(nullptr, "/before/", true), FMOD_OK);
    // Counted with the old rows in place: a refusal that kept a new block or freed an old one
    // would change the number.
    int64_t blocks = FMOD::Memory::liveBlocks();
    std::string directory(c.directoryLength - 1, 'd');
    directory += "/";
    ASSERT_EQ(bank().init(nullptr, directory.c_str(), true), c.expected);
    if (c.expected == FMOD_OK) {
      EXPECT_EQ(name(0, 1), directory + "music_Fr.fsb");
      EXPECT_EQ(name(0, 1).size() + 1, SoundBank::MAX_FILENAME_BYTES);
    } else {
      EXPECT_EQ(name(0, 0), "/before/music_en.fsb");
      EXPECT_EQ(name(0, 1), "/before/music_Fr.fsb");
      EXPECT_EQ(name(1, 0), "music_en.fsb");
      EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
    }
  }
}

TEST_F(BankNames, CreateFilenameRefusesWithoutChangingItsOutput) {
  load(FMOD::EVENT_INIT_UPPERCASE_FILENAMES);
  FMOD::KitText out;
  ASSERT_EQ(bank().createFilename("pre/", "Bank", "_x", &out), FMOD_OK);
  EXPECT_STREQ(out.get(), "pre/BANK_X.FSB");
  std::string huge(SoundBank::MAX_FILENAME_BYTES, 'n');
  // The name alone takes up the whole buffer, before ".fsb" and the zero are added.
  EXPECT_EQ(bank().createFilename(nullptr, huge.c_str(), nullptr, &out), FMOD_ERR_INVALID_PARAM);
  // Only the bank name is required; a null prefix or suffix is accepted.
  EXPECT_EQ(bank().createFilename("p", nullptr, nullptr, &out), FMOD_ERR_INVALID_PARAM);
  EXPECT_STREQ(out.get(), "pre/BANK_X.FSB");
  // Makes the next kit allocation fail until -1 turns failing off again. The name differs from the
  // one in out, so a partial write would show.
  FMOD::Memory::failAfter(0);
  EXPECT_EQ(bank().createFilename("pre/", "other", nullptr, &out), FMOD_ERR_MEMORY);
  FMOD::Memory::failAfter(-1);
  EXPECT_STREQ(out.get(), "pre/BANK_X.FSB");
}

// Each part is copied by its length: every length up to well past the short copies, and
// each part in every position.
TEST_F(BankNames, EveryPartLengthIsCopiedWhole) {
  load(0);
  for (size_t length = 0; length <= 40; ++length) {
    SCOPED_TRACE(length);
    std::string part;
    // Neighbouring letters differ, so a byte dropped or copied to the wrong place changes the
    // text.
    for (size_t i = 0; i < length; ++i) part += char('a' + i % 26);
    // The bank name is tried from length 1 up, while the prefix and suffix also get the empty
    // text.
    const std::string bankName = part.empty() ? "b" : part;
    FMOD::KitText out;
    ASSERT_EQ(bank().createFilename(part.c_str(), "b", "_s", &out), FMOD_OK);
    EXPECT_EQ(std::string(out.get()), part + "b_s.fsb");
    ASSERT_EQ(bank().createFilename("p/", bankName.c_str(), nullptr, &out), FMOD_OK);
    EXPECT_EQ(std::string(out.get()), "p/" + bankName + ".fsb");
    ASSERT_EQ(bank().createFilename(nullptr, "b", part.c_str(), &out), FMOD_OK);
    EXPECT_EQ(std::string(out.get()), "b" + part + ".fsb");
  }
}

TEST_F(BankNames, MemoryFailuresLeaveTheRowsAsTheyWere) {
  load(0);
  ASSERT_EQ(bank().init(nullptr, "/old/", true), FMOD_OK);
  // Lets k allocations succeed before one fails, so each pass gets one step further into init. The
  // loop ends at the first k that covers all of init's allocations; until then every pass must
  // report the memory error and leave both rows old.
  for (int64_t k = 0;; ++k) {
    SCOPED_TRACE(k);
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::Memory::failAfter(k);
    FMOD_RESULT r = bank().init("/m/", "/new/", true);
    FMOD::Memory::failAfter(-1);
    if (r == FMOD_OK) {
      EXPECT_EQ(name(0, 1), "/new/music_Fr.fsb");
      EXPECT_EQ(name(1, 1), "/m/music_Fr.fsb");
      break;
    }
    ASSERT_EQ(r, FMOD_ERR_MEMORY);
    EXPECT_EQ(name(0, 0), "/old/music_en.fsb");
    // The old rows had no media path, so row 1 is the bare name; a "/m/" here would mean that the
    // failed init had replaced one row.
    EXPECT_EQ(name(1, 1), "music_Fr.fsb");
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  }
}

}  // namespace
