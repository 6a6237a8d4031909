#pragma once
// Which URLs the HTTP client may ask: absolute http and https URLs with a host, nothing else.

#include <string>
#include <string_view>

namespace engine::http {

bool IsAbsoluteHttpUrl(std::string_view url);

// The URL as a log line may show it: any user name or password before the host is masked.
std::string UrlForLog(std::string_view url);

}  // namespace engine::http
