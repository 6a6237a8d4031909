#pragma once
// The red flash over the screen when the barrier takes a blow: each time it is shown it fades out of its
// image over `fadeSeconds` and switches itself off, so every blow shows it afresh.

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

class DamageFlash : public engine::Component {
 public:
  engine::ui::Image* image = nullptr;
  float peakAlpha = 0.45f;
  float fadeSeconds = 0.35f;

  void OnEnable() override;

 private:
  engine::Sequence Fade();
};

}  // namespace game
