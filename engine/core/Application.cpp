/*
 * Converts system clock moments to local calendar time and forwards the game's application calls
 * to the current engine, which must therefore exist when they are made.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     local.tm_wday};
}

namespace Application {

void Quit() { Engine::Current().application().Quit(); }
bool isQuitRequested() { return Engine::Current().application().quitRequested(); }
void SetKeepScreenAwake(bool keepAwake) { Engine::Current().application().SetKeepScreenAwake(keepAwake); }
bool keepScreenAwake() { return Engine::Current().application().keepScreenAwake(); }
LocalDateTime Now() { return ToLocalDateTime(Engine::Current().application().now()); }

}  // namespace Application
}  // namespace engine
