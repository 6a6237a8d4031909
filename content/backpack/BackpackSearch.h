#pragma once
// The backpack search's part of the gameplay scene: a mat on the counter with the open backpack and
// every catalogue item lying at its place (switched off until an examination lays it out), the
// inspection view the camera blends to, the world-space decision panel with the item's name, icon,
// approve and confiscate buttons, the back control and the tap hint, and the BackpackExamineManager
// wired to all of it.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine
namespace game {
class BackpackExamineManager;
class EconomyManager;
class VoiceOverManager;
}  // namespace game

namespace content {

// What the search reaches outside itself; any of it may be left empty (logged when used).
struct BackpackSearchWiring {
  game::EconomyManager* economy = nullptr;
  game::VoiceOverManager* voiceOvers = nullptr;  // the sergeant's line
  engine::AudioClipPtr popSound;
  std::function<void()> onBack;  // the run controller's closing of the search (its OnExaminBack)
};

struct BackpackSearch {
  game::BackpackExamineManager* manager = nullptr;
  engine::GameObject* root = nullptr;
  engine::GameObject* inspectionCam = nullptr;  // a VirtualCamera, switched off; on while searching
  engine::GameObject* decisionPanel = nullptr;
  engine::ui::Button* approveButton = nullptr;
  engine::ui::Button* confiscateButton = nullptr;
  engine::GameObject* backButton = nullptr;
  engine::GameObject* tapIcon = nullptr;
  std::vector<engine::GameObject*> items;  // restricted first, then food, in catalogue order
};

// The mat's middle in world space: on the booth's counter, in front of the player.
engine::Vector3 DefaultSearchSpot();

BackpackSearch BuildBackpackSearch(engine::World& world, const BackpackSearchWiring& wiring,
                                   const engine::Vector3& spot = DefaultSearchSpot(),
                                   engine::Transform* parent = nullptr);

// Binds the run controller's backpack control. A press with nobody at the checkpoint does nothing;
// otherwise the control hides at once (a second press cannot start a second search), the previous
// layout is cleared, the backpack is laid out and the run controller opens the view (its
// OnBackpackButton). An empty check or opener is logged and the search still opens.
void BindBackpackButton(engine::ui::Button& button, game::BackpackExamineManager& search,
                        std::function<bool()> survivorAtCheckpoint, std::function<void()> openInspection);

}  // namespace content
