// The device-information string of AppController and the hardware address of "en0", read
// from the routing table's interface list.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "client/ios/AppController.h"
#include "platform/ios/DeviceIdentifierStore.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIScreen.h"
#include "platform/ios/net/if.h"
#include "platform/ios/net/if_dl.h"
#include "platform/ios/sys/socket.h"
#include "platform/ios/sys/sysctl.h"

#ifndef QORVANE_DEVICE_ID_DOMAIN
#error "QORVANE_DEVICE_ID_DOMAIN is a build setting (client/ios/CMakeLists.txt)"
#endif
#ifndef QORVANE_DEVICE_ID_KEY
#error "QORVANE_DEVICE_ID_KEY is a build setting (client/ios/CMakeLists.txt)"
#endif

// getPhoneState joins key=value pairs with commas in a fixed order, taking the identifier from the
// store, the model and system from the device, the size from the main screen and the address from
// macaddress. macaddress asks sysctl for the link-level data of "en0" and formats six bytes from
// it.
std::string AppController::getPhoneState() {
  const std::string identifier =
      ios::DeviceIdentifierStore::identifierFor(QORVANE_DEVICE_ID_DOMAIN, QORVANE_DEVICE_ID_KEY);
  UIDevice* device = UIDevice::currentDevice();
  std::string state;
  state += "udid=" + identifier;
  state += ",device_model=" + device->model();

  // Both sizes stay 0 when there is no main screen, so their keys still appear.
  int width = 0;
  int height = 0;
  if (UIScreen* screen = UIScreen::mainScreen()) {
    // UIKit gives bounds in points rather than pixels; the casts drop any fraction.
    const CGRect bounds = screen->bounds();
    width = static_cast<int>(bounds.size.width);
    height = static_cast<int>(bounds.size.height);
  }
  char number[16];
  std::snprintf(number, sizeof number, "%d", width);
  state += std::string(",device_width=") + number;
  std::snprintf(number, sizeof number, "%d", height);
  state += std::string(",device_height=") + number;

  state += ",os_name=" + device->systemName();
  state += ",os_ver=" + device->systemVersion();
  // Without an address the key stays, with an empty value, so that readers find all seven.
  state += ",mac_addr=" + macaddress().value_or("");
  return state;
}

std::optional<std::string> AppController::macaddress() {
  int mib[6];
  mib[0] = CTL_NET;
  mib[1] = AF_ROUTE;
  mib[2] = 0;
  mib[3] = AF_LINK;
  mib[4] = NET_RT_IFLIST;
  // The last element limits the list to one interface. Index 0 means that no interface has this
  // name.
  if ((mib[5] = static_cast<int>(if_nametoindex("en0"))) == 0) return std::nullopt;

  size_t len = 0;
  // With a null buffer sysctl only reports the size needed; the second call fills the buffer and
  // can still fail if the list has grown since.
  if (sysctl(mib, 6, nullptr, &len, nullptr, 0) < 0) return std::nullopt;
  char* buf = static_cast<char*>(std::malloc(len));
  if (buf == nullptr) return std::nullopt;
  if (sysctl(mib, 6, buf, &len, nullptr, 0) < 0) {
    std::printf("Error: sysctl, take 2");
    std::free(buf);
    return std::nullopt;
  }

  // The interface message header, then the link-level address: its name, then the hardware address.
  const if_msghdr* ifm = reinterpret_cast<const if_msghdr*>(buf);
  // Adding 1 to the typed pointer steps over one whole header, and LLADDR then skips the interface
  // name stored ahead of the address bytes.
  const sockaddr_dl* sdl = reinterpret_cast<const sockaddr_dl*>(ifm + 1);
  const unsigned char* ptr = reinterpret_cast<const unsigned char*>(LLADDR(sdl));
  // Six bytes at two digits each, plus the closing zero, make 13. The bytes are read as unsigned
  // so that 0xab prints as ab without sign extension.
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", ptr[0], ptr[1], ptr[2], ptr[3], ptr[4], ptr[5]);
  // Freed only after formatting, because ptr points into buf.
  std::free(buf);

  std::string address = text;
  for (char& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return address;
}
