#include "content/hud/GameplayHud.h"

#include "content/hud/HudParts.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

constexpr int kHudSortingOrder = 5;     // under the presentation overlay (zone frame, subtitles, black fade)
constexpr int kPauseSortingOrder = 30;  // over everything, the earnings screen too

engine::Transform& Canvas(engine::World& world, const char* name, int sortingOrder, engine::Transform* parent) {
  engine::GameObject& object = world.CreateObject(name, parent);
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return object.transform();
}

}  // namespace

GameplayHud BuildGameplayHud(engine::World& world, const HudTargets& targets, engine::Transform* parent) {
  GameplayHud hud;
  engine::Transform& canvas = Canvas(world, "GameplayHud", kHudSortingOrder, parent);
  engine::Transform& pauseCanvas = Canvas(world, "PauseCanvas", kPauseSortingOrder, parent);
  hud.canvas = &canvas.gameObject();
  // Drawn back to front: the bars and controls, then the screens that cover them.
  hud::BuildTopBar(canvas, targets, hud);
  hud::BuildWaveCountdown(canvas, targets, hud);
  hud::BuildTaskList(canvas, targets);
  hud::BuildCallAndBackpackControls(canvas, targets, hud);
  hud::BuildInspectionControls(canvas, targets, hud);
  hud::BuildPauseMenu(canvas, pauseCanvas, targets, hud);
  hud::BuildSymptomChart(canvas, targets);
  hud::BuildDecisionPopup(canvas, targets, hud);
  hud::BuildRankScreen(canvas, targets, hud);
  return hud;
}

}  // namespace content
