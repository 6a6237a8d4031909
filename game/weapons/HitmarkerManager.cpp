/*
 * Restarts a countdown on each hit and sets the image's opacity from the time left, so the marker
 * fades in a straight line. Callers reach it through Instance.
 */
#include "game/weapons/HitmarkerManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void HitmarkerManager::Start() {
  Instance = this;
  audioSource = &gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
  if (hitmarkerImage == nullptr) {
    engine::Log::Error("HitmarkerManager on '{}' has no hitmarkerImage; hits show no marker", gameObject().name());
    return;
  }
  initialColor = hitmarkerImage->color;
  // An image saved transparent in the scene still flashes at full strength.
  initialColor.a = 1.0f;
  hitmarkerImage->SetAlpha(0.0f);
}

void HitmarkerManager::OnDestroy() {
  // A marker started later may own Instance by now, and then keeps it.
  if (Instance.get() == this) Instance.Reset();
}

void HitmarkerManager::ShowHitmarker() {
  engine::Log::Info("Showing Hitmarker");
  timer = displayTime;
  if (hitmarkerImage != nullptr) hitmarkerImage->SetColor(initialColor);
  if (hitmarkerSound != nullptr && audioSource != nullptr) audioSource->PlayOneShot(hitmarkerSound);
}

void HitmarkerManager::Update() {
  float alpha = 0.0f;
  if (timer > 0.0f) {
    timer -= engine::Time::deltaTime();
    // With 0.05 of 0.2 seconds left, alpha is 0.25. A displayTime of zero skips the division and
    // shows nothing.
    if (displayTime > 0.0f) alpha = std::clamp(timer / displayTime, 0.0f, 1.0f) * initialColor.a;
  }
  if (hitmarkerImage != nullptr) hitmarkerImage->SetAlpha(alpha);
}

}  // namespace game
