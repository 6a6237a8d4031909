#pragma once
// Fades the opacity of an interface group (a panel and everything below it) to a target over a fixed
// or a given time: the black screen between camera cuts, a logo that comes and goes. A new fade
// replaces the running one at once, and every fade ends exactly on its target.

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class UIFader : public engine::Component {
 public:
  engine::ui::CanvasGroup* canvasGroup = nullptr;  // the group on this object when left unset
  float fadeDuration = 1.0f;                       // seconds

  void Awake() override;

  void FadeIn();   // to opacity 1 over fadeDuration
  void FadeOut();  // to opacity 0 over fadeDuration
  void StartFade(float targetAlpha);
  void FadeIn(float duration);
  void FadeOut(float duration);
  // A duration of 0 or less, or one that is not finite, sets the target at once.
  void StartFadeCustom(float targetAlpha, float duration);

  bool IsFading() const { return fadeRoutine_.IsRunning(); }

  engine::Sequence FadeTo(float targetAlpha);
  engine::Sequence FadeToCustom(float targetAlpha, float duration);

 private:
  engine::SequenceHandle fadeRoutine_;
};

}  // namespace game
