// The device-identifier store: one stable identifier per domain and key, kept in a file under
// the documents directory and written whole.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "platform/ios/DeviceIdentifierStore.h"
#include "platform/ios/LaunchOptions.h"
#include "platform/ios/NSPathUtilities.h"
#include "tests/support/TempDirectory.h"

namespace {

// 8-4-4-4-12 upper-case hexadecimal digits, version 4, RFC 4122 variant.
bool isVersion4Uuid(const std::string& text) {
  if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && std::string("0123456789ABCDEF").find(text[i]) == std::string::npos) return false;
  }
  return true;
}

class IdentifierStore : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(_root.path().empty());
    ios::LaunchOptions options;
    options.writable = _root.path() + "/writable";  // made by the documents directory on first use
    ios::setLaunchOptions(options);
  }
  void TearDown() override { ios::setLaunchOptions(ios::LaunchOptions()); }

  std::string keyFile(const std::string& domain, const std::string& key) const {
    return ios::documentsDirectory() + ".device-identifiers/" + domain + "/" + key;
  }

  testsupport::TempDirectory _root{"identifier-store"};
};

TEST_F(IdentifierStore, GivesTheSameIdentifierForTheSameDomainAndKey) {
  const std::string first = ios::DeviceIdentifierStore::identifierFor("com.qorvane.client", "qorvane-device-uuid-1");
  EXPECT_TRUE(isVersion4Uuid(first)) << first;
  EXPECT_EQ(ios::DeviceIdentifierStore::identifierFor("com.qorvane.client", "qorvane-device-uuid-1"), first);

  std::set<std::string> others = {
      ios::DeviceIdentifierStore::identifierFor("com.qorvane.client", "qorvane-device-uuid-2"),
      ios::DeviceIdentifierStore::identifierFor("com.other.app", "qorvane-device-uuid-1"),
  };
  EXPECT_EQ(others.size(), 2u);
  EXPECT_EQ(others.count(first), 0u);
}

TEST_F(IdentifierStore, KeepsItInAFileWrittenWhole) {
  const std::string id = ios::DeviceIdentifierStore::identifierFor("com.qorvane.client", "k");
  std::ifstream in(keyFile("com.qorvane.client", "k"));
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, id);
  struct stat st;
  ASSERT_EQ(stat(keyFile("com.qorvane.client", "k").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "readable by others";

  // No temporary file stays behind.
  DIR* dir = opendir((ios::documentsDirectory() + ".device-identifiers/com.qorvane.client").c_str());
  ASSERT_NE(dir, nullptr);
  std::set<std::string> names;
  while (const dirent* e = readdir(dir)) names.insert(e->d_name);
  closedir(dir);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "k"}));
}

TEST_F(IdentifierStore, ReplacesADamagedFile) {
  const std::string id = ios::DeviceIdentifierStore::identifierFor("d", "k");
  std::ofstream(keyFile("d", "k"), std::ios::trunc) << "not an identifier\n";
  const std::string again = ios::DeviceIdentifierStore::identifierFor("d", "k");
  EXPECT_EQ(again.size(), 36u);
  EXPECT_NE(again, id);
  EXPECT_EQ(ios::DeviceIdentifierStore::identifierFor("d", "k"), again);
}

TEST_F(IdentifierStore, RefusesNamesThatLeaveTheStore) {
  for (const char* bad : {"", ".", "..", "a/b", "../x"}) {
    EXPECT_EQ(ios::DeviceIdentifierStore::identifierFor(bad, "k"), "") << bad;
    EXPECT_EQ(ios::DeviceIdentifierStore::identifierFor("d", bad), "") << bad;
  }
}

}  // namespace
