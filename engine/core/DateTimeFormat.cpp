/*
 * Turns a date and time into text by a pattern that the constructor parses once into a list of
 * tokens. Each Format call blanks the fields the pattern does not use, compares the rest with
 * those of the last text and rewrites text_ when they differ. Parsing fills tokens_, literals_ and
 * shownFields_, which later calls just read. The names come from the C library's locales, must be
 * usable as UTF-8, and are copied into the formatter.
 */
#include "engine/core/DateTimeFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum ShownBit : uint8_t {
  kYear = 1 << 0,
  kMonth = 1 << 1,
  kDay = 1 << 2,
  kHour = 1 << 3,
  kMinute = 1 << 4,
  kSecond = 1 << 5,
  kWeekday = 1 << 6,
};

// The locale the environment names for dates, by POSIX precedence; "C" when none is set.
std::string EnvironmentTimeLocale() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

// Case matters: M is the month and m the minute. Parse turns letters without a field into literal
// text.
std::optional<DateTimeFormat::Field> DateTimeFormat::FieldOf(char letter) {
  constexpr std::pair<char, Field> kLetters[] = {{'y', Field::Year}, {'M', Field::Month},  {'d', Field::Day},
                                                 {'H', Field::Hour}, {'m', Field::Minute}, {'s', Field::Second}};
  for (const auto& [candidate, field] : kLetters) {
    if (candidate == letter) return field;
  }
  return std::nullopt;
}

uint8_t DateTimeFormat::ShownBitOf(Field field, uint8_t width) {
  switch (field) {
    case Field::Year:
      return kYear;
    case Field::Month:
      return kMonth;
    case Field::Day:
      return width >= 3 ? kWeekday : kDay;  // ddd and dddd show the weekday, not the day
    case Field::Hour:
      return kHour;
    case Field::Minute:
      return kMinute;
    case Field::Second:
      return kSecond;
    case Field::Literal:
      break;
  }
  return 0;
}

namespace {

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 reads as -61, so without the cast it would pass as
    // ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The string is built from the returned length, which is 0 when the result does not fit; the
// buffer's contents are unspecified then.
std::string Strftime(const char* conversion, const std::tm& moment, locale_t locale) {
  char buffer[128];
  const size_t length = strftime_l(buffer, sizeof buffer, conversion, &moment, locale);
  return {buffer, length};
}

// %A and %a read just tm_wday, %B and %b just tm_mon, so each is stepped alone and the moment need
// not be a real calendar date.
LocaleNames NamesOf(locale_t locale, const std::string& name) {
  LocaleNames names;
  names.locale = name;
  std::tm moment{};
  moment.tm_year = 100;
  moment.tm_mday = 1;
  for (int day = 0; day < 7; ++day) {
    moment.tm_wday = day;
    names.weekdays[static_cast<size_t>(day)] = Strftime("%A", moment, locale);
    names.shortWeekdays[static_cast<size_t>(day)] = Strftime("%a", moment, locale);
  }
  for (int month = 0; month < 12; ++month) {
    moment.tm_mon = month;
    names.months[static_cast<size_t>(month)] = Strftime("%B", moment, locale);
    names.shortMonths[static_cast<size_t>(month)] = Strftime("%b", moment, locale);
  }
  return names;
}

bool AllAscii(const LocaleNames& names) {
  const auto ascii = [](const auto& list) { return std::all_of(list.begin(), list.end(), IsAscii); };
  return ascii(names.weekdays) && ascii(names.shortWeekdays) && ascii(names.months) && ascii(names.shortMonths);
}

std::optional<LocaleNames> NamesInUtf8(const std::string& name) {
  // The character set is part of LC_CTYPE, so both come from the one locale.
  locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  // Copied into a string because the locale that owns the result is freed before the codeset is
  // tested, so that both returns below release it.
  const std::string codeset = nl_langinfo_l(CODESET, locale);
  LocaleNames names = NamesOf(locale, name);
  freelocale(locale);
  // The interface draws UTF-8; names in another encoding are only safe when they are plain ASCII.
  if (codeset != "UTF-8" && !AllAscii(names)) return std::nullopt;
  return names;
}

}  // namespace

// Tries the name as given, then its UTF-8 form without codeset or modifier:
// "de_DE.ISO-8859-1@euro" is cut at index 5 to "de_DE" and tried as "de_DE.UTF-8".
std::optional<LocaleNames> LocaleNames::Of(const std::string& locale) {
  if (std::optional<LocaleNames> names = NamesInUtf8(locale)) return names;
  // "de_DE" may be installed in Latin-1 only while "de_DE.UTF-8" is there too.
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  if (base != locale) return NamesInUtf8(base + ".UTF-8");
  return NamesInUtf8(locale + ".UTF-8");
}

LocaleNames LocaleNames::FromEnvironment() {
  const std::string wanted = EnvironmentTimeLocale();
  if (std::optional<LocaleNames> names = Of(wanted)) return *std::move(names);
  Log::Warning("The date locale '{}' is not installed; weekday and month names are shown in English", wanted);
  // POSIX requires the "C" locale and its names are plain ASCII, so there is a value to
  // dereference here.
  return *Of("C");
}

const LocaleNames& LocaleNames::User() {
  static const LocaleNames names = FromEnvironment();
  return names;
}

DateTimeFormat::DateTimeFormat(std::string_view pattern, const LocaleNames& names) : names_(names) {
  Parse(pattern);
  text_.reserve(64);
}

// "dd 'at' HH" becomes Day with width 2, the literals " ", "at" and " ", then Hour with width 2.
void DateTimeFormat::Parse(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    if (letter == '\'') {
      const size_t end = pattern.find('\'', i + 1);
      // A quote that is never closed takes the rest of the pattern; i then passes the end and the
      // loop stops.
      const size_t stop = end == std::string_view::npos ? pattern.size() : end;
      AddLiteral(pattern.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    // A backslash at the very end has nothing to escape and falls through to the run below, which
    // keeps it as a literal.
    if (letter == '\\' && i + 1 < pattern.size()) {
      AddLiteral(pattern.substr(i + 1, 1));
      i += 2;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    const auto width = static_cast<uint8_t>(run < 255 ? run : 255);
    if (const std::optional<Field> field = FieldOf(letter)) {
      tokens_.push_back({*field, width, 0, 0});
      shownFields_ |= ShownBitOf(*field, width);
    } else {
      AddLiteral(pattern.substr(i, run));
    }
    i += run;
  }
}

// Tokens hold offsets, since literals_ may move as it grows. The start is taken before the append:
// " " and then "at" start at 0 and 1.
void DateTimeFormat::AddLiteral(std::string_view text) {
  if (text.empty()) return;
  tokens_.push_back({Field::Literal, 0, static_cast<uint16_t>(literals_.size()), static_cast<uint16_t>(text.size())});
  literals_.append(text);
}

const std::string& DateTimeFormat::Format(const LocalDateTime& when, bool* changed) {
  const LocalDateTime shown = Shown(when);
  // written_ is empty until the first call, which therefore writes. With "HH:mm", a step from
  // 12:05:10 to 12:05:11 compares equal, as the seconds are 0 on both sides, and the text stays.
  const bool differs = !written_ || *written_ != shown;
  if (differs) {
    Write(when);
    written_ = shown;
  }
  if (changed != nullptr) *changed = differs;
  return text_;
}

LocalDateTime DateTimeFormat::Shown(const LocalDateTime& when) const {
  const auto keep = [this](ShownBit bit, int value) { return (shownFields_ & bit) != 0 ? value : 0; };
  // The values are positional, so their order must match the members of LocalDateTime.
  return {keep(kYear, when.year),     keep(kMonth, when.month),   keep(kDay, when.day),        keep(kHour, when.hour),
          keep(kMinute, when.minute), keep(kSecond, when.second), keep(kWeekday, when.weekday)};
}

void DateTimeFormat::Write(const LocalDateTime& when) {
  text_.clear();
  // Out-of-range fields (a hand-made date) read as the nearest valid name rather than past the table.
  const auto monthIndex = static_cast<size_t>(when.month < 1 ? 0 : (when.month > 12 ? 11 : when.month - 1));
  const auto weekdayIndex = static_cast<size_t>(when.weekday < 0 ? 0 : (when.weekday > 6 ? 6 : when.weekday));
  for (const Token& token : tokens_) {
    switch (token.field) {
      case Field::Literal:
        text_.append(literals_, token.literalStart, token.literalLength);
        break;
      case Field::Year:
        // 2005 % 100 is 5, padded to 05. Other widths are a minimum: for the year 5, y writes 5
        // and yyyy writes 0005.
        if (token.width == 2) {
          WriteNumber(when.year % 100, 2);
        } else {
          WriteNumber(when.year, token.width);
        }
        break;
      case Field::Month:
        WriteNumberOrName(when.month, token.width, names_.shortMonths[monthIndex], names_.months[monthIndex]);
        break;
      case Field::Day:
        WriteNumberOrName(when.day, token.width, names_.shortWeekdays[weekdayIndex], names_.weekdays[weekdayIndex]);
        break;
      case Field::Hour:
        WriteNumber(when.hour, token.width);
        break;
      case Field::Minute:
        WriteNumber(when.minute, token.width);
        break;
      case Field::Second:
        WriteNumber(when.second, token.width);
        break;
    }
  }
}

void DateTimeFormat::WriteNumberOrName(int number, uint8_t width, const std::string& shortName,
                                       const std::string& fullName) {
  if (width <= 2) {
    WriteNumber(number, width);
  } else {
    text_ += width == 3 ? shortName : fullName;
  }
}

// Digits are collected last first, then appended in reverse after the padding. With two digits, 7
// gives 07 and -5 gives -05, as the sign is not counted.
void DateTimeFormat::WriteNumber(int value, int minimumDigits) {
  // The wider type lets the smallest int be negated without overflow.
  long long rest = value;
  if (rest < 0) {
    text_ += '-';
    rest = -rest;
  }
  char digits[20];
  int count = 0;
  // The body runs at least once, so 0 still yields a digit.
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  for (int pad = count; pad < minimumDigits; ++pad) text_ += '0';
  while (count > 0) text_ += digits[--count];
}

}  // namespace engine
