#include "engine/ui/PanelAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Quick at first, settling softly into the rest pose; the way out is the same curve run backwards.
float EaseOut(float t) {
  const float rest = 1.0f - t;
  return 1.0f - rest * rest * rest;
}

// The change of progress over `seconds` for an animation of `duration`: all of it when there is no duration.
float Step(float seconds, float duration) { return duration > 0.0f ? seconds / duration : 1.0f; }

}  // namespace

void PanelAnimator::Awake() {
  rect_ = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  if (RectTransform* rect = rect_.get()) {
    restPosition_ = rect->anchoredPosition();
    restScale_ = rect->localScale();
  }
  group_ = Ref<CanvasGroup>(gameObject().GetComponent<CanvasGroup>());
  if (const CanvasGroup* group = group_.get()) restAlpha_ = group->alpha();
}

void PanelAnimator::OnEnable() {
  progress_ = 0.0f;
  PlayIn();
}

void PanelAnimator::PlayIn() {
  outFinished_ = false;
  phase_ = Phase::GoingIn;
  Apply();
}

void PanelAnimator::PlayOut() {
  if (phase_ == Phase::Hidden && outFinished_) return;
  phase_ = Phase::GoingOut;
  if (!isActiveAndEnabled()) {
    progress_ = 0.0f;  // nothing would move it: it is out at once
    Apply();
    FinishOut();
    return;
  }
  Apply();
}

void PanelAnimator::Update() {
  if (phase_ != Phase::GoingIn && phase_ != Phase::GoingOut) return;
  const float seconds = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (phase_ == Phase::GoingIn) {
    progress_ = std::min(1.0f, progress_ + Step(seconds, inDuration));
    if (!(progress_ < 1.0f)) {
      progress_ = 1.0f;
      phase_ = Phase::Shown;
    }
    Apply();
    return;
  }
  progress_ = std::max(0.0f, progress_ - Step(seconds, outDuration));
  Apply();
  if (!(progress_ > 0.0f)) FinishOut();
}

void PanelAnimator::Apply() {
  const float eased = EaseOut(std::clamp(progress_, 0.0f, 1.0f));
  if (RectTransform* rect = rect_.get()) {
    rect->SetAnchoredPosition(restPosition_ + slideFrom * (1.0f - eased));
    rect->SetLocalScale(restScale_ * (scaleFrom + (1.0f - scaleFrom) * eased));
  }
  if (!fade) return;
  if (!group_) group_ = Ref<CanvasGroup>(gameObject().AddComponent<CanvasGroup>());
  group_->SetAlpha(restAlpha_ * eased);
}

void PanelAnimator::FinishOut() {
  progress_ = 0.0f;
  phase_ = Phase::Hidden;
  outFinished_ = true;
  if (deactivateWhenOut && gameObject().activeSelf()) gameObject().SetActive(false);
  if (onOutFinished) onOutFinished();
}

}  // namespace engine::ui
