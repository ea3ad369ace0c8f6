// Events found by path "project/group/.../event": which paths find which event, how names
// are compared, and the instances handed out from an event's table or its project's pool.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

EventRecord named(const std::string& name, int32_t maxInstances = 1) {
  EventRecord e;
  e.name = name;
  e.maxInstances = maxInstances;
  return e;
}

GroupRecord group(const std::string& name, std::vector<EventRecord> events, std::vector<GroupRecord> subgroups = {}) {
  GroupRecord g;
  g.name = name;
  g.events = std::move(events);
  g.subgroups = std::move(subgroups);
  return g;
}

Bytes recordProject(const std::string& name, std::vector<GroupRecord> groups) {
  ProjectFixture p;
  p.fileversion = 0x00400000;
  p.name = name;
  p.groups = std::move(groups);
  p.settings = {SettingsRecord{}};
  return writeRecordFile(p);
}

// Two projects: "ui" with nested groups and names that differ only in case from their
// lookups, and "music".
class EventLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(system.init(0), FMOD_OK);
    GroupRecord deep = group("deep", {named("click")}, {group("er", {named("x")})});
    GroupRecord menu = group("menu", {named("click"), named("Hover")}, {deep});
    ASSERT_EQ(loadBytes(system, recordProject("ui", {menu, group("Combat", {named("hit")})})), FMOD_OK);
    ASSERT_EQ(loadBytes(system, recordProject("music", {group("themes", {named("battle")})})), FMOD_OK);
  }
  FMOD::EventSystemI system;
};

struct PathRow {
  const char* path;
  int result;
  const char* event;  // name of the event found
  const char* group;  // name of its group
};

TEST_F(EventLookup, PathsFindTheirEvents) {
  const PathRow rows[] = {
      {"ui/menu/click", FMOD_OK, "click", "menu"},
      {"ui/MENU/CLICK", FMOD_OK, "click", "menu"},
      {"ui/menu/hover", FMOD_OK, "Hover", "menu"},
      {"ui/combat/HIT", FMOD_OK, "hit", "Combat"},
      {"ui/menu/deep/click", FMOD_OK, "click", "deep"},
      {"ui/Menu/Deep/ER/x", FMOD_OK, "x", "er"},
      {"music/themes/battle", FMOD_OK, "battle", "themes"},
      // Projects are told apart byte for byte, as loads tell them apart.
      {"UI/menu/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"Music/themes/battle", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"nope/menu/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/nope/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu/nope", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      // A group is not an event, a subgroup is not a top group, and every part counts.
      {"ui/menu", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu/deep", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/deep/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu/click/", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu//click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui//menu/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu/clic", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/menu/clicks", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui/themes/battle", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"ui", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
      {"/menu/click", FMOD_ERR_EVENT_NOTFOUND, nullptr, nullptr},
  };
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.path);
    FMOD::EventI* instance = reinterpret_cast<FMOD::EventI*>(1);
    EXPECT_EQ(system.getEvent(row.path, 0, &instance), row.result);
    if (row.result != FMOD_OK) {
      EXPECT_EQ(instance, nullptr);
      continue;
    }
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->original, nullptr);
    EXPECT_STREQ(instance->original->name.get(), row.event);
    EXPECT_STREQ(instance->original->group->name.get(), row.group);
    instance->inUse = false;  // given back, as a release does
  }
}

TEST_F(EventLookup, RefusesWithoutNameOrPlace) {
  FMOD::EventI* instance = nullptr;
  EXPECT_EQ(system.getEvent(nullptr, 0, &instance), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(system.getEvent("ui/menu/click", 0, nullptr), FMOD_ERR_INVALID_PARAM);
  FMOD::EventSystemI idle;
  EXPECT_EQ(idle.getEvent("ui/menu/click", 0, &instance), FMOD_ERR_INITIALIZATION);
  EXPECT_EQ(instance, nullptr);
}

// Of two events with one path (names equal ignoring case), the first in the project is found.
TEST(EventLookupNames, FirstOfTwoEqualPathsWins) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  EventRecord first = named("Same"), second = named("same");
  first.volume = 0.25f;
  second.volume = 0.75f;
  ASSERT_EQ(loadBytes(system, recordProject("p", {group("g", {first, second}), group("G", {named("other")})})),
            FMOD_OK);
  FMOD::EventI* instance = nullptr;
  ASSERT_EQ(system.getEvent("p/g/same", 0, &instance), FMOD_OK);
  EXPECT_EQ(instance->original->volume, 0.25f);
  // The second group of the same name hides nothing of its own path.
  EXPECT_EQ(system.getEvent("p/g/other", 0, &instance), FMOD_OK);
}

TEST(EventLookupInstances, ComeFromTheEventsTableAndAreReused) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, recordProject("p", {group("g", {named("two", 2)})})), FMOD_OK);
  FMOD::EventI *a = nullptr, *b = nullptr, *c = nullptr;
  ASSERT_EQ(system.getEvent("p/g/two", 0, &a), FMOD_OK);
  ASSERT_EQ(system.getEvent("p/g/two", 0, &b), FMOD_OK);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->original, b->original);
  EXPECT_EQ(a->original->instances[0], a);
  EXPECT_EQ(a->original->instances[1], b);
  // Both slots are in use.
  EXPECT_EQ(system.getEvent("p/g/two", 0, &c), FMOD_ERR_EVENT_FAILED);
  EXPECT_EQ(c, nullptr);
  b->inUse = false;
  ASSERT_EQ(system.getEvent("p/g/two", 0, &c), FMOD_OK);
  EXPECT_EQ(c, b);
  EXPECT_TRUE(c->inUse);
}

TEST(EventLookupInstances, PoolEventsShareTheProjectsPool) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  EventRecord a = named("a", 5), b = named("b", 5);
  a.typeWord = b.typeWord = 0x18;  // simple, with bit 0x10: from the pool when there is one
  ProjectFixture p;
  p.fileversion = 0x00400000;
  p.name = "p";
  p.groups = {group("g", {a, b})};
  p.settings = {SettingsRecord{}};
  p.soundDefs = {SoundDefRecord{}};
  Bytes bytes = writeRecordFile(p);
  FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
  info.instancePoolSize = 1;
  ASSERT_EQ(system.load(reinterpret_cast<const char*>(bytes.data()), &info, nullptr), FMOD_OK);

  FMOD::EventI *first = nullptr, *other = nullptr, *again = nullptr;
  ASSERT_EQ(system.getEvent("p/g/a", 0, &first), FMOD_OK);
  EXPECT_EQ(first->original->instances, nullptr);  // no table of its own
  EXPECT_EQ(system.getEvent("p/g/b", 0, &other), FMOD_ERR_EVENT_FAILED);
  first->inUse = false;
  ASSERT_EQ(system.getEvent("p/g/b", 0, &other), FMOD_OK);
  EXPECT_STREQ(other->original->name.get(), "b");
  other->inUse = false;
  ASSERT_EQ(system.getEvent("p/g/b", 0, &again), FMOD_OK);
  EXPECT_EQ(again, other);
}

// A chunked project's names are string indices until the load resolves them; its events
// are found by the resolved names.
TEST(EventLookupNames, ChunkedProjectsByTheirResolvedNames) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ProjectFixture p;
  p.name = "chunked";
  GroupRecord g = group("", {named(""), named("")});
  g.nameIndex = 0;
  g.events[0].nameIndex = 1;
  g.events[1].nameIndex = 2;
  p.groups = {g};
  ASSERT_EQ(loadBytes(system, writeChunkedFile(p, {"Weapons", "fire", "reload"})), FMOD_OK);
  FMOD::EventI* instance = nullptr;
  ASSERT_EQ(system.getEvent("chunked/weapons/RELOAD", 0, &instance), FMOD_OK);
  EXPECT_STREQ(instance->original->name.get(), "reload");
  EXPECT_EQ(system.getEvent("chunked/Weapons/fire", 0, &instance), FMOD_OK);
  EXPECT_EQ(system.getEvent("chunked/0/1", 0, &instance), FMOD_ERR_EVENT_NOTFOUND);
}

// Events whose names the system was told to skip cannot be found by path.
TEST(EventLookupNames, NamelessEventsAreNotFound) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_DONTUSENAMES), FMOD_OK);
  ASSERT_EQ(loadBytes(system, recordProject("p", {group("g", {named("e")})})), FMOD_OK);
  FMOD::EventI* instance = nullptr;
  EXPECT_EQ(system.getEvent("p/g/e", 0, &instance), FMOD_ERR_EVENT_NOTFOUND);
}

}  // namespace
}  // namespace projecttest
