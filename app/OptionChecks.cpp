/*
 * Makes the validators for command-line values. Each factory captures its limits and wording by
 * value in a CLI11 lambda, which runs later, during parsing, and returns an empty string to accept
 * a text or the message to show. Real numbers share one range test behind a strict reader; the
 * whole-number check parses integers itself and uses that reader only to word a refusal.
 */
#include "app/OptionChecks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace app::option_checks {
namespace {

// The whole text as a number, or why it is not one.
struct Number {
  std::optional<double> value;
  std::string problem;
};

Number ReadNumber(const std::string& text) {
  char* end = nullptr;
  // strtod stops at the first character it cannot use, so the text counts only when it was read to
  // its end: "12s" stops after 2 of 3 characters and is refused. An empty text is not parsed and
  // leaves `end` null.
  const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size())
    return {std::nullopt, fmt::format("'{}' is not a number", text)};
  // strtod also reads "nan", "inf" and numbers too large for a double (as infinity).
  if (!std::isfinite(value)) return {std::nullopt, fmt::format("'{}' is not a finite number", text)};
  return {value, {}};
}

CLI::Validator NumberCheck(double low, double high, std::string rangeText) {
  return CLI::Validator(
      [low, high, rangeText](std::string& text) {
        const Number number = ReadNumber(text);
        if (!number.value) return number.problem;
        if (*number.value < low || *number.value > high) return rangeText;
        return std::string{};
      },
      std::string{});
}

std::string RangeText(long long low, long long high) {
  if (high == std::numeric_limits<long long>::max()) return fmt::format("must be a whole number of {} or more", low);
  return fmt::format("must be between {} and {}", low, high);
}

}  // namespace

CLI::Validator NumberBetween(double low, double high) {
  return NumberCheck(low, high, fmt::format("must be between {} and {}", low, high));
}

// Both limits are inclusive, so the smallest double above 0 as the low end refuses 0 itself.
// HUGE_VAL sets no upper end, as ReadNumber has already refused infinity.
CLI::Validator PositiveNumber() { return NumberCheck(std::nextafter(0.0, 1.0), HUGE_VAL, "must be more than 0"); }

CLI::Validator NonNegativeNumber() { return NumberCheck(0.0, HUGE_VAL, "must be 0 or more"); }

CLI::Validator WholeNumberBetween(long long low, long long high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        long long value = 0;
        const char* end = text.data() + text.size();
        // Parsed as an integer because a double is exact only up to 2^53. "2.5" stops at the point
        // but reads as a double, so it is "not a whole number"; "ten" is "not a number".
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc::result_out_of_range) return RangeText(low, high);
        if (error != std::errc{} || stop != end) {
          return ReadNumber(text).value ? fmt::format("'{}' is not a whole number", text) : ReadNumber(text).problem;
        }
        if (value < low || value > high) return RangeText(low, high);
        return std::string{};
      },
      std::string{});
}

CLI::Validator OneOf(std::vector<std::string> names, std::string what) {
  const std::string list = fmt::format("{}", fmt::join(names, ", "));
  return CLI::Validator(
      [names, what, list](std::string& text) {
        for (const std::string& name : names) {
          if (text == name) return std::string{};
        }
        return fmt::format("'{}' is not {}; choose one of: {}", text, what, list);
      },
      std::string{});
}

}  // namespace app::option_checks
