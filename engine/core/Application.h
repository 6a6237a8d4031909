#pragma once
// The application around the game: quit, keep-awake, focus and pause, the local date and time.

#include <chrono>
#include <ctime>
#include <functional>

namespace engine {

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;   // 0 to 60 (a leap second)
  int weekday = 0;  // 0 Sunday to 6 Saturday

  bool operator==(const LocalDateTime&) const = default;
};

// The date and time on the wall clock of the zone the environment names (TZ), at a moment of the
// system clock.
LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point when);

class ApplicationState {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Keeps the display from dimming or sleeping while the game runs (the window acts on it once a
  // frame; headless, it is only remembered).
  void SetKeepScreenAwake(bool keepAwake) { keepScreenAwake_ = keepAwake; }
  bool keepScreenAwake() const { return keepScreenAwake_; }
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetPaused(bool paused) { paused_ = paused; }

  // Where the current date and time come from: the system clock, unless a test sets its own.
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  std::chrono::system_clock::time_point now() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }

 private:
  bool quitRequested_ = false;
  bool keepScreenAwake_ = false;
  bool focused_ = true;
  bool paused_ = false;
  Clock clock_;
};

// The current engine's application, for game code.
namespace Application {
void Quit();
bool isQuitRequested();
void SetKeepScreenAwake(bool keepAwake);
bool keepScreenAwake();
// The current local date and time, from the application's clock.
LocalDateTime Now();
}  // namespace Application

}  // namespace engine
