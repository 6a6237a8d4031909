#pragma once
// A group over a panel and everything below it: its opacity multiplies into every element below,
// and it can make the panel's buttons unusable or let touches pass through it. Opacity changes only
// how the panel is drawn; whether it stops touches is `blocksRaycasts` alone.

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  bool interactable = true;    // false: no button below can be pressed
  bool blocksRaycasts = true;  // false: touches pass through everything below

  float alpha() const { return alpha_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetAlpha(float alpha);

 private:
  float alpha_ = 1.0f;
};

// What the groups on an object and above it say together. Groups switched off (or on inactive
// objects) count for nothing.
namespace CanvasGroups {
float Alpha(const GameObject& object);
bool Interactable(const GameObject& object);
bool BlocksRaycasts(const GameObject& object);
}  // namespace CanvasGroups

}  // namespace engine::ui
