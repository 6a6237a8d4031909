#include "engine/http/NetworkReachability.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::http::HasDefaultIpv4Route;
using engine::http::HasDefaultIpv6Route;

constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

bool Ipv4(const std::string& rows) {
  std::istringstream table(kIpv4Header + rows);
  return HasDefaultIpv4Route(table);
}

bool Ipv6(const std::string& rows) {
  std::istringstream table(rows);
  return HasDefaultIpv6Route(table);
}

TEST(NetworkReachability, only_a_default_route_that_is_up_and_leaves_the_machine_counts_for_ipv4) {
  EXPECT_TRUE(Ipv4("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"));
  EXPECT_FALSE(Ipv4("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n")) << "a local network only";
  EXPECT_FALSE(Ipv4("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n")) << "not up";
  EXPECT_FALSE(Ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n")) << "loopback";
  EXPECT_FALSE(Ipv4("")) << "an empty table";
  EXPECT_FALSE(Ipv4("eth0 garbage\n")) << "a damaged line";
}

TEST(NetworkReachability, ipv6_default_routes_count_but_the_kernels_unreachable_entries_do_not) {
  const std::string any(32, '0');
  const std::string gateway = "fe800000000000000000000000000001";
  EXPECT_TRUE(Ipv6(any + " 00 " + any + " 00 " + gateway + " 00000400 00000001 00000000 00000003 wlan0\n"));
  EXPECT_FALSE(Ipv6(any + " 00 " + any + " 00 " + any + " ffffffff 00000001 00000000 00200200 lo\n"));
  EXPECT_FALSE(
      Ipv6("fe800000000000000000000000000000 40 " + any + " 00 " + any + " 00000100 00000001 00000000 00000001 eth0\n"))
      << "a link-local network only";
}

}  // namespace
