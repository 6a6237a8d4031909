#pragma once
// The hit marker: one interface image that flashes and fades out on every bullet hit on a zombie.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/ui/Rect.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
}

namespace game {

class HitmarkerManager : public engine::Component {
 public:
  // The most recently started hit marker; empty when the interface has none.
  static inline engine::Ref<HitmarkerManager> Instance;

  engine::ui::Image* hitmarkerImage = nullptr;
  engine::AudioClipPtr hitmarkerSound;                     // may be absent
  float displayTime = 0.2f;                                // seconds the marker takes to fade out
  engine::AudioSource* audioSource = nullptr;              // added to this object at start
  float timer = 0.0f;                                      // seconds of display left
  engine::ui::Color initialColor{1.0f, 1.0f, 1.0f, 1.0f};  // the image's colour at start, alpha 1

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowHitmarker();
};

}  // namespace game
