#include "engine/core/Application.h"

#include <ctime>

#include "engine/core/Engine.h"

namespace engine::Application {

void Quit() { Engine::Current().application().Quit(); }
bool isQuitRequested() { return Engine::Current().application().quitRequested(); }
void SetKeepScreenAwake(bool keepAwake) { Engine::Current().application().SetKeepScreenAwake(keepAwake); }

LocalDateTime Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine::Application
