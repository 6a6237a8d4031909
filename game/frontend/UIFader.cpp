/*
 * Each fade comes down to FadeToCustom, which moves the group's alpha in a straight line from its
 * present value to the target, a step per frame. The calls that start a fade run it through
 * fadeRoutine_, so a new one stops the old. A caller who runs FadeTo or FadeToCustom directly goes
 * round that handle and needs canvasGroup to be set already.
 */
#include "game/frontend/UIFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UIFader::Awake() {
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void UIFader::FadeIn() { StartFade(1.0f); }
void UIFader::FadeOut() { StartFade(0.0f); }
void UIFader::FadeIn(float duration) { StartFadeCustom(1.0f, duration); }
void UIFader::FadeOut(float duration) { StartFadeCustom(0.0f, duration); }
void UIFader::StartFade(float targetAlpha) { StartFadeCustom(targetAlpha, fadeDuration); }

void UIFader::StartFadeCustom(float targetAlpha, float duration) {
  if (!canvasGroup) {
    engine::Log::Error("UIFader on '{}' has no CanvasGroup to fade", gameObject().name());
    return;
  }
  StopSequence(fadeRoutine_);
  fadeRoutine_ = StartSequence(FadeToCustom(targetAlpha, duration));
}

engine::Sequence UIFader::FadeTo(float targetAlpha) { return FadeToCustom(targetAlpha, fadeDuration); }

engine::Sequence UIFader::FadeToCustom(float targetAlpha, float duration) {
  // An endless fade (a speed of 0) would leave the screen half covered for good; callers count on
  // the target, so it is set at once. Not-a-number counts as endless.
  if (!std::isfinite(duration)) {
    engine::Log::Warning("UIFader on '{}' was asked for a fade of {} seconds; it ends at once", gameObject().name(),
                         duration);
    duration = 0.0f;
  }
  // Taken from the group as it stands, so a fade that replaces another goes on without a jump.
  const float start = canvasGroup->alpha();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    // From 1 to 0 over 2 s, the alpha after 0.5 s is 0.75.
    canvasGroup->SetAlpha(start + (targetAlpha - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
  // The only write when the duration is 0 or less, as the loop is then skipped.
  canvasGroup->SetAlpha(targetAlpha);
}

}  // namespace game
