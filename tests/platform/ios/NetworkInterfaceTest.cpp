// The interface query behind the hardware address: if_nametoindex and the routing table's
// interface list, in the OS's message layout, from a fixed interface table.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ios/NetworkInterfaces.h"
#include "platform/ios/net/if.h"
#include "platform/ios/net/if_dl.h"
#include "platform/ios/sys/socket.h"
#include "platform/ios/sys/sysctl.h"

namespace {

class FixedInterfaces : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<ios::NetworkInterface> table = {{"en0", 4, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}}};
    ios::setNetworkInterfacesForTesting(&table);
  }
  void TearDown() override { ios::setNetworkInterfacesForTesting(nullptr); }

  int mib[6] = {CTL_NET, AF_ROUTE, 0, AF_LINK, NET_RT_IFLIST, 4};
};

TEST_F(FixedInterfaces, NamesTheIndex) {
  EXPECT_EQ(if_nametoindex("en0"), 4u);
  EXPECT_EQ(if_nametoindex("en1"), 0u);
  EXPECT_EQ(if_nametoindex(""), 0u);
}

TEST_F(FixedInterfaces, AnswersInTheMessageLayout) {
  size_t length = 0;
  ASSERT_EQ(sysctl(mib, 6, nullptr, &length, nullptr, 0), 0);
  ASSERT_GE(length, 126u);
  std::vector<unsigned char> buffer(length);
  ASSERT_EQ(sysctl(mib, 6, buffer.data(), &length, nullptr, 0), 0);
  EXPECT_EQ(length, buffer.size());

  // As a reader on the device finds it: the name's length at 112 + 5, the name at 112 + 8,
  // the six address bytes after the name.
  EXPECT_EQ(buffer[112 + 1], AF_LINK);
  EXPECT_EQ(buffer[117], 3);
  EXPECT_EQ(std::memcmp(&buffer[120], "en0", 3), 0);
  const unsigned char expected[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
  EXPECT_EQ(std::memcmp(&buffer[120 + buffer[117]], expected, 6), 0);

  if_msghdr header;
  std::memcpy(&header, buffer.data(), sizeof header);
  EXPECT_EQ(header.ifm_msglen, length);
  EXPECT_EQ(header.ifm_type, RTM_IFINFO);
  EXPECT_EQ(header.ifm_index, 4);
  sockaddr_dl link;
  std::memcpy(&link, buffer.data() + sizeof header, sizeof link);
  EXPECT_EQ(link.sdl_alen, 6);
  EXPECT_EQ(std::memcmp(LLADDR(&link), expected, 6), 0);
}

TEST_F(FixedInterfaces, RefusesWhatItCannotAnswer) {
  size_t length = 0;
  ASSERT_EQ(sysctl(mib, 6, nullptr, &length, nullptr, 0), 0);
  std::vector<unsigned char> buffer(length);

  size_t tooShort = length - 1;
  errno = 0;
  EXPECT_EQ(sysctl(mib, 6, buffer.data(), &tooShort, nullptr, 0), -1);
  EXPECT_EQ(errno, ENOMEM);

  int noSuchInterface[6] = {CTL_NET, AF_ROUTE, 0, AF_LINK, NET_RT_IFLIST, 9};
  EXPECT_EQ(sysctl(noSuchInterface, 6, nullptr, &length, nullptr, 0), -1);
  int otherQuery[6] = {CTL_NET, AF_ROUTE, 0, AF_LINK, 2, 4};
  EXPECT_EQ(sysctl(otherQuery, 6, nullptr, &length, nullptr, 0), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(sysctl(mib, 5, nullptr, &length, nullptr, 0), -1);
  int value = 1;
  EXPECT_EQ(sysctl(mib, 6, nullptr, &length, &value, sizeof value), -1);
  EXPECT_EQ(errno, EPERM);
}

TEST(NetworkInterfaces, AnEmptyTableHasNoEn0) {
  const std::vector<ios::NetworkInterface> none;
  ios::setNetworkInterfacesForTesting(&none);
  EXPECT_EQ(if_nametoindex("en0"), 0u);
  ios::setNetworkInterfacesForTesting(nullptr);
}

TEST(NetworkInterfaces, ReadsLinuxInterfacesFromSys) {
  // Every network namespace has a loopback interface, whose address is all zeros.
  ios::NetworkInterface loopback;
  ASSERT_TRUE(ios::readLinuxInterface("lo", loopback));
  EXPECT_EQ(loopback.name, "lo");
  EXPECT_GT(loopback.index, 0u);
  EXPECT_EQ(loopback.address, std::vector<uint8_t>(6, 0));

  ios::NetworkInterface unused;
  EXPECT_FALSE(ios::readLinuxInterface("no-such-interface", unused));
  EXPECT_FALSE(ios::readLinuxInterface("../lo", unused));
  // The machine's own en0, if any, never stands for the loopback.
  for (const ios::NetworkInterface& i : ios::networkInterfaces()) {
    EXPECT_EQ(i.name, "en0");
    EXPECT_NE(i.address, std::vector<uint8_t>(6, 0));
  }
}

}  // namespace
