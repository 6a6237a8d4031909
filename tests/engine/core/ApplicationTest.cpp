/*
 * Checks local time, date text, locale names and the screen-saver setting through the engine's
 * public calls. The clock tests replace the time source with a fixed instant and change the
 * process time zone. The formatting tests pass a fixed date straight to a formatter, so they need
 * neither clock nor harness. Environment changes are process-wide, so they are confined to scopes
 * that restore them before the next test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTimeFormat.h"
#include "engine/core/Engine.h"
#include "tests/engine/render/WindowFixture.h"
#include "tests/support/Harness.h"

using engine::LocalDateTime;
using testing_support::Harness;

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
 public:
  // Keeps the pointer to the name without copying it, so the name must outlive the object; the
  // callers pass literals. The old value is copied because setenv may invalidate what getenv
  // returned. tzset makes the C library read TZ again.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
    tzset();
  }
  ~ScopedEnvironment() {
    // A variable that was unset is removed again, not left behind as an empty one.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
    tzset();
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// 2026-03-05 23:30:09 UTC, a Thursday.
std::chrono::system_clock::time_point LateOnAThursday() { return std::chrono::system_clock::from_time_t(1772753409); }

// Thursday 5 March 2026, 14:07:09.
constexpr LocalDateTime kThursdayAfternoon{2026, 3, 5, 14, 7, 9, 4};

// Returns a copy, because Format hands out a reference to text kept in the formatter, which ends
// with this call.
std::string FormatInC(std::string_view pattern, const LocalDateTime& when) {
  engine::DateTimeFormat format(pattern, *engine::LocaleNames::Of("C"));
  return format.Format(when);
}

}  // namespace

TEST(Application, now_reads_the_clock_as_the_local_date_time_and_weekday_of_the_time_zone) {
  Harness harness;
  harness.engine().application().SetClock(LateOnAThursday);
  {
    ScopedEnvironment zone("TZ", "UTC0");
    EXPECT_EQ(engine::Application::Now(), (LocalDateTime{2026, 3, 5, 23, 30, 9, 4}));
  }
  {
    // Two hours east of Greenwich it is already Friday.
    ScopedEnvironment zone("TZ", "EET-2");
    // POSIX zone strings count hours west of Greenwich, so -2 means two hours east: 23:30:09
    // becomes 01:30:09 on the 6th, and weekday 4 becomes 5.
    EXPECT_EQ(engine::Application::Now(), (LocalDateTime{2026, 3, 6, 1, 30, 9, 5}));
  }
}

TEST(Application, the_format_letters_write_the_fields_in_the_english_names_of_the_c_locale) {
  struct Case {
    const char* pattern;
    const char* text;
  };
  // Quotes keep a whole run literal and a backslash keeps one letter, so \d\d dd gives "dd 05".
  // Characters that are not format letters, such as the x, pass through.
  const Case cases[] = {
      {"MM-dd-yyyy ddd HH:mm", "03-05-2026 Thu 14:07"},  // the surveillance-screen clock
      {"dddd, d MMMM yyyy", "Thursday, 5 March 2026"},
      {"MMM yy H:m:s", "Mar 26 14:7:9"},
      {"HH:mm:ss", "14:07:09"},
      {"'day' d 'of' M", "day 5 of 3"},
      {"\\d\\d dd", "dd 05"},
      {"yyyy/MM/dd | x", "2026/03/05 | x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatInC(c.pattern, kThursdayAfternoon), c.text) << c.pattern;

  // Weekdays count from 0 for Sunday, so this covers the low end of the weekday table and the last
  // month.
  EXPECT_EQ(FormatInC("ddd dddd MMM MMMM", {2028, 12, 31, 0, 0, 0, 0}), "Sun Sunday Dec December");
  EXPECT_EQ(FormatInC("MM-dd-yyyy HH:mm", {987, 1, 2, 3, 4, 5, 6}), "01-02-0987 03:04");
}

TEST(Application, the_text_is_written_again_only_when_a_shown_field_changes) {
  engine::DateTimeFormat format("MM-dd-yyyy ddd HH:mm", *engine::LocaleNames::Of("C"));
  bool changed = false;
  const std::string& first = format.Format(kThursdayAfternoon, &changed);
  EXPECT_TRUE(changed);
  const char* storage = first.data();

  LocalDateTime later = kThursdayAfternoon;
  later.second = 59;  // seconds are not shown
  EXPECT_EQ(format.Format(later, &changed), "03-05-2026 Thu 14:07");
  EXPECT_FALSE(changed);

  later.minute = 8;
  EXPECT_EQ(format.Format(later, &changed), "03-05-2026 Thu 14:08");
  EXPECT_TRUE(changed);
  EXPECT_EQ(format.Format(later).data(), storage);  // the same storage, written over
}

TEST(Application, a_german_locale_gives_german_names_in_utf8) {
  const std::optional<engine::LocaleNames> german = engine::LocaleNames::Of("de_DE.UTF-8");
  if (!german) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed here";
  engine::DateTimeFormat format("MM-dd-yyyy ddd HH:mm | dddd d. MMMM", *german);
  // The r after \xA4 is not a hex digit, so the escape ends there and the literal needs no split.
  EXPECT_EQ(format.Format(kThursdayAfternoon), "03-05-2026 Do 14:07 | Donnerstag 5. M\xC3\xA4rz");
}

TEST(Application, a_locale_that_is_not_installed_falls_back_to_english_names_with_one_warning) {
  Harness harness;
  ScopedEnvironment all("LC_ALL", "");
  ScopedEnvironment time("LC_TIME", "xx_XX.UTF-8");
  // Must run while both scoped variables are alive, and after the harness exists so that the
  // warning is counted.
  const engine::LocaleNames names = engine::LocaleNames::FromEnvironment();
  EXPECT_EQ(names.locale, "C");
  EXPECT_EQ(names.shortWeekdays[4], "Thu");
  EXPECT_EQ(harness.LoggedCount(
                engine::LogLevel::Warning,
                "The date locale 'xx_XX.UTF-8' is not installed; weekday and month names are shown in English"),
            1u);
}

using KeepScreenAwake = testing_support::WindowFixture;

// The setter only takes effect in SDL once a frame runs, so each change is followed by a step
// before SDL is asked.
TEST_F(KeepScreenAwake, the_screen_saver_follows_the_setting_from_the_next_frame) {
  harness.Step();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());  // off by default, so the desktop may sleep
  engine::Application::SetKeepScreenAwake(true);
  harness.Step();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  EXPECT_TRUE(engine::Application::keepScreenAwake());
  engine::Application::SetKeepScreenAwake(false);
  harness.Step();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}
