#pragma once
// Brings a panel in when it is switched on and takes it out on request (a splash logo, a menu screen):
// it fades the panel's canvas group, slides it from an offset and scales it from a factor, easing into
// its rest pose over `inDuration`; PlayOut() runs the way back over `outDuration`, then switches the
// object off when asked and reports that it is done.
//
// The rest pose is the panel's anchored position, scale and opacity when the animator wakes. Menus and
// the splash run while game time may be stopped, so unscaled time is the default.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace engine::ui {

class CanvasGroup;
class RectTransform;

class PanelAnimator : public Component {
 public:
  enum class Phase { Hidden, GoingIn, Shown, GoingOut };

  float inDuration = 0.4f;   // seconds; 0 or less shows the rest pose at once
  float outDuration = 0.3f;  // seconds; 0 or less hides at once
  bool fade = true;          // opacity from 0 (through a canvas group, added when the panel has none)
  Vector2 slideFrom{0.0f};   // offset from the rest position where it comes from and goes to, canvas units
  float scaleFrom = 1.0f;    // scale factor it comes from and goes to
  bool unscaledTime = true;  // false: it follows game time and stops with it
  bool deactivateWhenOut = true;
  // Called once each time an out-animation has finished (after the object is switched off, if asked).
  std::function<void()> onOutFinished;

  Phase phase() const { return phase_; }
  // True from the end of an out-animation until the panel is brought in again.
  bool outFinished() const { return outFinished_; }
  // 0 hidden, 1 at rest.
  float progress() const { return progress_; }

  // Brings the panel in from where it is now (on an object that is switched on).
  void PlayIn();
  // Takes the panel out from where it is now. On an object that is not active it finishes at once.
  void PlayOut();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  void FinishOut();

  Ref<RectTransform> rect_;
  Ref<CanvasGroup> group_;
  Vector2 restPosition_{0.0f};
  Vector3 restScale_{1.0f};
  float restAlpha_ = 1.0f;
  Phase phase_ = Phase::Hidden;
  float progress_ = 0.0f;
  bool outFinished_ = false;
};

}  // namespace engine::ui
