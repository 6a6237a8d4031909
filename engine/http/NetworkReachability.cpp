/*
 * Judges from local state whether the device has a way out to a network, without contacting a
 * host. SystemNetworkReachable first wants a running non-loopback interface, then a usable default
 * route in the kernel's IPv4 or IPv6 table. The route parsers take any input stream and stop at
 * the first match.
 */
#include "engine/http/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::http {
namespace {

constexpr unsigned long kRouteUp = RTF_UP;
constexpr unsigned long kRouteReject = RTF_REJECT;

bool IsLoopbackName(const std::string& name) { return name == "lo"; }

}  // namespace

bool HasUsableInterface() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool usable = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !usable; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    // Up is the administrative state, running means the link is operational; both are needed. The
    // first match ends the loop, which still reaches freeifaddrs.
    usable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return usable;
}

bool HasDefaultIpv4Route(std::istream& routeTable) {
  std::string line;
  std::getline(routeTable, line);  // the column names
  while (std::getline(routeTable, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refCount, use, metric, mask;
    if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
    // Flags are hexadecimal: 0003 parses to 3, which has the RTF_UP bit (1) and not RTF_REJECT.
    const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
    if (destination == "00000000" && mask == "00000000" && (flagBits & kRouteUp) && !(flagBits & kRouteReject) &&
        !IsLoopbackName(iface)) {
      return true;
    }
  }
  return false;
}

// This table has no line of column names, so the first line is already read as a route.
// Destination and prefix length are compared as hexadecimal text, 32 digits and 2.
bool HasDefaultIpv6Route(std::istream& routeTable) {
  static const std::string kAnyAddress(32, '0');
  std::string line;
  while (std::getline(routeTable, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >>
          iface)) {
      continue;
    }
    const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
    // Linux can list an unreachable default route on lo, which the reject and loopback tests pass
    // over.
    if (destination == kAnyAddress && prefix == "00" && (flagBits & kRouteUp) && !(flagBits & kRouteReject) &&
        !IsLoopbackName(iface)) {
      return true;
    }
  }
  return false;
}

bool SystemNetworkReachable() {
  if (!HasUsableInterface()) return false;
  std::ifstream ipv4("/proc/net/route");
  std::ifstream ipv6("/proc/net/ipv6_route");
  // Without the kernel's tables (another system) the interface alone has to answer.
  if (!ipv4 && !ipv6) return true;
  // A table that could not be opened counts as having no route, so the other one decides.
  return (ipv4 && HasDefaultIpv4Route(ipv4)) || (ipv6 && HasDefaultIpv6Route(ipv6));
}

}  // namespace engine::http
