/*
 * Walks the text byte by byte with a small state machine that knows only comments and the four
 * kinds of string, and stops at the first character it refuses. The context picks the rule: ASCII
 * only in bare text, no check in comments, and a code point check in strings. It does not validate
 * TOML, so malformed text can pass and is left to the parser.
 */
#include "engine/tuning/TomlScreen.h"

#include <cstdint>

namespace engine {
namespace {

enum class Context { Bare, Comment, Basic, Literal, MultiBasic, MultiLiteral };

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The code point of the UTF-8 sequence at `at` when it is two or three bytes long; 0 otherwise (the
// parser reports bad UTF-8 itself).
char32_t CodePointAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // A continuation byte matches neither test, so a byte-wise scan judges a sequence once, at its
  // lead byte. Bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
  if ((byte(at) & 0xE0) == 0xC0 && at + 1 < text.size()) {
    return static_cast<char32_t>(((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F));
  }
  if ((byte(at) & 0xF0) == 0xE0 && at + 2 < text.size()) {
    return static_cast<char32_t>(((byte(at) & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F));
  }
  return 0;
}

constexpr const char* kMishandledInString =
    "a string holds a character the parser cannot take (U+00A1 to U+0499, U+2C5E to U+3057, U+FB26 to U+FEFE)";

// The characters the parser's whitespace test mishandles: it splits U+00A0 to U+FEFF into chunks of
// 0x3FA and, in chunks 0, 11 and 63, knows only U+00A0, U+3000 and U+FEFF.
bool Mishandled(char32_t c) {
  if (c < 0xA0 || c > 0xFEFF || c == 0xA0 || c == 0x3000 || c == 0xFEFF) return false;
  // U+00E9 falls in chunk 0 and is mishandled, U+2C5E is the first of chunk 11, and U+4E00 falls
  // in chunk 19 and passes.
  const uint32_t chunk = (static_cast<uint32_t>(c) - 0xA0) / 0x3FA;
  return chunk == 0 || chunk == 11 || chunk == 63;
}

}  // namespace

std::optional<TomlScreenError> ScreenToml(std::string_view text) {
  Context context = Context::Bare;
  int line = 1;
  const auto startsWith = [&](size_t at, std::string_view token) { return text.substr(at, token.size()) == token; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    switch (context) {
      case Context::Bare:
        if (!IsAscii(c))
          return TomlScreenError{line, "a character outside ASCII is allowed only in strings and comments"};
        // Triple quotes are tested before single ones, or """ would read as an empty string
        // followed by the start of another.
        if (c == '#') {
          context = Context::Comment;
        } else if (startsWith(i, "\"\"\"")) {
          context = Context::MultiBasic;
          // Together with the loop's own step this passes all three quotes, so none of them is
          // seen again as a closing one.
          i += 2;
        } else if (c == '"') {
          context = Context::Basic;
        } else if (startsWith(i, "'''")) {
          context = Context::MultiLiteral;
          i += 2;
        } else if (c == '\'') {
          context = Context::Literal;
        }
        break;
      case Context::Comment:
        if (c == '\n') context = Context::Bare;
        break;
      case Context::Basic:
      case Context::MultiBasic:
        if (Mishandled(CodePointAt(text, i))) {
          return TomlScreenError{line, kMishandledInString};
        }
        // Skipping the escaped character keeps an escaped quote from ending the string. Literal
        // strings have no escapes and so no such step.
        if (c == '\\' && i + 1 < text.size()) {
          if (!IsAscii(text[i + 1])) return TomlScreenError{line, "a backslash in a string escapes only ASCII"};
          // The skip below jumps over this newline, so the count at the top of the loop would miss
          // it.
          if (text[i + 1] == '\n') ++line;
          ++i;
        } else if (context == Context::Basic && (c == '"' || c == '\n')) {
          // A newline also ends an unclosed one-line string, which keeps the rest of the text from
          // being scanned as part of it.
          context = Context::Bare;
        } else if (context == Context::MultiBasic && startsWith(i, "\"\"\"")) {
          context = Context::Bare;
          i += 2;
        }
        break;
      case Context::Literal:
      case Context::MultiLiteral:
        if (Mishandled(CodePointAt(text, i))) {
          return TomlScreenError{line, kMishandledInString};
        }
        if (context == Context::Literal && (c == '\'' || c == '\n')) {
          context = Context::Bare;
        } else if (context == Context::MultiLiteral && startsWith(i, "'''")) {
          context = Context::Bare;
          i += 2;
        }
        break;
    }
  }
  return std::nullopt;
}

}  // namespace engine
