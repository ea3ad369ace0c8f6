// The link-level socket address that follows an interface message: the interface's name, then
// its hardware address (LLADDR).
#pragma once

#include <cstdint>

#define IFT_ETHER 0x6

struct sockaddr_dl {
  uint8_t sdl_len;     // the whole address, name and hardware address included
  uint8_t sdl_family;  // AF_LINK
  uint16_t sdl_index;
  uint8_t sdl_type;
  uint8_t sdl_nlen;  // name length, no terminating zero
  uint8_t sdl_alen;  // hardware address length
  uint8_t sdl_slen;
  char sdl_data[12];  // the name, then the hardware address, then more when it does not fit
};

#define LLADDR(s) ((char*)((s)->sdl_data + (s)->sdl_nlen))

static_assert(sizeof(struct sockaddr_dl) == 20, "sockaddr_dl keeps the OS's layout");
