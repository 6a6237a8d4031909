/*
 * Checks the camera name and the time stamp that a CCTV screen writes into its two labels. The
 * fixture pins the time zone to UTC and has the application clock return the member now, so a test
 * sets now, calls UpdateDateTimeDisplay and compares the texts. The stamp changes with that call
 * only, not with passing frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/DateTimeFormat.h"
#include "engine/ui/Text.h"
#include "game/frontend/CCTVDateTimeDisplay.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// The system clock at a wall-clock time of UTC.
std::chrono::system_clock::time_point Utc(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

class CCTVDateTimeDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 1 replaces a TZ that is already set, and tzset makes the C library read it. In another
    // zone, 23:59 on 31 December could be stamped as the next day.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::GameObject& screen = harness.world().CreateObject("CCTVScreen");
    display = &screen.AddComponent<game::CCTVDateTimeDisplay>();
    display->CameraName = &harness.world().CreateObject("CameraName").AddComponent<engine::ui::Text>();
    display->dateTimeText = &harness.world().CreateObject("DateTime").AddComponent<engine::ui::Text>();
    // Reads now at each call, so a test can move the time after set-up.
    harness.engine().application().SetClock([this] { return now; });
  }

  Harness harness;
  game::CCTVDateTimeDisplay* display = nullptr;
  // Stands at the clock's epoch until a test sets it.
  std::chrono::system_clock::time_point now;
};

}  // namespace

TEST_F(CCTVDateTimeDisplayTest, stamps_the_camera_name_and_the_local_date_with_its_weekday) {
  // Weekday names depend on the user's locale, so the expected texts take them from the same
  // table. It begins with Sunday: index 4 is Thursday, index 0 Sunday.
  const auto& weekdays = engine::LocaleNames::User().shortWeekdays;
  struct Case {
    std::chrono::system_clock::time_point when;
    const char* camera;
    std::string expected;
  };
  // 14:07:59 gives 14:07, as seconds are cut off and not rounded. The month comes first, and
  // single digits are padded with a zero.
  const Case cases[] = {
      {Utc(2026, 3, 5, 14, 7, 59), "Camera 01 - Quarantine", "03-05-2026 " + weekdays[4] + " 14:07"},
      {Utc(2026, 12, 31, 23, 59, 0), "Camera 01 - Liquidation", "12-31-2026 " + weekdays[4] + " 23:59"},
      {Utc(2027, 1, 3, 0, 5, 0), "Camera 01 - Safe Zone", "01-03-2027 " + weekdays[0] + " 00:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    now = c.when;
    display->UpdateDateTimeDisplay(c.camera);
    EXPECT_EQ(display->CameraName->text(), c.camera);
    EXPECT_EQ(display->dateTimeText->text(), c.expected);
  }
}

TEST_F(CCTVDateTimeDisplayTest, holds_the_text_of_the_last_call_until_the_next) {
  now = Utc(2026, 3, 5, 14, 7, 0);
  display->UpdateDateTimeDisplay("Camera 01 - Safe Zone");
  const std::string stamped = display->dateTimeText->text();
  now = Utc(2026, 3, 5, 18, 30, 0);
  // The clock already reads 18:30, but frames alone must not refresh the stamp.
  harness.Step(30);
  EXPECT_EQ(display->dateTimeText->text(), stamped);
  display->UpdateDateTimeDisplay("Camera 01 - Safe Zone");
  EXPECT_NE(display->dateTimeText->text(), stamped);
  EXPECT_NE(display->dateTimeText->text().find("18:30"), std::string::npos);
}

TEST_F(CCTVDateTimeDisplayTest, a_missing_label_is_logged_and_the_other_still_written) {
  display->dateTimeText = nullptr;
  display->UpdateDateTimeDisplay("Camera 01 - Quarantine");
  EXPECT_EQ(display->CameraName->text(), "Camera 01 - Quarantine");
  // The message names both labels whichever of them is missing.
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Error,
                             "CCTVDateTimeDisplay on 'CCTVScreen' is missing its CameraName or dateTimeText label"));
}
