// The kernel's management information query, as far as the OS stand-in answers it: the routing
// table's interface list for one interface, in the OS's message layout (net/if.h, net/if_dl.h).
#pragma once

#include <cstddef>

#define CTL_NET 4

// Gives -1 with errno ENOENT for any other name, EPERM when asked to set a value and ENOMEM when
// oldp's *oldlenp bytes are too few. With oldp null, *oldlenp receives the size of the answer.
int sysctl(int* name, unsigned int namelen, void* oldp, size_t* oldlenp, void* newp, size_t newlen);
