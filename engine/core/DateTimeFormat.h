#pragma once
// Date and time as text, with the weekday and month names of the player's language.
//
// A pattern is read once; its letters stand for fields, repeated for a longer form:
//   yyyy year (four digits), yy year of the century (two digits), y year
//   MM month 01-12, M month 1-12, MMM abbreviated month name, MMMM full month name
//   dd day 01-31, d day 1-31, ddd abbreviated weekday name, dddd full weekday name
//   HH hour 00-23, H hour 0-23, mm minute 00-59, m minute, ss second 00-59, s second
// Any other character stands for itself; text in single quotes stands for itself whole ('at'), and a
// backslash takes the next character as it is.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

// The weekday and month names of one locale, in UTF-8.
struct LocaleNames {
  std::string locale;                   // the locale they come from; "C" for the English names
  std::array<std::string, 7> weekdays;  // Sunday first
  std::array<std::string, 7> shortWeekdays;
  std::array<std::string, 12> months;  // January first
  std::array<std::string, 12> shortMonths;

  // The names of an installed locale ("de_DE.UTF-8"); nothing when the system does not have it.
  static std::optional<LocaleNames> Of(const std::string& locale);
  // The names of the locale the environment chooses for dates (LC_ALL, else LC_TIME, else LANG), read
  // now; the English names, with a warning, when that locale is not installed.
  static LocaleNames FromEnvironment();
  // FromEnvironment, read once for the whole run.
  static const LocaleNames& User();
};

class DateTimeFormat {
 public:
  explicit DateTimeFormat(std::string_view pattern, const LocaleNames& names = LocaleNames::User());

  // The text for `when`. It is written again only when a field the pattern shows has changed, into
  // storage kept from the last time, so calling it every frame allocates nothing. `changed` (when
  // given) tells whether the text differs from the last call's.
  const std::string& Format(const LocalDateTime& when, bool* changed = nullptr);

 private:
  enum class Field : uint8_t { Literal, Year, Month, Day, Hour, Minute, Second };
  struct Token {
    Field field;
    uint8_t width;          // how many times the letter was repeated
    uint16_t literalStart;  // for a literal: where its text starts in literals_
    uint16_t literalLength;
  };

  static std::optional<Field> FieldOf(char letter);
  static uint8_t ShownBitOf(Field field, uint8_t width);
  void Parse(std::string_view pattern);
  void AddLiteral(std::string_view text);
  void Write(const LocalDateTime& when);
  void WriteNumber(int value, int minimumDigits);
  // Two letters or fewer write the number, three the short name, four or more the full name.
  void WriteNumberOrName(int number, uint8_t width, const std::string& shortName, const std::string& fullName);
  // `when` with the fields the pattern does not show set to 0, so that only shown changes count.
  LocalDateTime Shown(const LocalDateTime& when) const;

  LocaleNames names_;
  std::vector<Token> tokens_;
  std::string literals_;
  uint8_t shownFields_ = 0;  // one bit per field of LocalDateTime the pattern shows
  std::string text_;
  std::optional<LocalDateTime> written_;  // the shown fields of the text in text_
};

}  // namespace engine
