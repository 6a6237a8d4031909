#pragma once
// A checkpoint for the scanners against real colliders: the player's aim at eye height looking down
// -Z, the survivor at the checkpoint two metres ahead (a body box on the survivor layer, decals in
// front of it on the symptom layer, its symptom system, turn controller and markers), a second
// survivor still in the line off to the side, the survivor line that says who is at the checkpoint,
// and the record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/DistributionManager.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"
#include "tests/support/Harness.h"

namespace testing_support {

inline constexpr int kSurvivorLayer = 9;
inline constexpr int kSymptomLayer = 10;

struct TestSurvivor {
  engine::GameObject* root = nullptr;
  game::NPCSymptomSystem* symptoms = nullptr;
  game::NPCController* controller = nullptr;
  game::HeartController* markers = nullptr;
  std::vector<game::SymptomDecal*> decals;
};

// The pieces of a scanner's progress panel.
struct ProgressPanel {
  engine::GameObject* root = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Text* status = nullptr;
};

struct ScannerCheckpoint {
  static constexpr engine::Vector3 kEye{0.0f, 1.5f, 0.0f};
  static constexpr engine::Vector3 kCheckpoint{0.0f, 0.0f, -2.0f};
  static constexpr engine::Vector3 kLinePlace{3.0f, 0.0f, -2.0f};

  std::vector<std::unique_ptr<game::SymptomData>> kinds;  // outlives the decals that name them
  Harness harness;
  engine::GameObject* player = nullptr;
  engine::Transform* aim = nullptr;
  game::NPCQueueManager* line = nullptr;
  game::DistributionManager* record = nullptr;
  TestSurvivor inspected;
  TestSurvivor waiting;

  ScannerCheckpoint() {
    for (int id = 0; id < 3; ++id) {
      kinds.push_back(std::make_unique<game::SymptomData>(game::SymptomData{id, "Kind" + std::to_string(id)}));
    }
    engine::World& world = harness.world();
    world.BeginBuild();
    player = &world.CreateObject("Player");
    engine::GameObject& eye = world.CreateObject("Aim", &player->transform());
    aim = &eye.transform();
    aim->SetPosition(kEye);
    engine::GameObject& lineObject = world.CreateObject("Line");
    line = &lineObject.AddComponent<game::NPCQueueManager>();
    line->SetEnabled(false);  // only its checkpoint slot is wanted here
    record = &world.CreateObject("Record").AddComponent<game::DistributionManager>();
    inspected = MakeSurvivor(world, "Inspected", kCheckpoint);
    waiting = MakeSurvivor(world, "Waiting", kLinePlace);
    world.EndBuild();
    line->currentAtCheckpoint = inspected.root;
    AimAt(inspected);
    harness.Step();
  }

  engine::LayerMaskBits survivorMask() const { return engine::Layers::MaskOf(kSurvivorLayer); }
  engine::LayerMaskBits symptomMask() const { return engine::Layers::MaskOf(kSymptomLayer); }

  // Looks at the chest of `survivor`, through the decal in front of it.
  void AimAt(const TestSurvivor& survivor) { aim->LookAt(survivor.decals[0]->transform().position()); }
  void AimAway() { aim->LookAt(kEye + engine::Vector3(0.0f, 0.0f, 5.0f)); }

  ProgressPanel MakePanel(const std::string& name) {
    engine::World& world = harness.world();
    ProgressPanel panel;
    panel.root = &world.CreateObject(name);
    panel.fill = &world.CreateObject(name + "Fill", &panel.root->transform()).AddComponent<engine::ui::Image>();
    panel.status = &world.CreateObject(name + "Status", &panel.root->transform()).AddComponent<engine::ui::Text>();
    panel.root->SetActive(false);
    return panel;
  }

  // Steps whole frames for `seconds` of game time.
  void Hold(float seconds) { harness.Step(static_cast<int>(seconds / Harness::kFrameTime + 0.5f)); }

 private:
  TestSurvivor MakeSurvivor(engine::World& world, const std::string& name, const engine::Vector3& place) {
    TestSurvivor survivor;
    survivor.root = &world.CreateObject(name);
    survivor.root->transform().SetPosition(place);
    survivor.root->SetTag("NPC");
    survivor.root->SetLayer(kSurvivorLayer);
    auto& body = survivor.root->AddComponent<engine::BoxCollider>();
    body.SetSize({0.6f, 1.8f, 0.4f});
    body.SetCenter({0.0f, 0.9f, 0.0f});
    world.CreateObject(name + "Skin", &survivor.root->transform()).AddComponent<engine::SkinnedMeshRenderer>();
    survivor.symptoms = &survivor.root->AddComponent<game::NPCSymptomSystem>();
    survivor.symptoms->defaultSkinMaterial = std::make_shared<engine::Material>("Skin");
    survivor.controller = &survivor.root->AddComponent<game::NPCController>();
    survivor.markers = &survivor.root->AddComponent<game::HeartController>();
    survivor.markers->npcSymptoms = survivor.symptoms;
    survivor.markers->Heart = &world.CreateObject(name + "Heart", &survivor.root->transform());
    survivor.markers->Forehead = &world.CreateObject(name + "Forehead", &survivor.root->transform());
    survivor.markers->Heart->SetActive(false);
    survivor.markers->Forehead->SetActive(false);
    // One decal, in front of the chest on the player's side; its side and kind are the test's to set.
    engine::GameObject& decal = world.CreateObject(name + "Decal", &survivor.root->transform());
    decal.SetLayer(kSymptomLayer);
    decal.transform().SetLocalPosition({0.0f, 1.5f, 0.25f});
    decal.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.02f});
    auto& symptom = decal.AddComponent<game::SymptomDecal>();
    symptom.data = kinds[0].get();
    survivor.decals.push_back(&symptom);
    return survivor;
  }
};

}  // namespace testing_support
