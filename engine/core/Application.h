#pragma once
// The application around the game: quit, keep-awake, focus and pause, the local date and time.

#include <string>

namespace engine {

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class ApplicationState {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetKeepScreenAwake(bool keepAwake) { keepScreenAwake_ = keepAwake; }
  bool keepScreenAwake() const { return keepScreenAwake_; }
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetPaused(bool paused) { paused_ = paused; }

 private:
  bool quitRequested_ = false;
  bool keepScreenAwake_ = false;
  bool focused_ = true;
  bool paused_ = false;
};

// The current engine's application, for game code.
namespace Application {
void Quit();
bool isQuitRequested();
void SetKeepScreenAwake(bool keepAwake);
LocalDateTime Now();
}  // namespace Application

}  // namespace engine
