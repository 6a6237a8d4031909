#pragma once
// Handlers for two controls that act on the line and the escort directly: call the next survivor,
// and send the survivor at the checkpoint to quarantine without the run controller (so no income,
// penalty or feedback follows).

#include "engine/core/Component.h"

namespace game {

class NPCQueueManager;
class QuarantineSystem;

class NPCCalls : public engine::Component {
 public:
  NPCQueueManager* npcQueueManager = nullptr;
  QuarantineSystem* quarantineSystem = nullptr;

  void OnCallButtonPressed();
  void OnQuarantineButtonPressed();
};

}  // namespace game
