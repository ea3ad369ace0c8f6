// The network-interface query of the OS stand-in: if_nametoindex and the routing table's
// interface list, answered from a Linux interface (or a table that a test gives).
#include "platform/ios/NetworkInterfaces.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/ios/LaunchOptions.h"
#include "platform/ios/net/if.h"
#include "platform/ios/net/if_dl.h"
#include "platform/ios/sys/socket.h"
#include "platform/ios/sys/sysctl.h"

namespace ios {

namespace {

// Answers if_nametoindex and sysctl from one source, networkInterfaces, so that a program can turn
// a name into an index and the index into a hardware address. That source gives the test table
// when one is set, and otherwise reads a Linux interface from /sys/class/net and renames it to
// this name. Nothing is cached, so each call looks at the machine again. The sysctl answer is laid
// out by interfaceListEntry as a message header followed by a link-level address.
const char kEthernetName[] = "en0";

// An empty optional means the machine is asked, while a table that is set but has no entries means
// there are no interfaces.
std::optional<std::vector<NetworkInterface>>& testTable() {
  static std::optional<std::vector<NetworkInterface>> table;
  return table;
}

bool readLine(const std::string& path, std::string& line) {
  std::ifstream in(path);
  return static_cast<bool>(std::getline(in, line));
}

// "aa:bb:cc:dd:ee:ff" into six bytes.
bool parseHardwareAddress(const std::string& text, std::vector<uint8_t>& out) {
  // Six pairs and five colons make 17 characters, so i takes 0, 3, 6, 9, 12 and 15, and the colon
  // test skips the last pair, which has none after it.
  if (text.size() != 17) return false;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < 17; i += 3) {
    if (i + 2 < 17 && text[i + 2] != ':') return false;
    char* end = nullptr;
    const std::string pair = text.substr(i, 2);
    unsigned long value = std::strtoul(pair.c_str(), &end, 16);
    // strtoul would accept a leading space or sign, so the first character must itself be a hex
    // digit; the end test refuses a bad second one, as in "1g".
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
    bytes.push_back(static_cast<uint8_t>(value));
  }
  out = bytes;
  return true;
}

bool isAllZero(const std::vector<uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// A state file that cannot be read, or a state other than "up" such as "unknown", counts as not
// up.
bool isUp(const std::string& linuxName) {
  std::string state;
  return readLine("/sys/class/net/" + linuxName + "/operstate", state) && state == "up";
}

// The interface with a real Ethernet address (the loopback's is all zeros), those that are up
// before those that are down (a machine may have idle virtual ones), then by index.
std::optional<NetworkInterface> firstLinuxEthernet() {
  std::optional<NetworkInterface> best;
  bool bestIsUp = false;
  DIR* dir = opendir("/sys/class/net");
  if (dir == nullptr) return best;
  while (const dirent* entry = readdir(dir)) {
    NetworkInterface candidate;
    if (entry->d_name[0] == '.' || !readLinuxInterface(entry->d_name, candidate) || isAllZero(candidate.address)) {
      continue;
    }
    const bool up = isUp(entry->d_name);
    // readdir gives no useful order, so each candidate is compared with the best so far. With down
    // 2, up 5, up 3 and down 1 in turn, the choice goes 2, 5, 3 and stays at 3.
    if (!best || (up && !bestIsUp) || (up == bestIsUp && candidate.index < best->index)) {
      best = candidate;
      bestIsUp = up;
    }
  }
  closedir(dir);
  return best;
}

// The result points into table, so it is good only as long as the caller keeps that table.
const NetworkInterface* findByIndex(const std::vector<NetworkInterface>& table, unsigned index) {
  for (const NetworkInterface& i : table) {
    if (i.index == index) return &i;
  }
  return nullptr;
}

// Rounds up to a multiple of 4: 20 stays 20, and 21 becomes 24.
size_t roundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

// The interface message and its link-level address, as the routing table lists an interface.
std::vector<uint8_t> interfaceListEntry(const NetworkInterface& interface) {
  const size_t nameLength = std::min<size_t>(interface.name.size(), 255);
  // The name takes its share first and the address gets what is left of 255, so that both lengths
  // fit their one-byte fields.
  const size_t addressLength = std::min<size_t>(interface.address.size(), 255 - nameLength);
  // A short name and address still give a whole sockaddr_dl, so a reader may copy the full
  // structure.
  const size_t linkLength = std::max(sizeof(sockaddr_dl), offsetof(sockaddr_dl, sdl_data) + nameLength + addressLength);
  // The zero fill covers the padding and the fields not set below. The message length counts the
  // padding; sdl_len does not.
  std::vector<uint8_t> buffer(sizeof(if_msghdr) + roundUp4(linkLength), 0);

  if_msghdr header{};
  header.ifm_msglen = static_cast<uint16_t>(buffer.size());
  header.ifm_version = RTM_VERSION;
  header.ifm_type = RTM_IFINFO;
  header.ifm_addrs = RTA_IFP;
  // The flags, type, header length and MTU are fixed values, not read from the Linux interface.
  header.ifm_flags = IFF_UP | IFF_BROADCAST | IFF_RUNNING | IFF_MULTICAST;
  header.ifm_index = static_cast<uint16_t>(interface.index);
  header.ifm_data.ifi_type = IFT_ETHER;
  header.ifm_data.ifi_addrlen = static_cast<uint8_t>(addressLength);
  header.ifm_data.ifi_hdrlen = 14;
  header.ifm_data.ifi_mtu = 1500;
  std::memcpy(buffer.data(), &header, sizeof header);

  uint8_t* link = buffer.data() + sizeof(if_msghdr);
  link[offsetof(sockaddr_dl, sdl_len)] = static_cast<uint8_t>(linkLength);
  link[offsetof(sockaddr_dl, sdl_family)] = AF_LINK;
  const uint16_t index = static_cast<uint16_t>(interface.index);
  // Copied as bytes, because the buffer is a plain byte array and not a sockaddr_dl object.
  std::memcpy(link + offsetof(sockaddr_dl, sdl_index), &index, sizeof index);
  link[offsetof(sockaddr_dl, sdl_type)] = IFT_ETHER;
  link[offsetof(sockaddr_dl, sdl_nlen)] = static_cast<uint8_t>(nameLength);
  link[offsetof(sockaddr_dl, sdl_alen)] = static_cast<uint8_t>(addressLength);
  uint8_t* data = link + offsetof(sockaddr_dl, sdl_data);
  std::memcpy(data, interface.name.data(), nameLength);
  // The address follows the name with no terminator, so a reader finds it by sdl_nlen: for "en0"
  // it starts at data + 3.
  std::memcpy(data + nameLength, interface.address.data(), addressLength);
  return buffer;
}

}  // namespace

bool readLinuxInterface(const std::string& linuxName, NetworkInterface& out) {
  // The name becomes one directory of the path below, so names that would lead to some other
  // directory are refused.
  if (linuxName.empty() || linuxName.find('/') != std::string::npos || linuxName == "." || linuxName == "..") {
    return false;
  }
  const std::string dir = "/sys/class/net/" + linuxName + "/";
  std::string indexText, addressText;
  NetworkInterface result;
  if (!readLine(dir + "ifindex", indexText) || !readLine(dir + "address", addressText) ||
      !parseHardwareAddress(addressText, result.address)) {
    return false;
  }
  char* end = nullptr;
  const unsigned long index = std::strtoul(indexText.c_str(), &end, 10);
  // Zero is if_nametoindex's answer for no interface, and the upper limit is what the 16-bit index
  // fields of the sysctl entry can hold.
  if (*end != '\0' || index == 0 || index > 0xffff) return false;
  result.index = static_cast<unsigned>(index);
  result.name = linuxName;
  // out is written only here, so a failed read leaves the caller's value as it was.
  out = result;
  return true;
}

std::vector<NetworkInterface> networkInterfaces() {
  // A test table is given as it stands, with its own names and any number of entries.
  if (testTable()) return *testTable();
  std::optional<NetworkInterface> chosen;
  const std::string& configured = launchOptions().macInterface;
  // A configured interface that cannot be read gives an empty list; there is no falling back to
  // the first Ethernet one.
  if (configured.empty()) {
    chosen = firstLinuxEthernet();
  } else if (NetworkInterface i; readLinuxInterface(configured, i)) {
    chosen = i;
  }
  if (!chosen) return {};
  // Renamed only after reading, since the /sys path needs the Linux name.
  chosen->name = kEthernetName;
  return {*chosen};
}

void setNetworkInterfacesForTesting(const std::vector<NetworkInterface>* table) {
  if (table != nullptr) {
    // The table is copied, so the caller need not keep its own.
    testTable() = *table;
  } else {
    testTable().reset();
  }
}

}  // namespace ios

unsigned int if_nametoindex(const char* ifname) {
  if (ifname == nullptr) return 0;
  for (const ios::NetworkInterface& i : ios::networkInterfaces()) {
    if (i.name == ifname) return i.index;
  }
  return 0;
}

int sysctl(int* name, unsigned int namelen, void* oldp, size_t* oldlenp, void* newp, size_t newlen) {
  // Only reading is supported; an attempt to set a value is refused before the name is looked at.
  if (newp != nullptr || newlen != 0) {
    errno = EPERM;
    return -1;
  }
  // The one query answered is the interface list for a single link-level interface, whose index is
  // the sixth number and must be positive.
  if (name == nullptr || oldlenp == nullptr || namelen != 6 || name[0] != CTL_NET || name[1] != AF_ROUTE ||
      name[2] != 0 || name[3] != AF_LINK || name[4] != NET_RT_IFLIST || name[5] <= 0) {
    errno = ENOENT;
    return -1;
  }
  // Kept in a local because interface points into it until the entry is built.
  const std::vector<ios::NetworkInterface> table = ios::networkInterfaces();
  const ios::NetworkInterface* interface = ios::findByIndex(table, static_cast<unsigned>(name[5]));
  if (interface == nullptr) {
    errno = ENXIO;
    return -1;
  }
  const std::vector<uint8_t> entry = ios::interfaceListEntry(*interface);
  // Callers usually ask twice: first with a null buffer to learn the size, then with a buffer of
  // that size.
  if (oldp == nullptr) {
    *oldlenp = entry.size();
    return 0;
  }
  // A buffer that is too small gets no partial entry, and *oldlenp is left alone.
  if (*oldlenp < entry.size()) {
    errno = ENOMEM;
    return -1;
  }
  std::memcpy(oldp, entry.data(), entry.size());
  *oldlenp = entry.size();
  return 0;
}
