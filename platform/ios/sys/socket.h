// The OS's numbers for the routing-table query (AF_ROUTE, AF_LINK, NET_RT_IFLIST), which differ
// from Linux's: include this in place of the system's <sys/socket.h>.
#pragma once

#if defined(AF_ROUTE) && AF_ROUTE != 17
#error "the system's <sys/socket.h> was included before platform/ios/sys/socket.h"
#endif
#ifndef AF_ROUTE
#define AF_ROUTE 17
#endif
#define AF_LINK 18
#define NET_RT_IFLIST 3
