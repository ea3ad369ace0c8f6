// The device-information string: its seven keys in order, the screen and device settings
// they report, and the hardware address read through the interface query.
#include <gtest/gtest.h>

#include "client/ios/AppController.h"
#include "platform/ios/DeviceIdentifierStore.h"
#include "platform/ios/LaunchOptions.h"
#include "platform/ios/NetworkInterfaces.h"
#include "tests/support/TempDirectory.h"

namespace {

class PhoneState : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(_writable.path().empty()); }
  void TearDown() override {
    ios::setNetworkInterfacesForTesting(nullptr);
    ios::setLaunchOptions(ios::LaunchOptions());
  }

  void playDevice(int width, int height, const char* model, const char* version,
                  const std::vector<ios::NetworkInterface>& interfaces) {
    ios::LaunchOptions options;
    options.writable = _writable.path();
    options.screenWidth = width;
    options.screenHeight = height;
    options.model = model;
    options.osVersion = version;
    ios::setLaunchOptions(options);
    ios::setNetworkInterfacesForTesting(&interfaces);
  }

  testsupport::TempDirectory _writable{"phone-state"};
};

const std::vector<ios::NetworkInterface> kEn0 = {{"en0", 5, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}}};

TEST_F(PhoneState, GivesTheSevenKeysInOrder) {
  struct Case {
    int width, height;
    const char* model;
    const char* version;
    std::vector<ios::NetworkInterface> interfaces;
    const char* afterUdid;
  };
  const Case cases[] = {
      {320, 568, "iPhone", "7.0", kEn0,
       ",device_model=iPhone,device_width=320,device_height=568,os_name=iPhone OS,os_ver=7.0,mac_addr=0A1B2C3D4E5F"},
      {768, 1024, "iPad", "5.1.1", kEn0,
       ",device_model=iPad,device_width=768,device_height=1024,os_name=iPhone OS,os_ver=5.1.1,mac_addr=0A1B2C3D4E5F"},
      // The address follows whatever name length the interface has.
      {320, 480, "iPod touch", "6.0", {{"en0", 2, {0xff, 0x00, 0x01, 0x80, 0x7f, 0xa0}}},
       ",device_model=iPod touch,device_width=320,device_height=480,os_name=iPhone OS,os_ver=6.0,mac_addr=FF0001807FA0"},
      {320, 480, "iPhone", "7.0", {},
       ",device_model=iPhone,device_width=320,device_height=480,os_name=iPhone OS,os_ver=7.0,mac_addr="},
      {320, 480, "iPhone", "7.0", {{"en1", 3, {1, 2, 3, 4, 5, 6}}},
       ",device_model=iPhone,device_width=320,device_height=480,os_name=iPhone OS,os_ver=7.0,mac_addr="},
  };
  for (const Case& c : cases) {
    playDevice(c.width, c.height, c.model, c.version, c.interfaces);
    const std::string udid = ios::DeviceIdentifierStore::identifierFor(QORVANE_DEVICE_ID_DOMAIN, QORVANE_DEVICE_ID_KEY);
    ASSERT_EQ(udid.size(), 36u);
    EXPECT_EQ(AppController::getPhoneState(), "udid=" + udid + c.afterUdid);
  }
}

TEST_F(PhoneState, TheUdidStaysTheSameFromCallToCall) {
  playDevice(320, 480, "iPhone", "7.0", kEn0);
  const std::string first = AppController::getPhoneState();
  EXPECT_EQ(first.find(",device_model="), 5u + 36u);
  EXPECT_EQ(AppController::getPhoneState(), first);
  EXPECT_EQ(std::string(QORVANE_DEVICE_ID_KEY).size(), 21u);
}

TEST_F(PhoneState, MacaddressIsNilWithoutEn0) {
  playDevice(320, 480, "iPhone", "7.0", {});
  EXPECT_EQ(AppController::macaddress(), std::nullopt);
  playDevice(320, 480, "iPhone", "7.0", kEn0);
  EXPECT_EQ(AppController::macaddress(), std::optional<std::string>("0A1B2C3D4E5F"));
}

}  // namespace
