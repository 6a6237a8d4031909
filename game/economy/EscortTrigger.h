#pragma once
// A trigger volume that asks for an escort when anything walks into it, an escort included.

#include "engine/core/Component.h"

namespace game {

class QuarantineSystem;

class EscortTrigger : public engine::Component {
 public:
  enum class EscortType { Quarantine = 0, Liquidation = 1 };

  EscortType escortType = EscortType::Quarantine;
  QuarantineSystem* quarantineSystem = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
