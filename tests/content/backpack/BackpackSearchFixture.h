#pragma once
// The backpack search as content builds it, with a real economy, an event system and the main camera
// standing where the inspection view looks from; helpers press controls through the event system
// and tap items through the camera, as a player would.

#include <optional>

#include "content/backpack/BackpackSearch.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "tests/support/Harness.h"

namespace backpack_testing {

struct SearchScene {
  explicit SearchScene(testing_support::Harness& h) : harness(h) {
    engine::World& world = harness.world();
    world.BeginBuild();
    world.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    economy = &world.CreateObject("Economy").AddComponent<game::EconomyManager>();
    content::BackpackSearchWiring wiring;
    wiring.economy = economy;
    wiring.onBack = [this] { ++backPresses; };
    search = content::BuildBackpackSearch(world, wiring);
    engine::GameObject& cameraObject = world.CreateObject("MainCamera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    cameraObject.transform().SetPositionAndRotation(search.inspectionCam->transform().position(),
                                                    search.inspectionCam->transform().rotation());
    world.EndBuild();
    harness.Step();
  }

  game::BackpackExamineManager& manager() const { return *search.manager; }

  void TapAt(const engine::Vector3& world) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Input::Scripted().Tap(0, {screen.x, screen.y});
    harness.Step(2);
  }
  // A tap on the middle of a control, on a screen or a world-space canvas.
  void Press(const engine::GameObject& control) {
    const auto corners = control.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const auto* canvas = control.GetComponentInParent<engine::ui::Canvas>();
    if (canvas != nullptr && canvas->renderMode == engine::ui::RenderMode::ScreenSpace) {
      engine::Input::Scripted().Tap(0, {middle.x, middle.y});
      harness.Step(2);
    } else {
      TapAt(middle);
    }
  }

  testing_support::Harness& harness;
  game::EconomyManager* economy = nullptr;
  content::BackpackSearch search;
  engine::Camera* camera = nullptr;
  int backPresses = 0;
};

}  // namespace backpack_testing
