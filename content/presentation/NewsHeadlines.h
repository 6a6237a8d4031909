#pragma once
// The headlines of the world beyond the checkpoint, for the news ticker.

#include <span>
#include <string_view>

namespace content {

std::span<const std::string_view> NewsHeadlines();

}  // namespace content
