// Network interfaces as the OS knows them: the index of an interface by name, and the
// interface message that heads each entry of the routing table's interface list.
#pragma once

#include <cstdint>

// "en0" answers for a Linux interface (platform/ios/NetworkInterfaces.h); 0 when there is none.
unsigned int if_nametoindex(const char* ifname);

#define RTM_VERSION 5
#define RTM_IFINFO 0xe
#define RTA_IFP 0x10
#define IFF_UP 0x1
#define IFF_BROADCAST 0x2
#define IFF_RUNNING 0x40
#define IFF_MULTICAST 0x8000

struct timeval32 {
  int32_t tv_sec;
  int32_t tv_usec;
};

// Interface statistics: 32-bit fields throughout, so 96 bytes on every architecture.
struct if_data {
  uint8_t ifi_type, ifi_typelen, ifi_physical, ifi_addrlen, ifi_hdrlen, ifi_recvquota, ifi_xmitquota, ifi_unused1;
  uint32_t ifi_mtu, ifi_metric, ifi_baudrate;
  uint32_t ifi_ipackets, ifi_ierrors, ifi_opackets, ifi_oerrors, ifi_collisions, ifi_ibytes, ifi_obytes,
      ifi_imcasts, ifi_omcasts, ifi_iqdrops, ifi_noproto;
  uint32_t ifi_recvtiming, ifi_xmittiming;
  struct timeval32 ifi_lastchange;
  uint32_t ifi_unused2, ifi_hwassist, ifi_reserved1, ifi_reserved2;
};

struct if_msghdr {
  uint16_t ifm_msglen;  // this message with the addresses after it
  uint8_t ifm_version;
  uint8_t ifm_type;
  int32_t ifm_addrs;  // which addresses follow
  int32_t ifm_flags;
  uint16_t ifm_index;
  struct if_data ifm_data;
};

static_assert(sizeof(struct if_data) == 96, "if_data keeps the OS's layout");
static_assert(sizeof(struct if_msghdr) == 112, "if_msghdr keeps the OS's layout");
