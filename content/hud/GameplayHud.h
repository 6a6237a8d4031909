#pragma once
// The gameplay scene's interface, on a screen canvas of its own laid out at 1920 x 1080 reference
// pixels: the top bar (money, rank badge, name and bar), the wave countdown, the next-survivor and
// backpack controls, the inspection controls with their highlight frames and the overlays over a
// finished tool, the hints, the task list, the symptom chart, the feedback popup, the rank screen and
// the pause menu with its control.
//
// The builder points the run controller's, the economy's and the rank's interface fields at it and
// binds every control to its handlers. Everything the run shows starts hidden, except the pause control.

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
class BackpackExamineManager;
class EconomyManager;
class GameManager;
class NPCCalls;
class NPCQueueManager;
class RankManager;
}  // namespace game

namespace content {

// What the interface drives and reports to.
struct HudTargets {
  game::GameManager& run;
  game::EconomyManager& economy;
  game::RankManager& rank;
  game::NPCQueueManager& queue;
  game::NPCCalls& calls;
  game::BackpackExamineManager* backpackSearch = nullptr;
};

struct GameplayHud {
  engine::GameObject* canvas = nullptr;
  engine::ui::Button* nextSurvivor = nullptr;
  engine::ui::Button* backpack = nullptr;
  engine::ui::Button* bodyScanner = nullptr;
  engine::ui::Button* heartScanner = nullptr;
  engine::ui::Button* tempScanner = nullptr;
  engine::ui::Button* symptomChart = nullptr;
  engine::ui::Button* zoneChoice = nullptr;
  engine::ui::Button* turnSurvivor = nullptr;          // for the tool selection: shown with the visual scanner
  std::vector<engine::GameObject*> toolSelectedMarks;  // on the three tools, for the tool selection
  engine::ui::Button* pause = nullptr;
  engine::ui::Button* decisionContinue = nullptr;
  engine::ui::Button* rankContinue = nullptr;
  engine::ui::Text* countdown = nullptr;
  engine::ui::Text* money = nullptr;
};

GameplayHud BuildGameplayHud(engine::World& world, const HudTargets& targets, engine::Transform* parent = nullptr);

}  // namespace content
