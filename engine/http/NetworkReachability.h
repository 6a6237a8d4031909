#pragma once
// Whether the device can reach a network at all: a usable interface other than loopback that is up
// and running with an address, and a default route out of it. Asking costs a few system calls, so
// callers ask once per check, not every frame.

#include <istream>

namespace engine::http {

bool SystemNetworkReachable();

// A usable (up and running, not loopback) interface with an IPv4 or IPv6 address.
bool HasUsableInterface();
// A default route that is up and not on loopback, from the kernel's IPv4 table (/proc/net/route).
bool HasDefaultIpv4Route(std::istream& routeTable);
// The same from the IPv6 table (/proc/net/ipv6_route); unreachable and reject entries do not count.
bool HasDefaultIpv6Route(std::istream& routeTable);

}  // namespace engine::http
