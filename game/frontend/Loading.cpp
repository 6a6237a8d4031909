/*
 * Runs as one chain of sequences: the bar is filled, a short pause follows, and only then is the
 * load requested and awaited frame by frame.
 */
#include "game/frontend/Loading.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

constexpr const char* kFallbackScene = "Menu";

}  // namespace

void Loading::Start() {
  engine::Application::SetKeepScreenAwake(true);
  StartSequence(FakeLoadProgress());
}

engine::Sequence Loading::FakeLoadProgress() {
  float elapsed = 0.0f;
  // A delay of 0 or less skips the loop, so the division below never sees zero.
  while (elapsed < FakeDelay) {
    elapsed += engine::Time::deltaTime();
    // With a delay of 3, 1.5 seconds give 0.5; the clamp absorbs the last frame's overshoot.
    if (loadingBar) loadingBar->SetFillAmount(std::clamp(elapsed / FakeDelay, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(kPauseAfterBar);
  co_await StartSequence(LoadScene());
}

engine::Sequence Loading::LoadScene() {
  engine::Log::Info("[Loading] Loading scene '{}'", Level);
  async = engine::Scenes::LoadSceneAsync(Level);
  if (!async) {
    engine::Log::Error("[Loading] There is no scene '{}' to load; loading \"{}\" instead", Level, kFallbackScene);
    async = engine::Scenes::LoadSceneAsync(kFallbackScene);
    if (!async) co_return;
  }
  async->allowSceneActivation = true;
  while (!async->isDone()) co_await engine::NextFrame();
}

}  // namespace game
