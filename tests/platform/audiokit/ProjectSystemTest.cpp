// Projects in one event system: ids, merged categories, the name already loaded, the id
// cycle, category paths, and release putting the system back to its start.
#include <gtest/gtest.h>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

Bytes namedProject(const std::string& name, std::vector<CategoryRecord> categories = {}) {
  ProjectFixture p;
  p.name = name;
  p.root.children = std::move(categories);
  return writeChunkedFile(p);
}

TEST(ProjectSystem, TwoProjectsShareTheCategoryTreeIgnoringCase) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* a = nullptr;
  FMOD::EventProjectI* b = nullptr;
  ASSERT_EQ(loadBytes(system, namedProject("a", {{"sfx", 0.5f, 0.0f, 0, 0, {{"ui", 1.0f, 0.0f, 0, 0, {}}}}}), &a),
            FMOD_OK);
  // Without overrideCategoryValues the earlier "sfx" keeps its volume and playback values.
  ASSERT_EQ(loadBytes(system, namedProject("b", {{"SFX", 0.25f, 0.0f, 7, 1, {{"UI", 1, 0, 0, 0, {}},
                                                                           {"menu", 1, 0, 0, 0, {}}}},
                                                  {"voice", 1, 0, 0, 0, {}}}),
                      &b),
            FMOD_OK);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(b->id, 2);
  EXPECT_EQ(fingerprint(system),
            "projects=2 events=0 table=0 music=music repos=0 reverbs= tree=master{1.000000,0.000000,0,0 "
            "music{1.000000,0.000000,0,0} sfx{0.500000,0.000000,0,0 ui{1.000000,0.000000,0,0} "
            "menu{1.000000,0.000000,0,0}} voice{1.000000,0.000000,0,0}}");
  FMOD::EventCategoryI* menu = nullptr;
  ASSERT_EQ(system.getCategory("Sfx/MENU", &menu), FMOD_OK);
  EXPECT_STREQ(menu->parent->name.get(), "sfx");

  EXPECT_EQ(loadBytes(system, namedProject("a", {{"new", 1, 0, 0, 0, {}}})), FMOD_ERR_EVENT_ALREADY_LOADED);
  EXPECT_EQ(system.projectCount(), 2u);
  EXPECT_EQ(system.masterCategory()->findChild("new", 3), nullptr);
  // Names are compared byte for byte: "A" is another project.
  EXPECT_EQ(loadBytes(system, namedProject("A")), FMOD_OK);
}

// Names of every length meet their other-case spelling, through the name index (more
// than a few siblings) as well as the direct comparison; bytes that only look like
// letters one bit apart stay apart.
TEST(ProjectSystem, CategoryNamesMeetIgnoringCaseAtEveryLength) {
  for (size_t siblings : {size_t(1), size_t(30)}) {
    std::vector<CategoryRecord> lower, upper;
    for (size_t length = 1; length <= siblings && length <= 30; ++length) {
      std::string name;
      for (size_t i = 0; i < length; ++i) name += char('a' + (i * 7 + length) % 26);
      lower.push_back({name, 1, 0, 0, 0, {}});
      for (char& c : name) c = char(c - 'a' + 'A');
      upper.push_back({name, 1, 0, 0, 0, {}});
    }
    for (const char* apart : {"@x", "[x", "\xc1x", "\x7fx"}) lower.push_back({apart, 1, 0, 0, 0, {}});
    for (const char* apart : {"`x", "{x", "\xe1x", "\x5fx"}) upper.push_back({apart, 1, 0, 0, 0, {}});
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    ASSERT_EQ(loadBytes(system, namedProject("lower", {{"sfx", 1, 0, 0, 0, lower}})), FMOD_OK);
    ASSERT_EQ(loadBytes(system, namedProject("upper", {{"SFX", 1, 0, 0, 0, upper}})), FMOD_OK);
    FMOD::EventCategoryI* sfx = nullptr;
    ASSERT_EQ(system.getCategory("sfx", &sfx), FMOD_OK);
    // The letters merged; the four look-alike pairs did not.
    EXPECT_EQ(sfx->children.count(), lower.size() + 4) << siblings;
    // Within one project, a sibling spelled in the other case is a conflict.
    std::vector<CategoryRecord> both = lower;
    both.push_back(upper[siblings - 1]);
    FMOD::EventSystemI fresh;
    ASSERT_EQ(fresh.init(0), FMOD_OK);
    EXPECT_EQ(loadBytes(fresh, namedProject("both", {{"sfx", 1, 0, 0, 0, both}})), FMOD_ERR_EVENT_NAMECONFLICT)
        << siblings;
  }
}

TEST(ProjectSystem, ProjectIdsCycleAndRunOut) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  for (int i = 1; i <= 128; ++i) {
    FMOD::EventProjectI* p = nullptr;
    ASSERT_EQ(loadBytes(system, namedProject("p" + std::to_string(i)), &p), FMOD_OK);
    ASSERT_EQ(p->id, i % 128);  // 1, 2, ... 127, then 0
  }
  EXPECT_EQ(loadBytes(system, namedProject("one too many")), FMOD_ERR_EVENT_MAXPROJECTS);
  EXPECT_EQ(system.projectCount(), 128u);
}

TEST(ProjectSystem, CategoryPaths) {
  FMOD::EventSystemI system;
  FMOD::EventCategoryI* c = nullptr;
  EXPECT_EQ(system.getCategory("master", &c), FMOD_ERR_INITIALIZATION);
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, namedProject("paths", {{"sfx", 1, 0, 0, 0, {{"ui", 1, 0, 0, 0, {{"", 1, 0, 0, 0, {}}}}}}})),
            FMOD_OK);
  struct Row {
    const char* path;
    int result;
    const char* found;
  } rows[] = {
      {"MASTER", FMOD_OK, "master"}, {"music", FMOD_OK, "music"},  {"sfx/ui", FMOD_OK, "ui"},
      {"sfx/ui/", FMOD_OK, ""},      {"music/", FMOD_ERR_INVALID_PARAM, nullptr},
      {"master/music", FMOD_ERR_EVENT_NOTFOUND, nullptr},          {"sfx/none", FMOD_ERR_EVENT_NOTFOUND, nullptr},
  };
  for (const Row& row : rows) {
    c = nullptr;
    EXPECT_EQ(system.getCategory(row.path, &c), row.result) << row.path;
    if (row.found != nullptr) {
      ASSERT_NE(c, nullptr) << row.path;
      EXPECT_STREQ(c->name.get(), row.found) << row.path;
    }
  }
  EXPECT_EQ(system.getCategory(nullptr, &c), FMOD_ERR_INVALID_PARAM);
}

TEST(ProjectSystem, ReleaseResetsEverything) {
  int64_t blocks = FMOD::Memory::liveBlocks();
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  const std::string fresh = fingerprint(system);
  ASSERT_EQ(loadBytes(system, namedProject("x", {{"sfx", 1, 0, 0, 0, {}}})), FMOD_OK);
  system.release();
  EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  ASSERT_EQ(system.init(0), FMOD_OK);
  EXPECT_EQ(fingerprint(system), fresh);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, namedProject("x"), &p), FMOD_OK);
  EXPECT_EQ(p->id, 1);  // the id given last starts again from 0
}

}  // namespace
}  // namespace projecttest
