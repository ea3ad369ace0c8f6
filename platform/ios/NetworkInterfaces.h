// The network interfaces that the OS stand-in shows: "en0" stands for one Linux interface,
// the one --mac-interface names or else the first that is up and has an Ethernet address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ios {

struct NetworkInterface {
  std::string name;  // as the OS names it ("en0")
  unsigned int index = 0;
  std::vector<uint8_t> address;  // hardware address
};

// Reads a Linux interface's index and hardware address from /sys/class/net; false when there is
// no such interface or it has no 6-byte address. The result keeps the Linux name.
bool readLinuxInterface(const std::string& linuxName, NetworkInterface& out);

// The interfaces by their OS names: none, or "en0" alone.
std::vector<NetworkInterface> networkInterfaces();

// For tests: answer from table instead of the machine; null goes back to the machine.
void setNetworkInterfacesForTesting(const std::vector<NetworkInterface>* table);

}  // namespace ios
