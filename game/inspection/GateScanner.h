#pragma once
// The walk-through scanner gate: a survivor walking into its trigger lights the red lamp while the
// scan sound plays; when the sound is over the red lamp goes out and the green one glows. Scenery
// only: it reads nothing of the survivor and reports nothing.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
}

namespace game {

class GateScanner : public engine::Component {
 public:
  engine::MaterialPtr greenLightMaterial;    // glows after a scan
  engine::MaterialPtr redLightMaterial;      // glows during a scan
  engine::AudioSource* scanAudio = nullptr;  // its clip's length is the scan's
  bool isScanning = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;

  static void SetEmission(engine::Material* material, bool enable);

 private:
  engine::Sequence ScanSequence();
  float ScanSeconds();

  bool warnedNoSound_ = false;
};

}  // namespace game
