#pragma once
// A check of a TOML text before the parser sees it.
//
// The parser as Debian ships it runs into undefined behaviour (a branch it marks unreachable) when it
// asks whether some non-ASCII characters are whitespace (U+00A1 to U+0499, U+2C5E to U+3057 but
// U+3000, U+FB26 to U+FEFE), which it does wherever a character may end a token, and while it scans
// ahead over a value, into what follows it. So before it parses, we refuse: a non-ASCII character
// outside strings and comments (TOML allows none there), a backslash before a non-ASCII character,
// and those characters in strings; comments may hold anything.

#include <optional>
#include <string_view>

namespace engine {

struct TomlScreenError {
  int line = 0;
  const char* text = "";
};

std::optional<TomlScreenError> ScreenToml(std::string_view text);

}  // namespace engine
