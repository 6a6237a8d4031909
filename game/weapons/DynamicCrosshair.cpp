/*
 * Eases one spread value toward a target chosen from the gun's state, then places the four arms at
 * that distance from the centre.
 */
#include "game/weapons/DynamicCrosshair.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/weapons/UniversalGun.h"

namespace game {

void DynamicCrosshair::Update() {
  if (gunScript == nullptr) return;
  // Aiming takes precedence over shooting.
  const float target = gunScript->inScope ? aimSpread : gunScript->shoot ? maxSpread : minSpread;
  // With spreadSpeed 10 and a 0.02 s frame, a fifth of the gap closes; the clamp stops long frames
  // overshooting.
  currentSpread += (target - currentSpread) * std::clamp(engine::Time::deltaTime() * spreadSpeed, 0.0f, 1.0f);
  UpdateCrosshair(currentSpread);
}

void DynamicCrosshair::UpdateCrosshair(float spread) {
  if (top != nullptr) top->SetAnchoredPosition({0.0f, spread});
  if (bottom != nullptr) bottom->SetAnchoredPosition({0.0f, -spread});
  if (left != nullptr) left->SetAnchoredPosition({-spread, 0.0f});
  if (right != nullptr) right->SetAnchoredPosition({spread, 0.0f});
}

}  // namespace game
