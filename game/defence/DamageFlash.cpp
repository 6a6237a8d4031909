/*
 * Fades an image from its peak opacity towards nothing, frame by frame, then switches its object
 * off.
 */
#include "game/defence/DamageFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void DamageFlash::OnEnable() { StartSequence(Fade()); }

engine::Sequence DamageFlash::Fade() {
  for (float shown = 0.0f; shown < fadeSeconds; shown += engine::Time::deltaTime()) {
    // With the defaults, 0.175 seconds in gives 0.45 * 0.5 = 0.225.
    if (image) image->SetAlpha(peakAlpha * (1.0f - std::clamp(shown / fadeSeconds, 0.0f, 1.0f)));
    co_await engine::NextFrame();
  }
  gameObject().SetActive(false);
}

}  // namespace game
