#pragma once
// A booth for the scanners' content: the player with the main camera and the first-person view, a
// screen canvas, the run controller (its own start left out), the survivor line, the record menu and
// the scanners built and wired as the gameplay scene wires them, and a real survivor template at the
// checkpoint with its front towards the booth.

#include "content/inspection/DistributionMenu.h"
#include "content/inspection/Scanners.h"
#include "content/survivors/SurvivorTemplates.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/inspection/DistributionManager.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SurvivorFacing.h"
#include "game/survivors/SymptomDecal.h"
#include "tests/support/Harness.h"

namespace testing_support {

struct InspectionBooth {
  static constexpr engine::Vector3 kEye{0.0f, 1.5f, 1.6f};
  Harness& harness;
  engine::GameObject* camera = nullptr;
  engine::VirtualCamera* view = nullptr;
  game::GameManager* run = nullptr;
  game::NPCQueueManager* line = nullptr;
  engine::GameObject* survivor = nullptr;
  content::DistributionMenu menu;
  content::Scanners scanners;

  explicit InspectionBooth(Harness& host) : harness(host) {
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& player = world.CreateObject("GroundPlayer");
    camera = &world.CreateObject("MainCamera", &player.transform());
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition(kEye);
    // The main camera takes the live view's pose: the test aims by turning the view.
    view = &world.CreateObject("FPSCamera").AddComponent<engine::VirtualCamera>();
    view->transform().SetPosition(kEye);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    run = &world.CreateObject("Run").AddComponent<game::GameManager>();
    run->SetEnabled(false);  // its own start is not under test
    line = &world.CreateObject("Line").AddComponent<game::NPCQueueManager>();
    line->SetEnabled(false);
    menu = content::BuildDistributionMenu(world, canvas.transform());
    menu.manager->gameManager = run;
    content::ScannersWiring wiring;
    wiring.player = &player;
    wiring.camera = &camera->transform();
    wiring.canvas = &canvas.transform();
    wiring.view = view;
    wiring.gameManager = run;
    wiring.record = menu.manager;
    wiring.line = line;
    scanners = content::BuildScanners(world, wiring);
    run->npcQueueManager = line;
    run->scanToolManager = scanners.tools;
    run->distributionManager = menu.manager;
    world.EndBuild();

    survivor = &world.Instantiate(content::MaleSurvivorPrefab());
    survivor->transform().SetRotation(game::RotationForFacing(180.0f));  // front towards the booth
    line->currentAtCheckpoint = survivor;
    harness.Step();
  }

  game::NPCSymptomSystem& symptoms() const { return *survivor->GetComponent<game::NPCSymptomSystem>(); }

  // Shows one front decal of the first group that has one, and returns it.
  game::SymptomDecal* ShowOneFrontDecal() {
    game::NPCSymptomSystem& system = symptoms();
    system.DisableAllSymptoms();
    for (game::SymptomGroup* group : system.OrderedGroups()) {
      for (size_t i = 0; i < group->decalVariants.size(); ++i) {
        auto* decal = group->decalVariants[i]->GetComponent<game::SymptomDecal>();
        if (decal && decal->side == game::SymptomSide::Front) {
          system.EnableSpecificVariant(group, static_cast<int>(i));
          return decal;
        }
      }
    }
    return nullptr;
  }

  void Look(const engine::Vector3& point) {
    view->transform().LookAt(point);
    camera->transform().LookAt(point);
  }
  void LookAtChest() { Look(survivor->transform().position() + engine::Vector3(0.0f, 1.3f, 0.0f)); }
};

}  // namespace testing_support
