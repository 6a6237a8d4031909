#pragma once
// The record and zone menu of the gameplay scene: a panel for every symptom kind with its name (shown
// only once recorded), the heart-rate and temperature readings each on a background tinted by its band
// with the band's icon and word beside it and a frame that marks the quarantine or liquidation band,
// the three zone buttons with their highlight, the picked zone's prompt, the accept control and a back
// control. Building it wires every element into a DistributionManager; the menu starts hidden.

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {
class DistributionManager;
}

namespace content {

// The prompt shown under the zone buttons when a zone is picked, by DestinationZone.
const std::array<std::string, 3>& ZonePrompts();

struct DistributionMenu {
  game::DistributionManager* manager = nullptr;      // on an object of its own, always active
  engine::GameObject* menu = nullptr;                // the run controller's DistributionMenu; hidden
  std::array<engine::ui::Button*, 3> zoneButtons{};  // by DestinationZone; each picks its zone
  engine::ui::Button* accept = nullptr;              // decides with the picked zone
  engine::ui::Button* back = nullptr;                // for the run controller's DistributionBack
  std::vector<engine::GameObject*> symptomPanels;    // by symptom id
  engine::ui::Text* heartRateValue = nullptr;
  engine::ui::Text* temperatureValue = nullptr;
};

// Builds the menu on `canvas` (a screen canvas laid out at 1920 x 1080 reference units).
DistributionMenu BuildDistributionMenu(engine::World& world, engine::Transform& canvas);

}  // namespace content
